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

// splitmix64: a small generator whose stream is the same with every standard library, for what
// must not change between builds (the generated level table and sounds, the solver's hashes).
class SplitMix64 {
 public:
  static constexpr uint64_t kGamma = 0x9E3779B97F4A7C15ull;
  explicit constexpr SplitMix64(uint64_t seed) : state_(seed) {}
  constexpr uint64_t Next() { return Mix(state_ += kGamma); }
  // The output function alone: a well-spread 64-bit hash of `z`.
  static constexpr uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};
