/*
 * Runs tweens and delayed calls from a pool, stepping them once per Update. Take hands out a
 * recycled or new Tweener and puts it on active_, or on added_ while the main loop runs. Kill only
 * sets flags; Update steps the live tweens, then completes the killed ones that asked for it, and
 * last moves ended ones to free_ and merges added_. all_ owns every Tweener for the manager's
 * lifetime, so the other lists hold plain pointers, and a handle compares serials to notice that
 * its tween was recycled.
 */
#include "platform/toolkit/Tween.h"

#include <algorithm>

#include "platform/toolkit/Object.h"

namespace toolkit {

namespace {
constexpr float kEpsilon = 1e-5f;
}  // namespace

float Tweener::Progress() const {
  // A tween without length is at its end from the start, which also avoids dividing by zero.
  if (duration_ <= 0) return 1;
  return ease_(std::clamp(elapsed_ / duration_, 0.0f, 1.0f));
}

void Tweener::Kill(bool complete) {
  // The first kill decides: a later Kill(true) does not bring back a completion that Kill(false)
  // gave up. The end value and callback wait for the second pass of Update.
  if (killed_) return;
  killed_ = true;
  completeOnKill_ = complete;
}

void Tweener::Reset() {
  target_ = nullptr;
  prop_ = TweenProp::None;
  start_ = end_ = value_ = {};
  ease_ = Ease::QuadOut();
  duration_ = delay_ = elapsed_ = 0;
  repeat_ = round_ = 0;
  yoyo_ = killed_ = completeOnKill_ = false;
  onUpdate_ = nullptr;
  onComplete_ = nullptr;
}

void Tweener::Apply() {
  // Odd rounds of a yoyo swap the ends: from 0 to 10, a progress of 0.25 in round 1 gives 7.5.
  // Numbers and delayed calls have no target, so only value_ changes for them.
  bool backwards = yoyo_ && (round_ % 2 == 1);
  value_ = Lerp(backwards ? end_ : start_, backwards ? start_ : end_, Progress());
  if (target_) WriteProp(*target_, prop_, value_);
}

void Tweener::RunOnComplete() {
  if (!onComplete_) return;
  auto cb = std::move(onComplete_);
  onComplete_ = nullptr;
  cb();
}

// Serial 0 marks an empty handle or a recycled tween. A killed tween keeps its serial until Update
// sweeps it, so its handle stays active until then. The handle must not outlive the manager, which
// owns the tween it reads.
bool TweenHandle::Active() const { return tween && tween->Serial() == serial && serial != 0; }

void TweenHandle::Kill(bool complete) const {
  if (Active()) tween->Kill(complete);
}

TweenManager::TweenManager() {
  all_.reserve(128);
  free_.reserve(128);
  active_.reserve(128);
  added_.reserve(32);
}

TweenManager::~TweenManager() = default;

Tweener& TweenManager::Take() {
  Tweener* t;
  if (free_.empty()) {
    all_.push_back(std::make_unique<Tweener>());
    t = all_.back().get();
  } else {
    t = free_.back();
    free_.pop_back();
  }
  t->Reset();
  t->serial_ = nextSerial_++;
  // When the counter wraps it skips 0, which is kept for tweens not in use.
  if (nextSerial_ == 0) nextSerial_ = 1;
  // Tweens made during an update start with the next one, so a callback never sees a half-step.
  (updating_ ? added_ : active_).push_back(t);
  return *t;
}

Tweener& TweenManager::To(Object& target, TweenProp prop, TweenValue end, float seconds) {
  // The start value is read now, not when a later SetDelay has run out.
  return FromTo(target, prop, ReadProp(target, prop), end, seconds);
}

Tweener& TweenManager::FromTo(Object& target, TweenProp prop, TweenValue start, TweenValue end, float seconds) {
  Tweener& t = Take();
  t.target_ = &target;
  t.prop_ = prop;
  t.start_ = start;
  t.end_ = end;
  t.value_ = start;
  t.duration_ = std::max(0.0f, seconds);
  return t;
}

Tweener& TweenManager::Numbers(TweenValue start, TweenValue end, float seconds) {
  Tweener& t = Take();
  t.start_ = start;
  t.end_ = end;
  t.value_ = start;
  t.duration_ = std::max(0.0f, seconds);
  return t;
}

Tweener& TweenManager::DelayedCall(float seconds, TweenCallback cb) {
  Tweener& t = Take();
  t.ease_ = Ease::Linear();
  // The duration stays 0, so the call completes in the Update that uses up the delay. With 0
  // seconds that is the next Update to step it.
  t.delay_ = std::max(0.0f, seconds);
  t.onComplete_ = std::move(cb);
  return t;
}

// With `complete` set, the target is still written during a later Update, so it must live until
// then.
void TweenManager::Kill(Object* target, bool complete, TweenProp prop) {
  for (auto* list : {&active_, &added_}) {
    for (Tweener* t : *list) {
      if (t->target_ != target) continue;
      if (!t->killed_ && (prop == TweenProp::None || t->prop_ == prop)) t->Kill(complete);
      // The target may be going away: a tween that will not complete never touches it again.
      if (!complete && t->killed_ && !t->completeOnKill_) t->target_ = nullptr;
    }
  }
}

bool TweenManager::IsTweening(const Object* target, TweenProp prop) const {
  for (const auto* list : {&active_, &added_}) {
    for (const Tweener* t : *list) {
      if (t->target_ == target && !t->killed_ && (prop == TweenProp::None || t->prop_ == prop)) return true;
    }
  }
  return false;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (const auto* list : {&active_, &added_}) {
    for (const Tweener* t : *list) n += t->killed_ ? 0 : 1;
  }
  return n;
}

void TweenManager::Update(float dt) {
  updating_ = true;
  // Indexing, not iterators: callbacks may kill tweens (flags only) or add new ones (to added_).
  for (size_t i = 0; i < active_.size(); ++i) {
    Tweener* t = active_[i];
    if (t->killed_) continue;
    if (t->delay_ > 0) {
      t->delay_ -= dt;
      // Frames of 1/60 s do not add up exactly in float; a hair's breadth counts as done.
      if (t->delay_ > kEpsilon) continue;
      // The part of the frame after the delay ran out counts.
      t->elapsed_ += -t->delay_;
      t->delay_ = 0;
    } else {
      t->elapsed_ += dt;
    }
    bool finished = false;
    // A long frame can finish several rounds: a duration of 0.1, an elapsed time of 0.25 and a
    // repeat of 2 leave 0.05 in round 2 with no repeats left. A negative repeat is not counted
    // down.
    while (t->elapsed_ >= t->duration_ - kEpsilon) {
      if (t->repeat_ != 0) {
        if (t->repeat_ > 0) --t->repeat_;
        t->elapsed_ = t->duration_ > 0 ? std::max(0.0f, t->elapsed_ - t->duration_) : 0;
        ++t->round_;
        // Without length the condition would hold forever on an endless repeat, so such a tween
        // does one round per frame.
        if (t->duration_ <= 0) break;
        continue;
      }
      t->elapsed_ = t->duration_;
      finished = true;
      break;
    }
    t->Apply();
    if (t->onUpdate_) t->onUpdate_(*t);
    // The update callback may have killed the tween; its completion is then left to the flags that
    // kill set.
    if (finished && !t->killed_) {
      // Flagged before the callback, so IsTweening no longer reports this tween when the callback
      // asks.
      t->killed_ = true;
      t->RunOnComplete();
    }
  }
  updating_ = false;
  // Kill(complete) runs the completion after the loop, so its callback may change anything.
  for (size_t i = 0; i < active_.size(); ++i) {
    Tweener* t = active_[i];
    if (t->killed_ && t->completeOnKill_) {
      // Cleared before the callback, or the sweep below would keep the tween and complete it again
      // next time.
      t->completeOnKill_ = false;
      t->elapsed_ = t->duration_;
      t->Apply();
      t->RunOnComplete();
    }
  }
  auto keep = std::remove_if(active_.begin(), active_.end(), [this](Tweener* t) {
    // A callback in the second pass may kill, with completion, a tween the pass has already gone
    // by. Such a tween stays on the list and completes in the next Update.
    if (!t->killed_ || t->completeOnKill_) return false;
    // This ends any handle to the tween, and dropping the callbacks releases what they captured
    // while it waits in the pool.
    t->serial_ = 0;
    t->onUpdate_ = nullptr;
    t->onComplete_ = nullptr;
    free_.push_back(t);
    return true;
  });
  active_.erase(keep, active_.end());
  active_.insert(active_.end(), added_.begin(), added_.end());
  added_.clear();
}

TweenValue ReadProp(const Object& o, TweenProp prop) {
  switch (prop) {
    case TweenProp::X: return {o.X()};
    case TweenProp::Y: return {o.Y()};
    case TweenProp::XY: return {o.X(), o.Y()};
    case TweenProp::Size: return {o.Width(), o.Height()};
    case TweenProp::Scale: return {o.Scale().x, o.Scale().y};
    case TweenProp::Rotation: return {o.Rotation()};
    case TweenProp::Alpha: return {o.Alpha()};
    case TweenProp::Color: {
      Color c = o.GetColor();
      return {c.r, c.g, c.b, c.a};
    }
    case TweenProp::None: break;
  }
  return {};
}

void WriteProp(Object& o, TweenProp prop, const TweenValue& v) {
  switch (prop) {
    case TweenProp::X: o.SetX(v.x); break;
    // A property of one number uses the x slot, so Y is read into v.x and written from it too.
    case TweenProp::Y: o.SetY(v.x); break;
    case TweenProp::XY: o.SetXY(v.x, v.y); break;
    case TweenProp::Size: o.SetSize(v.x, v.y); break;
    case TweenProp::Scale: o.SetScale(v.x, v.y); break;
    case TweenProp::Rotation: o.SetRotation(v.x); break;
    case TweenProp::Alpha: o.SetAlpha(v.x); break;
    case TweenProp::Color: o.SetColor({v.x, v.y, v.z, v.w}); break;
    case TweenProp::None: break;
  }
}

}  // namespace toolkit
