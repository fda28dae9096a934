// The pour rule of the water-sort puzzle on four-slot bottles (slot 0 = the mouth, 0 = empty).
// The logical board, the solver and the playfield all judge pours with these functions, so a
// board the solver proves solvable is solvable by the same rule the player uses.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace WaterSort {

inline constexpr int kMaxLayer = 4;

// The settled colours of one bottle, top first.
using SlotColors = std::array<int32_t, kMaxLayer>;

// The top of a bottle: its first non-empty slot from the mouth, and how many slots of that
// colour follow before another colour (empty slots in between are skipped, not counted).
struct TopRun {
  int32_t color = 0;  // 0 for an empty bottle
  int32_t layer = 0;  // index of the top slot
  int32_t num = 0;    // length of the run
};

template <typename Slots>
constexpr TopRun GetTopRun(const Slots& s) {
  TopRun top;
  for (int i = 0; i < kMaxLayer; ++i) {
    const int32_t v = static_cast<int32_t>(s[i]);
    if (v == 0) continue;
    if (top.color == 0) {
      top = {v, i, 1};
    } else if (v == top.color) {
      ++top.num;
    } else {
      break;
    }
  }
  return top;
}

template <typename Slots>
constexpr int32_t Vacancy(const Slots& s) {
  int32_t n = 0;
  for (int i = 0; i < kMaxLayer; ++i) n += s[i] == 0 ? 1 : 0;
  return n;
}

// Four equal slots: one colour, or an empty bottle.
template <typename Slots>
constexpr bool IsOver(const Slots& s) {
  for (int i = 1; i < kMaxLayer; ++i) {
    if (s[i] != s[0]) return false;
  }
  return true;
}

// How a pour from `src` into `dst` would go: legal when `src` has liquid, `dst` has room and is
// empty or shows the same colour on top; `moved` = min(room, run).
struct PourJudge {
  bool legal = false;
  int32_t color = 0;
  int32_t moved = 0;
};

template <typename Slots>
constexpr PourJudge JudgePour(const Slots& src, const Slots& dst) {
  const TopRun from = GetTopRun(src);
  if (from.color == 0) return {};
  const int32_t room = Vacancy(dst);
  if (room < 1) return {};
  const TopRun to = GetTopRun(dst);
  if (to.color != 0 && to.color != from.color) return {};
  return {true, from.color, room < from.num ? room : from.num};
}

// Applies a pour if it is legal and answers the number of layers moved (0 = illegal, nothing
// changes). The layers leave `src` from the mouth and fill the empty slots of `dst` from the bottom.
template <typename Slots>
constexpr int32_t ApplyPour(Slots& src, Slots& dst) {
  const PourJudge j = JudgePour(src, dst);
  if (!j.legal) return 0;
  int32_t left = j.moved;
  for (int i = 0; i < kMaxLayer && left > 0; ++i) {
    if (src[i] != 0) {
      src[i] = 0;
      --left;
    }
  }
  left = j.moved;
  for (int i = kMaxLayer - 1; i >= 0 && left > 0; --i) {
    if (dst[i] == 0) {
      dst[i] = static_cast<std::remove_reference_t<decltype(dst[i])>>(j.color);
      --left;
    }
  }
  return j.moved;
}

}  // namespace WaterSort
