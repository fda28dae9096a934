/*
 * Plays a sorted list of keyframes against an elapsed clock. Play resets the round and registers
 * with the stage, Advance moves the clock, Evaluate picks the items that are due, and ApplyItem
 * writes them to their objects. Each item's `done` flag keeps it from being applied again within a
 * round, and ResetRound clears the flags for the next one. Stopping and finishing both go through
 * End, which puts shaken objects back, leaves the stage's list and then runs the callback if
 * asked.
 */
#include "platform/toolkit/Transition.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Stage.h"

namespace toolkit {

namespace {

bool NeedsTarget(TransitionAction a) { return a != TransitionAction::Sound && a != TransitionAction::Transition; }

TweenProp PropOf(TransitionAction a) {
  switch (a) {
    case TransitionAction::XY: return TweenProp::XY;
    case TransitionAction::Size: return TweenProp::Size;
    case TransitionAction::Scale: return TweenProp::Scale;
    case TransitionAction::Rotation: return TweenProp::Rotation;
    case TransitionAction::Alpha: return TweenProp::Alpha;
    case TransitionAction::Color: return TweenProp::Color;
    default: return TweenProp::None;
  }
}

}  // namespace

Transition::Transition(Component& owner, std::string name, std::vector<TransitionItem> items)
    : owner_(owner), name_(std::move(name)), items_(std::move(items)) {
  // Evaluate stops at the first item that is not due yet, so the list must be in time order. The
  // stable sort keeps items of equal time in their given order, so the later one wins when both
  // write the same property.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const TransitionItem& a, const TransitionItem& b) { return a.time < b.time; });
  for (auto& item : items_) {
    item.object = item.target.empty() ? static_cast<Object*>(&owner_) : owner_.Find(item.target);
    if (!item.object && NeedsTarget(item.action)) {
      engine::log::Warn("toolkit: transition '{}' of '{}' names no child '{}'; that keyframe is skipped", name_,
                        owner_.Origin(), item.target);
    }
    // Duration counts only for tweens and shakes. A tween at 0.5 lasting 0.3 ends at 0.8, and a
    // Visible item at 1.0 makes the total 1.0 whatever its duration says. The length of a nested
    // transition is not included.
    total_ = std::max(total_, item.time + (item.tween || item.action == TransitionAction::Shake ? item.duration : 0));
  }
}

Transition::~Transition() {
  // The stage was handed this pointer by Play, so it has to be taken off the list before the
  // object goes. The completion callback is not run.
  if (playing_) {
    if (auto* stage = Stage::Current()) stage->RemovePlaying(this);
  }
}

void Transition::SetAutoPlay(bool on, int times, float delay) {
  autoPlay_ = on;
  autoTimes_ = times;
  autoDelay_ = delay;
}

void Transition::StartAutoPlay() {
  if (autoPlay_) Play({}, autoTimes_, autoDelay_);
}

void Transition::Play(std::function<void()> onComplete, int times, float delay) {
  // A restart drops the earlier completion callback without running it.
  if (playing_) Stop(false, false);
  onComplete_ = std::move(onComplete);
  timesLeft_ = times == 0 ? 1 : times;
  delay_ = std::max(0.0f, delay);
  elapsed_ = 0;
  ResetRound();
  playing_ = true;
  if (auto* stage = Stage::Current()) stage->AddPlaying(this);
  if (delay_ > 0) return;
  // Without a delay the keyframes at time 0 show at once instead of a frame later.
  Evaluate(0);
  if (total_ <= 0 && timesLeft_ > 0) End(true);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
  if (!playing_) return;
  if (setToComplete) {
    for (auto& item : items_) {
      if (item.done) continue;
      // Jumping to the end skips sounds that are still due, so they do not all play together.
      if (item.action == TransitionAction::Sound) {
        item.done = true;
        continue;
      }
      if (item.action == TransitionAction::Transition) {
        if (auto* nested = owner_.GetTransition(item.text); nested && nested != this) nested->Stop(true, false);
        item.done = true;
        continue;
      }
      // A time past the item's end gives a progress above 1: tweens clamp it to their end value
      // and shakes return to their origin.
      ApplyItem(item, item.time + item.duration + 1);
    }
  }
  End(processCallback);
}

void Transition::Advance(float dt) {
  if (!playing_) return;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 1e-5f) return;
    // The part of the frame left after the delay goes to the timeline: a delay of 0.01 with a dt
    // of 0.016 starts it at 0.006.
    dt = -delay_;
    delay_ = 0;
  }
  elapsed_ += dt;
  // One long frame may cross several rounds. With a total of 1, an elapsed time of 1.15 and two
  // plays left, the round is applied at 1, the count drops to 1, and the next round starts at
  // 0.15. A negative count is never lowered, so it plays on until stopped.
  while (total_ > 0 && elapsed_ >= total_ - 1e-5f) {
    Evaluate(total_);
    if (timesLeft_ > 0 && --timesLeft_ == 0) {
      End(true);
      return;
    }
    elapsed_ = std::max(0.0f, elapsed_ - total_);
    ResetRound();
  }
  Evaluate(elapsed_);
}

