// The pooled particle effects the games share. Each pooled object makes its particle object
// once, on first use, in the window it plays for (the top window; the toolkit's root when
// there is none; the tree owns it), moves it to the window of each later use, replays it,
// and goes back to its pool on a timer or when its user returns it. A missing resource
// leaves the effect without a visual; callers see no difference.
//
// Positions: the effects live in the scene space of the root, whose y grows upward. Where
// a position is given in scene units, the root point (x, y) is the scene point (x, -y)
// (ScenePoint below); ShootPop, DropPop and FlareStar take root points.
// Scales: a resource's unitScale says which placement scale shows it at its drawn size
// ("Box/star_tx" is drawn for scale 100, "Effect/fx_end_caidai" for 200, see the files).
#pragma once

#include <cstdint>

#include "framework/bus/IMsg.h"
#include "framework/effects/ParticleEffect.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Tween.h"

// Where a root point lies for an effect placed in its window (the window's own coordinates).
engine::Vector2 EffectPoint(const toolkit::Object* fx, engine::Vector2 rootPos);

// The scene point of a root point, and back: y turns over.
inline engine::Vector2 ScenePoint(engine::Vector2 root) {
  return {root.x, -root.y};
}
inline engine::Vector2 RootPoint(engine::Vector2 scene) {
  return {scene.x, -scene.y};
}

template <typename Self, PoolType Kind>
class PooledEffect : public Pooled<Self, Kind, IPool> {
 public:
  PooledEffect() = default;
  ~PooledEffect() override {
    if (go) go->SetOwnerSlot(nullptr);
  }

  // The particle object; null before the first use, or when there is no stage.
  ParticleEffect* go = nullptr;

  void Reset() override {
    pending_.Kill();
    pending_.Clear();
    ++generation_;
  }

 protected:
  ParticleEffect* Instantiate(const char* resource);
  // Back to the pool after `seconds` of the stage's clock (at once without a stage).
  void ReturnAfter(float seconds);
  // Shown at a root point with a placement scale, on top, playing from the start.
  void PlayAt(engine::Vector2 rootPos, float sx, float sy);

 private:
  toolkit::TweenHandle pending_;
  uint32_t generation_ = 0;
};

// Placed at a scene position with a scale, played, back after one second.
template <typename Self, PoolType Kind>
class PlacedEffect : public PooledEffect<Self, Kind> {
 public:
  static Self* Get(engine::Vector2 pos, float x, float y) {
    Self* e = PlacedEffect::Take();
    e->SetValue(pos, x, y);
    return e;
  }
  void SetValue(engine::Vector2 pos, float x, float y);
};

class StarEffect final : public PlacedEffect<StarEffect, PoolType::StarEffect> {
 public:
  static constexpr const char* kResource = "Box/star_tx";
};

class SmallStarEffect final : public PlacedEffect<SmallStarEffect, PoolType::SmallStarEffect> {
 public:
  static constexpr const char* kResource = "Box/smallstar_tx";
};

class Lipao final : public PlacedEffect<Lipao, PoolType::Lipao> {
 public:
  static constexpr const char* kResource = "Box/lipao";
};

// The ribbon burst: scale (x, y, y) in the original's three axes; two are drawn here.
class EndCaidai final : public PlacedEffect<EndCaidai, PoolType::EndCaidai> {
 public:
  static constexpr const char* kResource = "Effect/fx_end_caidai";
};

// The bomb's burst where a bomb or another tool piece is blown up (Dice Master, Block Merge).
class Boom final : public PlacedEffect<Boom, PoolType::Boom> {
 public:
  static constexpr const char* kResource = "UIDice/Dice_Boom_Effect_Light";
};

// The victory cannons at the screen's sides: shown for 30 s, hidden when returned.
template <typename Self, PoolType Kind>
class VictoryEffect : public PooledEffect<Self, Kind> {
 public:
  static Self* Get(engine::Vector2 pos, float x, float y) {
    Self* e = VictoryEffect::Take();
    e->SetValue(pos, x, y);
    return e;
  }
  void SetValue(engine::Vector2 pos, float x, float y);
  void Reset() override;
};

class Victory_Left final : public VictoryEffect<Victory_Left, PoolType::Victory_Left> {
 public:
  static constexpr const char* kResource = "Effect/Victory_Left";
};

class Victory_Right final : public VictoryEffect<Victory_Right, PoolType::Victory_Right> {
 public:
  static constexpr const char* kResource = "Effect/Victory_Right";
};

// A small pop where a block lands, at a root point, scale 0.04; back after one second.
template <typename Self, PoolType Kind>
class PopEffect : public PooledEffect<Self, Kind> {
 public:
  static Self* Get() { return PopEffect::Take(); }
  void SetValue(engine::Vector2 vec3);
};

class ShootPop final : public PopEffect<ShootPop, PoolType::ShootPop> {
 public:
  static constexpr const char* kResource = "Effect/shootPop";
};

class DropPop final : public PopEffect<DropPop, PoolType::DropPop> {
 public:
  static constexpr const char* kResource = "Effect/dropPop";
};

// A glowing star with a trail that flies from one root point to another in 1 s (sine out)
// and goes back to its pool on arrival.
class FlareStar final : public PooledEffect<FlareStar, PoolType::FlareStar> {
 public:
  static constexpr const char* kResource = "Effect/flareStar";
  static FlareStar* Get() { return Take(); }
  void SetValue(engine::Vector2 star, engine::Vector2 end);
  // Trail cleared and emitting, every particle system playing again where it is.
  void Replay();
  void Reset() override;

 private:
  toolkit::TweenHandle move_;
};

// The fireworks behind the game-over window; they play until their user returns them.
class Firework final : public PooledEffect<Firework, PoolType::Firework> {
 public:
  static constexpr const char* kResource = "Box/fire_work";
  static Firework* Get() { return Take(); }
  void SetValue();
  void Reset() override;
};
