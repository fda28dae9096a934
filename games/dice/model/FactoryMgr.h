// The piece generator of Dice Master: singles and pairs drawn from what the desk shows,
// the tutorial's scripted pieces, the gem tutorial's forced gems, tool pieces, and the marks.
#pragma once

#include <cstdint>

#include "framework/bus/IMsg.h"
#include "games/dice/model/DiceTypes.h"

namespace Dice {

// A piece: a single die (b is 0) or a pair. Rotation `type`: 0 a left of b, 1 a above b,
// 2 b left of a, 3 b above a.
class DiceInfo final : public Pooled<DiceInfo, PoolType::DiceInfo, IPool> {
 public:
  int32_t type = 0;
  bool single = true;
  int32_t a = 0, b = 0;
  bool IsSuper = false;  // a tool piece
  int32_t SuperID1 = 0, SuperID2 = 0;  // the marks of a and b

  static DiceInfo* Get() { return Take(); }
  void Reset() override;
  // The values that land in cell A and cell B of a drop (the left or upper die is A).
  int32_t ValueA() const { return type >= 2 ? b : a; }
  int32_t ValueB() const { return type >= 2 ? a : b; }
  int32_t MarkA() const { return type >= 2 ? SuperID2 : SuperID1; }
  int32_t MarkB() const { return type >= 2 ? SuperID1 : SuperID2; }
  bool Vertical() const { return type == 1 || type == 3; }
  void Rotate() { type = (type + 1) % 4; }
};

class FactoryMgr {
 public:
  static inline int32_t Index = 0;        // pieces generated in this game
  static inline int32_t SingleCount = 1;  // single-die countdown
  static inline int32_t GuideMax7 = -1;   // forced gems still to hand out; -1 none

  // The current piece, generated when none is held.
  static DiceInfo* Current_();
  static bool HasCurrent() { return cur_ != nullptr; }
  // Returns the current piece to its pool; the next read generates a new one.
  static void SetNull();
  // Lets go of the current piece without returning it (its pool went with an earlier world).
  static void Forget() { cur_ = nullptr; }
  // Replaces the current piece with a tool piece: 1 a gem, 2 a row rocket, 3 a column rocket.
  static DiceInfo* SetTool(int32_t tool);

  // A value from `min` up to `max`; with max 7 the gem comes with probability 3/99.
  static int32_t RandomID(int32_t min, int32_t max);
  // Draws the piece's mark: each kind at most once per game.
  static void RollMark(DiceInfo& piece);

 private:
  static void SetCurrent(DiceInfo& piece);
  static inline DiceInfo* cur_ = nullptr;
};

}  // namespace Dice
