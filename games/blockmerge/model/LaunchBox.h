// Block Merge's numbered block, the neighbour directions, and the generator of the shooter's
// next block with its coin chance.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/bignum/BigData.h"

namespace LaunchDrop2048 {

// NONE 0, then the directions of the neighbour index i as i + 1.
enum class LaunchMixDir : int32_t { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

class Box2048 {
 public:
  // Index 0 left, 1 right, 2 up (towards row 0), 3 down.
  static constexpr int32_t OffSetX[4] = {-1, 1, 0, 0};
  static constexpr int32_t OffSetY[4] = {0, 0, -1, 1};

  bool Create = false;  // straight from the generator, a start choice or a doubling reward
  bool Center = false;  // changed since the board was last still
  bool Mixed = false;   // merged into in the current merge pass
  uint8_t TileX = 0;
  BigData Score;
  uint8_t TileY = 0;
  int32_t CoinNum = 0;
};

class LaunchBox : public Box2048 {
 public:
  static constexpr int32_t SIZE = 120;
  static constexpr int32_t OFFSET = 12;
  static constexpr int32_t PITCH = SIZE + OFFSET;
  // Coins a block may carry.
  static constexpr int32_t kMaxCoins = 2;
  // 2^122, the largest value a block can hold (its double has more digits than BigData).
  static constexpr BigData kTopValue = BigData::FromParts(5316911983139663491LL, 615228241121378304LL);

  // The smallest value the generator gives; blocks below it go at the end of a settling.
  static inline BigData BaseData{2};

  // A generated block: base x 2^k, k uniform in 0..5 (sets BaseData from the game's largest value).
  LaunchBox();
  explicit LaunchBox(std::string_view v);
  explicit LaunchBox(int32_t v);
  explicit LaunchBox(const BigData& v);

  // `other` exists, was not merged into in this pass, holds the same value, and the double fits.
  bool CanMix(const LaunchBox* other) const;
  // Doubles the value; false (value kept) at the largest value a block can hold.
  bool ToDouble();
  void ToValue(const BigData& v) { Score = v; }

  // The base of the generator for a game whose largest value has exponent e.
  static BigData BaseFor(int32_t e);
  // A value a block may hold: a power of two from 2 to 2^122.
  static bool ValidValue(const BigData& v);
};

// The coin chance of generated blocks: none for the first 14 after a coin block (or a new game),
// then about one in twenty blocks carries one or two coins.
class RandomBoxCoin {
 public:
  static inline int32_t Num = 0;
  static int32_t Random();
  static void ResetNum() { Num = 0; }
};

}  // namespace LaunchDrop2048
