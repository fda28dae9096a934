// Tweens of object properties or plain numbers, and delayed calls, all on the stage's clock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/InlineFunction.h"
#include "platform/toolkit/Ease.h"

namespace toolkit {

class Object;

// Up to four numbers: x/y, width/height, scale x/y, an angle, alpha, or r/g/b/a.
struct TweenValue {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const TweenValue&) const = default;
};

// a + (b - a) * t, number by number.
constexpr TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

enum class TweenProp : uint8_t { None, X, Y, XY, Size, Scale, Rotation, Alpha, Color };

class TweenManager;
class Tweener;

// Kept inside the pooled tween, so a completion or an update closure costs no heap block.
using TweenCallback = engine::InlineFunction<void()>;
using TweenUpdate = engine::InlineFunction<void(const Tweener&)>;

// One running tween. A reference is valid until it completes or is killed;
// keep a TweenHandle to refer to it later.
class Tweener {
 public:
  Tweener& SetEase(Ease ease) { ease_ = ease; return *this; }
  Tweener& SetDelay(float seconds) { delay_ = seconds; return *this; }
  // times < 0 repeats forever; yoyo plays every other round backwards.
  Tweener& SetRepeat(int times, bool yoyo = false) { repeat_ = times; yoyo_ = yoyo; return *this; }
  Tweener& OnUpdate(TweenUpdate cb) { onUpdate_ = std::move(cb); return *this; }
  Tweener& OnComplete(TweenCallback cb) { onComplete_ = std::move(cb); return *this; }

  TweenValue Value() const { return value_; }
  float Progress() const;  // eased, 0..1 in the current round
  Object* Target() const { return target_; }
  float Duration() const { return duration_; }

  // Ends at once; `complete` first sets the end value and runs the completion callback.
  void Kill(bool complete = false);

  uint32_t Serial() const { return serial_; }

 private:
  friend class TweenManager;
  void Reset();
  void Apply();
  // Runs the completion callback once: it is moved out first, as it may end or start tweens.
  void RunOnComplete();

  Object* target_ = nullptr;
  TweenProp prop_ = TweenProp::None;
  TweenValue start_, end_, value_;
  Ease ease_ = Ease::QuadOut();
  float duration_ = 0, delay_ = 0, elapsed_ = 0;
  int repeat_ = 0;
  int round_ = 0;
  bool yoyo_ = false;
  bool killed_ = false;
  bool completeOnKill_ = false;
  uint32_t serial_ = 0;
  TweenUpdate onUpdate_;
  TweenCallback onComplete_;
};

// Refers to a tween or delayed call that may have ended.
struct TweenHandle {
  Tweener* tween = nullptr;
  uint32_t serial = 0;
  bool Active() const;  // still running
  void Kill(bool complete = false) const;
  void Clear() { *this = {}; }
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Tweens a property of `target` from its current value to `end` over `seconds`.
  Tweener& To(Object& target, TweenProp prop, TweenValue end, float seconds);
  // Tweens a property between two given values.
  Tweener& FromTo(Object& target, TweenProp prop, TweenValue start, TweenValue end, float seconds);
  // Tweens plain numbers; read them in OnUpdate.
  Tweener& Numbers(TweenValue start, TweenValue end, float seconds);
  // Runs `cb` once after `seconds` of frame time.
  Tweener& DelayedCall(float seconds, TweenCallback cb);

  // Kills every tween of `target` (of one property, unless None).
  void Kill(Object* target, bool complete = false, TweenProp prop = TweenProp::None);
  bool IsTweening(const Object* target, TweenProp prop = TweenProp::None) const;
  size_t ActiveCount() const;

  void Update(float dt);

  static TweenHandle HandleOf(Tweener& t) { return {&t, t.serial_}; }

 private:
  Tweener& Take();
  std::vector<std::unique_ptr<Tweener>> all_;
  std::vector<Tweener*> free_;
  std::vector<Tweener*> active_;
  std::vector<Tweener*> added_;
  uint32_t nextSerial_ = 1;
  bool updating_ = false;
};

// Reads a property of an object in the tween's numbers, and writes it back.
TweenValue ReadProp(const Object& o, TweenProp prop);
void WriteProp(Object& o, TweenProp prop, const TweenValue& v);

}  // namespace toolkit
