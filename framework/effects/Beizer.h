// One icon flying along a curved path to a counter (a coin, a gem), pooled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bus/IMsg.h"
#include "framework/effects/ObjectProbe.h"
#include "platform/engine/Vector2.h"

namespace toolkit {
class Component;
class Image;
}  // namespace toolkit

class Beizer final : public Pooled<Beizer, PoolType::Beizer, IPool> {
 public:
  Beizer();
  ~Beizer() override;

  std::vector<engine::Vector2> Points;  // the path; the start point is not on it
  toolkit::Component* Go = nullptr;     // the icon, made on first flight; the root owns it
  std::function<void()> Cb;             // called on arrival
  static inline float Sp = 0.9f;        // UI units per millisecond
  int32_t index = 0;                    // the next path point
  int32_t WaitTime = 0;                 // ms before the flight starts
  toolkit::Image* Img = nullptr;        // pulsed on arrival (may be gone by then: see TargetImage)
  float Scale = 1;
  std::string URL;  // icon address; empty keeps the package's icon

  static Beizer* Get(engine::Vector2 Start_, engine::Vector2 End, std::function<void()> Act, int32_t time,
                     float RandomDir, toolkit::Image* img, float Scale_, std::string_view URL_);
  void SetValue(engine::Vector2 Start_, engine::Vector2 End, std::function<void()> Act, int32_t time,
                float RandomDir, toolkit::Image* img, float Scale_, std::string_view URL_);
  // Advances by `tick` ms; true when the flight has arrived (the callback has run).
  bool OnUpdate(int32_t tick);
  static engine::Vector2 Rotate90(engine::Vector2 p) { return {p.y, -p.x}; }

  // The target image if it still exists (its window may have closed during the flight).
  toolkit::Image* TargetImage() const;

  void Reset() override;

 private:
  void ShowIcon();
  ObjectProbe imgProbe_;
  std::string defaultIcon_;
};
