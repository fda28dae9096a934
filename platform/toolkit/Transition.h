// Named keyframed timelines over a component's children. A transition is data
// evaluated from its elapsed time, so its state is a pure function of the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/Ease.h"
#include "platform/toolkit/Geometry.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {

class Component;
class Object;

enum class TransitionAction : uint8_t { XY, Size, Scale, Rotation, Alpha, Color, Visible, Sound, Shake, Transition };

// One keyframe. A tweened item moves from `start` to `end` over `duration` from `time`;
// any other item sets `start` at `time`. Values: XY/Size/Scale (x, y); Rotation,
// Alpha (x); Color (r, g, b, a); Visible (x != 0); Shake (x = amplitude, duration);
// Sound (`text` = resource path, x = volume); Transition (`text` = name, x = play count).
struct TransitionItem {
  float time = 0;
  std::string target;  // child name; empty = the component itself
  TransitionAction action = TransitionAction::XY;
  bool tween = false;
  float duration = 0;
  Ease ease = Ease::QuadOut();
  TweenValue start, end;
  std::string text;

  // Resolved when the transition is bound to its component.
  Object* object = nullptr;
  // Per round: the item has been applied in full.
  bool done = false;
  Vector2 shakeOrigin;
  bool shaking = false;
};

class Transition {
 public:
  Transition(Component& owner, std::string name, std::vector<TransitionItem> items);
  ~Transition();
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  const std::string& Name() const { return name_; }
  // times < 0 plays forever. A transition that is playing starts over.
  void Play(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  // Stops; `setToComplete` applies every item's final value first, `processCallback`
  // then runs the completion callback.
  void Stop(bool setToComplete = true, bool processCallback = false);
  bool Playing() const { return playing_; }
  float TotalDuration() const { return total_; }
  const std::vector<TransitionItem>& Items() const { return items_; }

  void SetAutoPlay(bool on, int times = 1, float delay = 0);
  bool AutoPlay() const { return autoPlay_; }
  void StartAutoPlay();

  // Advanced by the stage each frame.
  void Advance(float dt);
  // A child of the owner goes away; items on it stop applying.
  void Forget(const Object* object);

 private:
  void Evaluate(float t);
  void ApplyItem(TransitionItem& item, float t);
  void ResetRound();
  // Shaken objects back in place, off the stage's list; the completion callback runs if asked.
  void End(bool runCallback);

  Component& owner_;
  std::string name_;
  std::vector<TransitionItem> items_;
  float total_ = 0;
  float elapsed_ = 0;
  float delay_ = 0;
  int timesLeft_ = 0;
  bool playing_ = false;
  bool autoPlay_ = false;
  int autoTimes_ = 1;
  float autoDelay_ = 0;
  uint32_t shakeSeed_ = 12345;
  std::function<void()> onComplete_;
};

}  // namespace toolkit
