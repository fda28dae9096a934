/*
 * Plays the game's short-lived effects and recycles their components. An effect is taken from its
 * pool, Ensure puts its component into the effect layer shown and untweened, timers or tweens run
 * it, and PoolsMgr::Reset hands it back; flares wait in queues by value instead. Effects that
 * count as running pair Started with Ended, and Busy reads that count together with the list of
 * falls, so an exit that skipped Ended would leave Busy true. The shuffle and the fly-off are
 * moved by EffectLayer::Tick, which needs the elapsed milliseconds.
 */
#include "games/dice/DiceEffects.h"

#include <cmath>
#include <utility>

#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "framework/core/Singletons.h"
#include "framework/effects/BezierUtils.h"
#include "framework/effects/ParticleEffect.h"
#include "framework/effects/PooledEffects.h"
#include "framework/effects/UIBeizer.h"
#include "games/dice/DiceView.h"
#include "games/dice/UIDice.h"
#include "games/dice/model/FactoryMgr.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/Transition.h"
#include "platform/toolkit/Tween.h"

namespace Dice {

namespace {

constexpr float kParked = -5000;
constexpr int32_t kStepMs = 16;
bool registered = false;

// The effects' pointers into the tree and their queues belong to one world of a test.
void RegisterReset() {
  if (registered) return;
  registered = true;
  // The hook lowers the flag again, so the next effect used after it has run registers anew.
  Singletons::OnCreated([] {
    EffectLayer::Reset();
    FlareColor::Forget();
    registered = false;
  });
}

// `com` made from the package (or moved) into the effect layer, on top and shown.
bool Ensure(toolkit::Component*& com, const char* item, toolkit::Component* parent = nullptr) {
  RegisterReset();
  toolkit::Component* layer = parent ? parent : EffectLayer::Get();
  if (!layer) return false;
  // A kept component may still hang in an earlier window's layer; it is moved rather than made
  // again.
  if (com) MoveToLayer(*com, *layer);
  if (!com) {
    auto made = MakeGameComponent(item, &com);
    if (!made) return false;
    made->SetTouchable(false);
    made->SetPivot(0.5f, 0.5f, true);
    com = layer->Add(std::move(made));
  }
  // A reused component carries the scale, fade and turn of its last run. Its tweens go first, or a
  // running one would overwrite the values set here.
  com->KillTweens();
  com->SetVisible(true);
  com->SetAlpha(1);
  com->SetScale(1, 1);
  com->SetRotation(0);
  com->BringToFront();
  return true;
}

// A particle effect of `resource` as the last child of `parent`, made once.
ParticleEffect* EnsureParticles(ParticleEffect*& go, const std::string& resource, toolkit::Component* parent) {
  if (!parent) return nullptr;
  if (go) MoveToLayer(*go, *parent);
  if (!go) {
    go = parent->Add(ParticleEffect::Create(resource));
    // The effect is told where its pointer is kept, which is why the destructors call
    // SetOwnerSlot(nullptr) before that field goes away.
    go->SetOwnerSlot(&go);
  }
  go->BringToFront();
  go->SetActive(true);
  return go;
}

// Puts a component out of sight without disposing it; Ensure is the counterpart that shows it
// again.
void Park(toolkit::Component* com) {
  if (!com) return;
  com->KillTweens();
  com->SetVisible(false);
  com->SetXY(kParked, kParked);
}

engine::Vector2 Jitter(float r) { return {Random::Range(-r, r), Random::Range(-r, r)}; }

}  // namespace

// ---------------------------------------------------------------- EffectLayer

void EffectLayer::Set(toolkit::Component* layer) {
  RegisterReset();
  layer_ = layer;
}

// A disposed layer is passed over for the stage's root; the result is null when there is no stage
// either.
toolkit::Component* EffectLayer::Get() {
  if (layer_ && !layer_->IsDisposed()) return layer_;
  auto* stage = toolkit::Stage::Current();
  return stage ? &stage->Root() : nullptr;
}

engine::Vector2 EffectLayer::Local(engine::Vector2 global) {
  toolkit::Component* layer = Get();
  return layer ? layer->GlobalToLocal(global) : global;
}

// The probe tells Tick whether the object still exists, which the raw pointer cannot. It sits on
// the heap, so it keeps its address while falls_ moves its elements.
void EffectLayer::AddFall(Fall fall) {
  fall.probe = std::make_unique<ObjectProbe>();
  fall.probe->Watch(fall.object);
  falls_.push_back(std::move(fall));
}

// Time is cut into whole steps and the rest is carried over, so the path does not depend on the
// frame rate: a tick of 40 ms makes two steps and leaves 8 ms.
void EffectLayer::Tick(int32_t tick) {
  carry_ += tick;
  auto* stage = toolkit::Stage::Current();
  const float bottom = stage ? stage->Root().Height() : 1280.0f;
  const float right = stage ? stage->Root().Width() : 720.0f;
  while (carry_ >= kStepMs) {
    carry_ -= kStepMs;
    // Goes by index and re-reads the size, because a `done` may add a fall and so move the
    // vector's storage. For the same reason `f` is not touched after its `done` has run.
    for (size_t i = 0; i < falls_.size(); ++i) {
      Fall& f = falls_[i];
      if (!f.object || !f.probe->Alive()) {
        // Gone with its window: what waits for it still runs.
        f.object = nullptr;
        if (f.done) std::exchange(f.done, nullptr)();
        continue;
      }
      if (f.waitSteps > 0) {
        --f.waitSteps;
        continue;
      }
      if (f.delaySteps > 0) {
        --f.delaySteps;
      } else {
        f.object->SetX(f.object->X() + f.vx);
      }
      // Gravity is added before the move: with vy = -150 and gravity = 10 the first step rises
      // 0.16 * 140 = 22.4 units, and after 15 steps the body turns, 168 units up.
      f.vy += f.gravity;
      f.object->SetY(f.object->Y() + 0.16f * f.vy);
      toolkit::Rect r = f.object->GlobalRect();
      // Leaving at the top does not count, as a body thrown up comes down again.
      if (r.y > bottom || r.x > right || r.x + r.w < 0) {
        // A body still turning goes on falling out of sight until its rotation tween has ended, so
        // `done` does not pool it in mid-tween.
        if (f.object->Parent() && stage && stage->Tweens().IsTweening(f.object, toolkit::TweenProp::Rotation)) continue;
        f.object = nullptr;
        if (f.done) std::exchange(f.done, nullptr)();
      }
    }
    std::erase_if(falls_, [](const Fall& f) { return f.object == nullptr; });
  }
}

bool EffectLayer::Busy() { return running_ > 0 || !falls_.empty(); }

// The callbacks of pending falls are dropped without being run.
void EffectLayer::Reset() {
  layer_ = nullptr;
  falls_.clear();
  carry_ = 0;
  running_ = 0;
}

// ---------------------------------------------------------------- DiceEffect

DiceEffect::~DiceEffect() {
  if (com) ForgetUtilsComponent(com);
}

// Types 1 and 2 fly in two legs: towards Target1 until 0.45 s, then 0.6 s to Target2, about 1.05 s
// in all. Both targets are root points. The result is null when the component cannot be made.
DiceEffect* DiceEffect::Get(engine::Vector2 Pos, int32_t ID_, int32_t Type) {
  DiceEffect* e = Take();
  if (!Ensure(e->com, "BoomEffectLight")) {
    PoolsMgr::Reset(e);
    return nullptr;
  }
  if (auto* icon = e->com->Get<toolkit::Loader>("_Dice")) icon->SetUrl(IconUrl(ID_));
  e->com->SetXY(EffectLayer::Local(Pos));
  // A merely placed icon leaves after 0.5 s and is not counted by Busy.
  if (Type != 1 && Type != 2) {
    After(0.5f, [e] { PoolsMgr::Reset(e); });
    return e;
  }
  EffectLayer::Started();
  toolkit::Component* com = e->com;
  com->TweenScale({0.8f, 0.8f}, 0.35f);
  com->TweenMove(EffectLayer::Local(Target1 + Jitter(10)), 0.5f).SetEase(toolkit::Ease::CircOut());
  After(0.45f, [e, Type] {
    if (!e->com) {
      EffectLayer::Ended();
      PoolsMgr::Reset(e);
      return;
    }
    // Cuts the first leg 0.05 s short; otherwise two moves would pull at the icon at once.
    e->com->KillTweens();
    e->com->TweenScale({0.4f, 0.4f}, 0.6f);
    if (Type == 1) Msg::PlaySound("骰子-收集");
    e->com->TweenMove(EffectLayer::Local(Target2 + Jitter(6)), 0.6f).SetEase(toolkit::Ease{toolkit::EaseKind::Cubic, toolkit::EaseDir::In}).OnComplete([e] {
      EffectLayer::Ended();
      PoolsMgr::Reset(e);
    });
  });
  return e;
}

void DiceEffect::Reset() { Park(com); }

// ---------------------------------------------------------------- FlareColor

FlareColor::~FlareColor() {
  if (go) go->SetOwnerSlot(nullptr);
}

void FlareColor::Get(engine::Vector2 pos, int32_t ID_) {
  if (ID_ < 1 || ID_ > 7) return;
  RegisterReset();
  FlareColor* f = nullptr;
  // An idle flare of the same value is preferred, as its particles already have the right colour;
  // entries that have lost theirs are passed over.
  auto& queue = idle_[static_cast<size_t>(ID_)];
  while (!queue.empty() && !f) {
    f = queue.back();
    queue.pop_back();
    if (!f->go) f = nullptr;
  }
  if (!f) {
    f = Take();
    if (f->go && f->value != ID_) {
      f->go->Dispose();
      f->go->SetOwnerSlot(nullptr);
      f->go = nullptr;
    }
  }
  f->value = ID_;
  ParticleEffect* fx = EnsureParticles(f->go, "Effect/Color" + std::to_string(ID_), EffectLayer::Get());
  if (!fx) return;
  fx->SetXY(EffectLayer::Local(pos));
  fx->SetPlacementScale(2, 2);
  fx->Play();
  EffectLayer::Started();
  // The flare returns to the queue of its value, not to the pool, with its particles switched off.
  After(4.0f, [f] {
    EffectLayer::Ended();
    if (f->go) f->go->SetActive(false);
    idle_[static_cast<size_t>(f->value)].push_back(f);
  });
}

void FlareColor::Reset() {
  if (go) go->SetActive(false);
}

void FlareColor::Forget() {
  for (auto& q : idle_) q.clear();
}

// ---------------------------------------------------------------- DiceBoomEffectLight

DiceBoomEffectLight::~DiceBoomEffectLight() {
  if (go) go->SetOwnerSlot(nullptr);
  if (com) ForgetUtilsComponent(com);
}

void DiceBoomEffectLight::Get(engine::Vector2 pos) {
  DiceBoomEffectLight* e = Take();
  if (!Ensure(e->com, "BoomEffectLight")) {
    PoolsMgr::Reset(e);
    return;
  }
  // This is the same package item that DiceEffect uses, so its icon is hidden here and shown again
  // in Reset.
  if (auto* icon = e->com->Get<toolkit::Object>("_Dice")) icon->SetVisible(false);
  e->com->SetXY(EffectLayer::Local(pos));
  if (ParticleEffect* fx = EnsureParticles(e->go, "UIDice/Dice_Boom_Effect_Light", e->com)) {
    fx->SetXY(e->com->Width() * 0.5f, e->com->Height() * 0.5f);
    fx->SetPlacementScale(60, 60);
    fx->Play();
  }
  EffectLayer::Started();
  After(2.3f, [e] {
    EffectLayer::Ended();
    PoolsMgr::Reset(e);
  });
}

void DiceBoomEffectLight::Reset() {
  if (go) go->SetActive(false);
  if (com) {
    if (auto* icon = com->Get<toolkit::Object>("_Dice")) icon->SetVisible(true);
  }
  Park(com);
}

// ---------------------------------------------------------------- RocketEffect

RocketEffect::~RocketEffect() {
  if (go) go->SetOwnerSlot(nullptr);
  if (com) ForgetUtilsComponent(com);
}

void RocketEffect::Set(engine::Vector2 V2, bool Horizontal) {
  RocketEffect* e = Take();
  if (!Ensure(e->com, "_Rocket")) {
    PoolsMgr::Reset(e);
    return;
  }
  e->com->SetXY(EffectLayer::Local(V2));
  // One quarter turn of the whole component serves for a column, exhaust included, as the
  // particles are its child.
  e->com->SetRotation(Horizontal ? 0.0f : 90.0f);
  for (const char* half : {"t1", "t2"}) {
    if (auto* t = e->com->Get<toolkit::Component>(half)) t->PlayTransition("tran");
  }
  if (ParticleEffect* fx = EnsureParticles(e->go, "Smoky/RocketDice", e->com)) {
    fx->SetXY(e->com->Width() * 0.5f, e->com->Height() * 0.5f);
    fx->SetRotation(90);
    fx->SetPlacementScale(60, 60);
    fx->Play();
  }
  EffectLayer::Started();
  // The bang comes just before DiceFlow::GoOff clears the line at 1.0 s.
  After(0.9f, [] { Msg::PlaySound("骰子-火箭炸"); });
  After(4.0f, [e] {
    EffectLayer::Ended();
    PoolsMgr::Reset(e);
  });
}

void RocketEffect::Reset() {
  if (go) go->SetActive(false);
  if (com) {
    for (const char* half : {"t1", "t2"}) {
      if (auto* t = com->Get<toolkit::Component>(half)) {
        // The image is put back by hand after the stop, so the next launch starts from (0, 0) and
        // fully opaque.
        if (auto* tr = t->GetTransition("tran")) tr->Stop(false, false);
        if (auto* img = t->Get<toolkit::Object>("img")) {
          img->SetXY(0, 0);
          img->SetAlpha(1);
        }
      }
    }
  }
  Park(com);
}

// ---------------------------------------------------------------- UIShuffle

UIShuffle::~UIShuffle() {
  if (com) ForgetUtilsComponent(com);
}

UIShuffle* UIShuffle::Get() { return Take(); }

void UIShuffle::Tween(engine::Vector2 Start_, const DiceInfo& piece, std::function<void()> Cbv) {
  if (!Ensure(com, "DragDropAgent")) {
    PoolsMgr::Reset(this);
    if (Cbv) Cbv();
    return;
  }
  constexpr float kScale = 0.84f;
  UIDice::SetDragData(com, piece);
  // The pivot is no anchor here, so the scaled middle has to be subtracted below: a single die at
  // (64, 64) puts the component 53.76 units left of and above the slot.
  com->SetPivot(0, 0, false);
  com->SetScale(kScale, kScale);
  auto* a = com->Get<toolkit::Component>("_DiceA");
  auto* b = com->Get<toolkit::Component>("_DiceB");
  // The piece's middle over the slot centre.
  engine::Vector2 mid = a ? a->XY() : engine::Vector2{};
  if (!piece.single && b) mid = (a->XY() + b->XY()) * 0.5f;
  com->SetXY(EffectLayer::Local(Start_) - mid * kScale);
  EffectLayer::Started();
  left_ = piece.single ? 1 : 2;
  // Each fall holds its own copy of this closure but left_ is shared through `this`, so the last
  // die to leave closes the count, pools the object and then runs the callback.
  auto finished = [this, cb = std::move(Cbv)]() mutable {
    if (--left_ > 0) return;
    EffectLayer::Ended();
    auto done = std::move(cb);
    PoolsMgr::Reset(this);
    if (done) done();
  };
  auto fall = [&](toolkit::Component* die, bool first) {
    if (!die) return;
    // In a pair the first die tilts and drifts left, its drift starting some steps late; the
    // second, like a single die, goes right without delay.
    float tilt = Random::Range(30.0f, 40.0f) * (first && !piece.single ? -1.0f : 1.0f);
    die->SetRotation(tilt);
    EffectLayer::Fall f;
    f.object = die;
    f.vy = -150;
    f.gravity = 10;
    f.vx = 30 * 0.16f * (first && !piece.single ? -1.0f : 1.0f);
    f.delaySteps = first && !piece.single ? Random::Range(1, 10) : 0;
    f.done = finished;
    EffectLayer::AddFall(std::move(f));
  };
  fall(a, true);
  if (!piece.single) fall(b, false);
}

void UIShuffle::Reset() {
  if (com) {
    // The agent's dice back where the package put them.
    for (const char* name : {"_DiceA", "_DiceB"}) {
      if (auto* d = com->Get<toolkit::Component>(name)) d->SetRotation(0);
    }
    // Passing through page 1 makes page 0 a real change even if it was already selected. _DiceA is
    // placed afterwards, so no page switch here moves it again.
    SetPage(com, "type", 1);
    SetPage(com, "type", 0);
    if (auto* a = com->Get<toolkit::Component>("_DiceA")) a->SetXY(64, 64);
  }
  Park(com);
}

// ---------------------------------------------------------------- fly-off

void FlyOff(UIDice* die) {
  // FlyOff takes the die over: it must be off the desk already, and it reaches its pool here or at
  // the end of its fall.
  if (!die || !die->view) {
    if (die) PoolsMgr::Reset(die);
    return;
  }
  toolkit::Component* v = die->view;
  v->BringToFront();
  v->TweenScale({1.25f, 1.25f}, 0.15f).SetRepeat(5, true);
  const float dir = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  const float turn = 5.0f * static_cast<float>(Random::Range(15, 50)) * dir;
  After(0.1f, [die, v, turn] {
    // Skipped if the die has lost or changed its view since.
    if (die->view == v) v->TweenRotate(turn, 2.0f);
  });
  EffectLayer::Fall f;
  f.object = v;
  // That is 37 to 52 steps, so the die pulses in place for about 0.6 to 0.83 s before it is thrown
  // 144 units up and falls.
  f.waitSteps = Random::Range(600, 840) / kStepMs;
  f.vx = 0.16f * 30.0f * dir;
  f.vy = -200;
  f.gravity = 20;
  f.done = [die] { PoolsMgr::Reset(die); };
  EffectLayer::AddFall(std::move(f));
}

// ---------------------------------------------------------------- fireworks

void Fireworks() {
  auto* stage = toolkit::Stage::Current();
  float h = stage ? stage->Root().Height() : 1280.0f;
  float w = stage ? stage->Root().Width() : 720.0f;
  Victory_Left::Get(ScenePoint({0, h * 0.5f}), 100, 100);
  Victory_Right::Get(ScenePoint({w, h * 0.5f}), 100, 100);
}

// ---------------------------------------------------------------- UISuperDice

UISuperDice::~UISuperDice() {
  if (go) go->SetOwnerSlot(nullptr);
  if (com) ForgetUtilsComponent(com);
}

void UISuperDice::Get(engine::Vector2 starPos, engine::Vector2 endpos, int32_t index, std::function<void()> Cb,
                      float sp) {
  (void)index;
  Msg::PlaySound("结算宝箱星星");
  UISuperDice* e = Take();
  if (!Ensure(e->com, "万能骰子")) {
    PoolsMgr::Reset(e);
    if (Cb) Cb();
    return;
  }
  engine::Vector2 from = EffectLayer::Local(starPos), to = EffectLayer::Local(endpos);
  e->com->SetXY(from);
  e->com->SetScale(0.35f, 0.35f);
  e->com->TweenScale({1, 1}, 1.0f);
  if (ParticleEffect* fx = EnsureParticles(e->go, "Effect/flareStar", e->com)) {
    fx->SetXY(e->com->Width() * 0.5f, e->com->Height() * 0.5f);
    fx->SetPlacementScale(5, 5);
    // A reused effect last stood at the end of another flight, so its old trail is dropped before
    // it emits again.
    fx->ClearTrail();
    fx->SetTrailEmitting(true);
    fx->Play();
  }
  // A quadratic curve of 60 points bent 150 across the way and 10 along it.
  engine::Vector2 d = to - from;
  float len = std::hypot(d.x, d.y);
  // Points that coincide give no direction; u and n are then zero and the control point is the
  // plain midpoint.
  engine::Vector2 u = len > 1e-5f ? d / len : engine::Vector2{};
  engine::Vector2 n{u.y, -u.x};
  // From (0, 0) to (300, 0) u is (1, 0) and n is (0, -1), so the control point is (160, -150) and
  // the curve bends upwards.
  engine::Vector2 control = (from + to) * 0.5f + u * 10.0f + n * 150.0f;
  EffectLayer::Started();
  UIBeizer::FlySigle(e->com, BezierUtils::GetBeizerList(from, control, to, 60), 0, [e, cb = std::move(Cb)] {
    EffectLayer::Ended();
    PoolsMgr::Reset(e);
    if (cb) cb();
  }, sp);
}

void UISuperDice::Reset() {
  if (go) {
    go->SetTrailEmitting(false);
    go->SetActive(false);
  }
  Park(com);
}

// ---------------------------------------------------------------- UIGameTool

UIGameTool::~UIGameTool() {
  if (com) ForgetUtilsComponent(com);
}

// `parent` must not be null, as the position is converted through it. The caller has to Fly the
// result to get it back into its pool; Busy does not count it.
UIGameTool* UIGameTool::Get(toolkit::Component* parent, engine::Vector2 pos, int32_t index) {
  UIGameTool* t = Take();
  if (!Ensure(t->com, "_ToolBtn", parent)) {
    PoolsMgr::Reset(t);
    return nullptr;
  }
  SetPage(t->com, "status", index);
  t->com->SetXY(parent->GlobalToLocal(pos));
  t->com->PlayTransition("reset");
  Msg::PlaySound("结算宝箱星星");
  return t;
}

void UIGameTool::Fly(engine::Vector2 to, float seconds, std::function<void()> done) {
  // Without a parent no flight is possible, but `done` still runs so that the caller's sequence
  // goes on.
  if (!com || !com->Parent()) {
    PoolsMgr::Reset(this);
    if (done) done();
    return;
  }
  com->PlayTransition("fade");
  com->TweenMove(com->Parent()->GlobalToLocal(to), seconds).SetEase(toolkit::Ease{toolkit::EaseKind::Quad, toolkit::EaseDir::InOut}).OnComplete(
      [this, done = std::move(done)] {
        PoolsMgr::Reset(this);
        if (done) done();
      });
}

void UIGameTool::Reset() { Park(com); }

}  // namespace Dice
