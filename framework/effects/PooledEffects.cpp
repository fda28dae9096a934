/*
 * Finds or makes the particle object of a pooled effect in the current window, places and plays
 * it, and arranges its return to the pool. Each use goes through Instantiate first, because the
 * object may have moved to another window or been destroyed since the last one, and positions are
 * converted only after that. Effects return by a stage timer, by the end of a flight, or when
 * their user resets them. A generation counter shared by ReturnAfter and Reset makes overtaken
 * timers harmless.
 */
#include "framework/effects/PooledEffects.h"

#include "framework/effects/BurstEffects.h"
#include "framework/effects/UtilsPkg.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Stage.h"

using engine::Vector2;

namespace {
constexpr float kParked = 5000;
}

// Converts through the effect's present parent, so call it after Instantiate has settled the
// window. With no effect or no parent the root point comes back unchanged.
Vector2 EffectPoint(const toolkit::Object* fx, Vector2 rootPos) {
  const toolkit::Component* host = fx ? fx->Parent() : nullptr;
  return host ? host->GlobalToLocal(rootPos) : rootPos;
}

template <typename Self, PoolType Kind>
ParticleEffect* PooledEffect<Self, Kind>::Instantiate(const char* resource) {
  // An effect belongs to the window it plays for (the top one when it starts): a window opened
  // above covers it, and it goes when its window closes.
  toolkit::Component* host = EffectLayer();
  if (!host) return go;
  if (go && (go->IsDisposed() || !MoveToLayer(*go, *host))) {
    go->SetOwnerSlot(nullptr);  // on its way out; a new one takes its place
    go = nullptr;
  }
  if (!go) {
    go = host->Add(ParticleEffect::Create(resource));
    // The effect's destructor nulls go through this slot, so a closed window leaves no dangling
    // pointer here. The slot is the member's own address: the pooled object must stay put while
    // attached.
    go->SetOwnerSlot(&go);
  }
  return go;
}

// Call this last in a use, since without a stage the object is returned at once. Each call takes a
// new generation: if this one captures 6 and Reset then raises the counter to 7, a late callback
// sees 6 and does nothing.
template <typename Self, PoolType Kind>
void PooledEffect<Self, Kind>::ReturnAfter(float seconds) {
  auto* stage = toolkit::Stage::Current();
  uint32_t gen = ++generation_;
  if (!stage) {
    PoolsMgr::Reset(this);
    return;
  }
  pending_ = stage->DelayedCall(seconds, [this, gen] {
    // A return that another use has overtaken does nothing.
    if (gen == generation_ && !this->Reseted) PoolsMgr::Reset(this);
  });
}

template <typename Self, PoolType Kind>
void PooledEffect<Self, Kind>::PlayAt(Vector2 rootPos, float sx, float sy) {
  if (ParticleEffect* fx = Instantiate(Self::kResource)) {
    fx->SetActive(true);
    // Place and scale are set before Play, so the restarted emitters begin with this use's values,
    // not the last one's.
    fx->SetXY(EffectPoint(fx, rootPos));
    fx->SetPlacementScale(sx, sy);
    fx->BringToFront();
    fx->Play();
  }
}

template <typename Self, PoolType Kind>
void PlacedEffect<Self, Kind>::SetValue(Vector2 pos, float x, float y) {
  this->PlayAt(RootPoint(pos), x, y);
  this->ReturnAfter(1);
}

template <typename Self, PoolType Kind>
void VictoryEffect<Self, Kind>::SetValue(Vector2 pos, float x, float y) {
  this->PlayAt(RootPoint(pos), x, y);
  this->ReturnAfter(30);
}

template <typename Self, PoolType Kind>
void VictoryEffect<Self, Kind>::Reset() {
  // The base Reset cancels the pending return and must still run from every override.
  PooledEffect<Self, Kind>::Reset();
  if (this->go) this->go->SetActive(false);
}

template <typename Self, PoolType Kind>
void PopEffect<Self, Kind>::SetValue(Vector2 vec3) {
  // The argument is already a root point, so y is not turned over as it is in PlacedEffect.
  this->PlayAt(vec3, 0.04f, 0.04f);
  this->ReturnAfter(1);
}

void FlareStar::SetValue(Vector2 star, Vector2 end) {
  ParticleEffect* fx = Instantiate(kResource);
  if (!fx) {
    // With no visual there is no tween to end the use, so it ends here.
    PoolsMgr::Reset(this);
    return;
  }
  move_.Kill();
  fx->SetActive(true);
  fx->SetXY(EffectPoint(fx, star));
  fx->SetPlacementScale(4, 4);
  fx->BringToFront();
  Replay();
  move_ = toolkit::TweenManager::HandleOf(fx->TweenMove(EffectPoint(fx, end), 1).SetEase(toolkit::Ease::SineOut()).OnComplete([this] {
    // The handle is dropped first, so the Kill in Reset does not touch the tween that is just
    // completing.
    move_.Clear();
    PoolsMgr::Reset(this);
  }));
}

void FlareStar::Replay() {
  if (!go) return;
  go->ClearTrail();
  go->SetTrailEmitting(true);
  go->Play();
}

void FlareStar::Reset() {
  PooledEffect::Reset();
  move_.Kill();
  move_.Clear();
  if (go) {
    // What is in the air fades out on its own, as the trail does.
    go->SetTrailEmitting(false);
    go->Stop();
  }
}

void Firework::SetValue() {
  if (ParticleEffect* fx = Instantiate(kResource)) {
    // Scene (20, -64) becomes root (20, 64), then the window's own coordinates.
    fx->SetXY(EffectPoint(fx, RootPoint({20, -64})));
    fx->SetActive(true);
    fx->BringToFront();
    fx->Play();
  }
}

void Firework::Reset() {
  PooledEffect::Reset();
  if (go) {
    go->SetXY(RootPoint({kParked, kParked}));
    go->SetActive(false);
  }
}

// The template bodies live in this file, so each effect type needs its bases instantiated here or
// other files using them fail to link.
template class PooledEffect<StarEffect, PoolType::StarEffect>;
template class PlacedEffect<StarEffect, PoolType::StarEffect>;
template class PooledEffect<SmallStarEffect, PoolType::SmallStarEffect>;
template class PlacedEffect<SmallStarEffect, PoolType::SmallStarEffect>;
template class PooledEffect<Lipao, PoolType::Lipao>;
template class PlacedEffect<Lipao, PoolType::Lipao>;
template class PooledEffect<EndCaidai, PoolType::EndCaidai>;
template class PlacedEffect<EndCaidai, PoolType::EndCaidai>;
template class PooledEffect<Boom, PoolType::Boom>;
template class PlacedEffect<Boom, PoolType::Boom>;
template class PooledEffect<Victory_Left, PoolType::Victory_Left>;
template class VictoryEffect<Victory_Left, PoolType::Victory_Left>;
template class PooledEffect<Victory_Right, PoolType::Victory_Right>;
template class VictoryEffect<Victory_Right, PoolType::Victory_Right>;
template class PooledEffect<ShootPop, PoolType::ShootPop>;
template class PopEffect<ShootPop, PoolType::ShootPop>;
template class PooledEffect<DropPop, PoolType::DropPop>;
template class PopEffect<DropPop, PoolType::DropPop>;
template class PooledEffect<FlareStar, PoolType::FlareStar>;
template class PooledEffect<Firework, PoolType::Firework>;
template class PooledEffect<ColorBox, PoolType::ColorBox>;
template class PooledEffect<SuiPian, PoolType::SuiPian>;
