// Stored counters stop at the end of their range instead of overflowing (which would be
// undefined behaviour, and on disk a sudden negative balance).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// a + b, held within int32.
inline int32_t SatAdd(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