void Transition::Forget(const Object* object) {
  for (auto& item : items_) {
    // With the object cleared, ApplyItem marks the item done without touching it, and End has
    // nothing to move back.
    if (item.object == object) {
      item.object = nullptr;
      item.shaking = false;
    }
  }
}

void Transition::ResetRound() {
  for (auto& item : items_) item.done = false;
}

void Transition::Evaluate(float t) {
  for (auto& item : items_) {
    if (t < item.time) break;
    if (item.done) continue;
    ApplyItem(item, t);
  }
}

void Transition::ApplyItem(TransitionItem& item, float t) {
  Object* o = item.object;
  if (!o && NeedsTarget(item.action)) {
    item.done = true;
    return;
  }
  switch (item.action) {
    case TransitionAction::XY:
    case TransitionAction::Size:
    case TransitionAction::Scale:
    case TransitionAction::Rotation:
    case TransitionAction::Alpha:
    case TransitionAction::Color: {
      TweenValue v = item.start;
      if (item.tween) {
        // Evaluate passes only times at or after item.time, so p starts at 0: an item at 0.5
        // lasting 0.4 is at p = 0.5 when t is 0.7. A zero duration goes straight to the end value
        // and avoids the division.
        float p = item.duration > 0 ? std::min(1.0f, (t - item.time) / item.duration) : 1.0f;
        float e = item.ease(p);
        v = Lerp(item.start, item.end, e);
        item.done = p >= 1;
      } else {
        item.done = true;
      }
      WriteProp(*o, PropOf(item.action), v);
      break;
    }
    case TransitionAction::Visible:
      o->SetVisible(item.start.x != 0);
      item.done = true;
      break;
    case TransitionAction::Sound:
      if (auto* stage = Stage::Current()) stage->PlaySound(item.text, item.start.x > 0 ? item.start.x : 1.0f);
      item.done = true;
      break;
    case TransitionAction::Shake: {
      // The resting position is taken once, on the first frame of the shake. Later offsets are
      // added to it and not to the last shaken position, so the object does not drift.
      if (!item.shaking) {
        item.shakeOrigin = o->XY();
        item.shaking = true;
      }
      float p = item.duration > 0 ? (t - item.time) / item.duration : 1.0f;
      if (p >= 1) {
        o->SetXY(item.shakeOrigin);
        item.shaking = false;
        item.done = true;
        break;
      }
      // A small fixed generator keeps a replayed run identical.
      auto next = [this] {
        shakeSeed_ = shakeSeed_ * 1664525u + 1013904223u;
        // The upper 24 bits of the seed, which a float holds exactly, are scaled to the range from
        // -1 up to but not including 1.
        return static_cast<float>(shakeSeed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
      };
      float amp = item.start.x * (1 - p);
      float dx = next() * amp;
      float dy = next() * amp;
      o->SetXY(item.shakeOrigin.x + dx, item.shakeOrigin.y + dy);
      break;
    }
    case TransitionAction::Transition:
      if (auto* nested = owner_.GetTransition(item.text); nested && nested != this) {
        // A count of 2.7 plays twice, -1 plays forever, and 0 or 0.5 plays once. The check against
        // `this` keeps a transition from restarting itself.
        nested->Play({}, item.start.x >= 1 || item.start.x < 0 ? static_cast<int>(item.start.x) : 1);
      } else {
        engine::log::Warn("toolkit: transition '{}' of '{}' plays unknown transition '{}'", name_, owner_.Origin(),
                          item.text);
      }
      item.done = true;
      break;
  }
}

void Transition::End(bool runCallback) {
  for (auto& item : items_) {
    if (item.shaking && item.object) item.object->SetXY(item.shakeOrigin);
    item.shaking = false;
  }
  playing_ = false;
  if (auto* stage = Stage::Current()) stage->RemovePlaying(this);
  // The callback is moved out first because it may call Play again, which stores a new one in
  // onComplete_.
  auto cb = std::move(onComplete_);
  onComplete_ = nullptr;
  if (runCallback && cb) cb();
}

}  // namespace toolkit
