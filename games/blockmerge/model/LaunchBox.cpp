/*
 * Makes and checks block values and decides when coins appear. The default constructor derives the
 * generator's base from the game's largest value, keeps it in the shared BaseData and doubles it a
 * random number of times.
 */
#include "games/blockmerge/model/LaunchBox.h"

#include "framework/core/Random.h"
#include "games/blockmerge/model/Launch2048Params.h"

namespace LaunchDrop2048 {

BigData LaunchBox::BaseFor(int32_t e) {
  BigData base(2);
  if (e <= 10) return base;
  // Exponents 11 to 13 give base 4, 14 and 15 give 8, and 16 gives 16; from 15 on, each exponent
  // adds one pass of the loop.
  int32_t n = e <= 13 ? 1 : (e == 14 ? 2 : e - 13);
  for (int32_t i = 0; i < n; ++i) {
    // Past the 43rd doubling every third is skipped, so the base climbs slower than the game.
    if (i >= 43 && i % 3 == 0) continue;
    base = base * 2;
  }
  return base;
}

LaunchBox::LaunchBox() {
  int32_t e = Launch2048Params::FirstScore.GetIndex();
  int32_t k = ::Random::Range(0, 6);
  BaseData = BaseFor(e);
  Score = BaseData;
  for (int32_t i = 0; i < k; ++i) Score = Score * 2;
}

LaunchBox::LaunchBox(std::string_view v) : LaunchBox(BigData(v)) {}

LaunchBox::LaunchBox(int32_t v) : LaunchBox(BigData(static_cast<int64_t>(v))) {}

LaunchBox::LaunchBox(const BigData& v) { Score = v; }

bool LaunchBox::CanMix(const LaunchBox* other) const {
  return other && !other->Mixed && other->Score == Score && Score < kTopValue;
}

bool LaunchBox::ToDouble() {
  auto d = Score.CheckedMul(2);
  if (!d) return false;
  Score = *d;
  return true;
}

bool LaunchBox::ValidValue(const BigData& v) { return v >= BigData(2) && v <= kTopValue && v.IsPowerOfTwo(); }

int32_t RandomBoxCoin::Random() {
  ++Num;
  if (Num < 15) return 0;
  // A failed roll leaves Num alone, so each later call rolls again until one gives coins.
  if (::Random::Range(0, 1000) <= 50) {
    Num = 0;
    return ::Random::Range(1, 3);
  }
  return 0;
}

}  // namespace LaunchDrop2048
