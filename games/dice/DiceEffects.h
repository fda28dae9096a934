// The pooled effects of Dice Master: collect flights to the collection bar, colour flares of
// destroyed dice, the gem's light burst, the rockets, the shuffle tumble, the fly-off of the
// dice a revive knocks away, the super-die flight and the picked tool's flight. They live in
// the game window's effect layer (so they stay beneath windows opened over the game) and
// return to their pools when done. Positions are given on the root (design units, y down).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/bus/IMsg.h"
#include "framework/effects/ObjectProbe.h"
#include "framework/effects/UtilsPkg.h"
#include "platform/engine/Vector2.h"

class ParticleEffect;
namespace toolkit {
class Component;
class Object;
}  // namespace toolkit

namespace Dice {

class DiceInfo;
class UIDice;

// The layer effects are added to, and the per-tick movers of the tumbles and fly-offs.
class EffectLayer {
 public:
  // The window's "_Effects"; null takes the stage's root.
  static void Set(toolkit::Component* layer);
  static toolkit::Component* Get();
  // A root point in the layer's units.
  static engine::Vector2 Local(engine::Vector2 global);

  // A body falling off the screen, moved in steps of 16 ms: x += vx per step after
  // `delaySteps`, vy grows by `gravity` per step and y += 0.16 vy. `done` runs once it has left
  // the screen (and, when `waitFor` is given, once that tween has ended).
  struct Fall {
    toolkit::Object* object = nullptr;
    std::unique_ptr<ObjectProbe> probe;  // made by AddFall
    float vx = 0, vy = 0, gravity = 0;
    int delaySteps = 0;
    int waitSteps = 0;  // before any move
    std::function<void()> done;
  };
  static void AddFall(Fall fall);
  // Advances every fall by `tick` ms.
  static void Tick(int32_t tick);
  // Effects that still run (falls, flights, bursts).
  static bool Busy();
  static int32_t Running() { return running_; }
  static void Started() { ++running_; }
  static void Ended() { if (running_ > 0) --running_; }
  static void Reset();

 private:
  static inline toolkit::Component* layer_ = nullptr;
  static inline std::vector<Fall> falls_;
  static inline int32_t carry_ = 0;
  static inline int32_t running_ = 0;
};

// A die's icon flying to the collection bar: to Target1 and, shrinking, to Target2.
class DiceEffect final : public Pooled<DiceEffect, PoolType::DiceEffect, IPool> {
 public:
  static inline engine::Vector2 Target1, Target2;
  ~DiceEffect() override;
  // Type 1 plays "骰子-收集" on the way; 2 is silent; other types only place the icon.
  static DiceEffect* Get(engine::Vector2 Pos, int32_t ID_, int32_t Type);
  void Reset() override;

  toolkit::Component* com = nullptr;
};

// The flare of a destroyed die in the colour of its value: "Effect/Color<v>", 4 s.
class FlareColor final : public Pooled<FlareColor, PoolType::FlareColor, IPool> {
 public:
  ~FlareColor() override;
  static void Get(engine::Vector2 pos, int32_t ID_);
  void Reset() override;
  static void Forget();

  ParticleEffect* go = nullptr;
  int32_t value = 0;

 private:
  static inline std::array<std::vector<FlareColor*>, 8> idle_;
};

// The light burst where a gem group blows up, 2.3 s.
class DiceBoomEffectLight final : public Pooled<DiceBoomEffectLight, PoolType::DiceBoomEffectLight, IPool> {
 public:
  ~DiceBoomEffectLight() override;
  static void Get(engine::Vector2 pos);
  void Reset() override;

  toolkit::Component* com = nullptr;
  ParticleEffect* go = nullptr;
};

// Two rockets leaving a cell along its row (or column), with their exhaust and the bang.
class RocketEffect final : public Pooled<RocketEffect, PoolType::RocketEffect, IPool> {
 public:
  ~RocketEffect() override;
  static void Set(engine::Vector2 V2, bool Horizontal);
  void Reset() override;

  toolkit::Component* com = nullptr;
  ParticleEffect* go = nullptr;
};

// The current piece tumbling off the screen (a free shuffle, a tool swap).
class UIShuffle final : public Pooled<UIShuffle, PoolType::UIShuffle, IPool> {
 public:
  ~UIShuffle() override;
  static UIShuffle* Get();
  // A copy of the piece's look over the slot centre `Start_`; `Cbv` runs when it has gone.
  void Tween(engine::Vector2 Start_, const DiceInfo& piece, std::function<void()> Cbv);
  void Reset() override;

  toolkit::Component* com = nullptr;

 private:
  int left_ = 0;
};

// The knocked die of a revive: pulses, turns and falls off the screen, then goes to its pool.
void FlyOff(UIDice* die);

// Victory fireworks at both sides of the screen (the gem blast's end, a new best).
void Fireworks();

// The super die flying from the collection bar's small die to the tool button.
class UISuperDice final : public Pooled<UISuperDice, PoolType::UISuperDice, IPool> {
 public:
  ~UISuperDice() override;
  static void Get(engine::Vector2 starPos, engine::Vector2 endpos, int32_t index, std::function<void()> Cb, float sp);
  void Reset() override;

  toolkit::Component* com = nullptr;
  ParticleEffect* go = nullptr;
};

// The picked tool flying from the picker to the piece slot, in `parent` (the picker window).
class UIGameTool final : public Pooled<UIGameTool, PoolType::UIGameTool, IPool> {
 public:
  ~UIGameTool() override;
  static UIGameTool* Get(toolkit::Component* parent, engine::Vector2 pos, int32_t index);
  // Flies to `to` in `seconds` and runs `done` on arrival.
  void Fly(engine::Vector2 to, float seconds, std::function<void()> done);
  void Reset() override;

  toolkit::Component* com = nullptr;
};

}  // namespace Dice
