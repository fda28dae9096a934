// A floating score text ("+16"): pops in, drifts up (or down) and fades, pooled.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/bus/IMsg.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {
class Component;
class Object;
}  // namespace toolkit

class PopTxt final : public Pooled<PopTxt, PoolType::PopTxt, IPool> {
 public:
  // The "HitTxt" component of "UtilsPkg", made once per pooled object; the tree owns it
  // (parked in the toolkit's root while idle) and this pointer clears when it goes.
  toolkit::Component* label = nullptr;
  toolkit::Object* title1 = nullptr;
  toolkit::Object* title2 = nullptr;
  toolkit::Object* title3 = nullptr;
  toolkit::Object* title4 = nullptr;
  float Time = 0;           // seconds to linger after fading
  toolkit::TweenHandle cb;  // the pending return to the pool

  // Shows `txt` at `pos` in `com`: the style follows `count` (1, 2, 3, else the fourth).
  static PopTxt* Get(engine::Vector2 pos, std::string_view txt, float time, int count, toolkit::Component* com,
                     bool MoveUp);
  void SetValue(engine::Vector2 pos, std::string_view txt, float time, int count, toolkit::Component* com,
                bool MoveUp);
  ~PopTxt() override;
  void Reset() override;

 private:
  bool EnsureLabel();
  uint32_t generation_ = 0;
};
