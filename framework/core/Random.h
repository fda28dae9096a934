// The one random source of the program; --seed makes a whole run repeatable.
#pragma once

#include <cstdint>
#include <random>

class Random {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  // A uniform integer in [lo, hi); lo when the range is empty.
  static int32_t Range(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int32_t>(lo, hi - 1)(Engine());
  }
  // A uniform float in [lo, hi).
  static float Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Engine());
  }
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0);
    return engine;
  }
};
