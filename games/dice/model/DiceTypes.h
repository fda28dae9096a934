// The vocabulary of Dice Master's desk: cell keys, die values, marks, and one die's data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Dice {

// The desk is 5 x 5; X runs left to right, Y top to bottom. A cell's key is X * 100 + Y.
inline constexpr int32_t kSize = 5;
inline constexpr int32_t kCells = kSize * kSize;

constexpr int32_t Key(int32_t x, int32_t y) { return x * 100 + y; }
constexpr int32_t KeyX(int32_t key) { return key / 100; }
constexpr int32_t KeyY(int32_t key) { return key % 100; }
// A key of a cell of the desk (no wrapping: 5, 105 or -1 are none).
constexpr bool InDesk(int32_t key) {
  return key >= 0 && KeyX(key) < kSize && KeyY(key) >= 0 && KeyY(key) < kSize;
}
// The cells' children are named row by row: "n" followed by Y * 5 + X.
constexpr int32_t CellIndex(int32_t key) { return KeyY(key) * kSize + KeyX(key); }
constexpr int32_t KeyOfIndex(int32_t index) { return Key(index % kSize, index / kSize); }
// A cell's place in arrays of the 25 cells, in the desk's order (X major, then Y).
constexpr size_t Slot(int32_t key) { return static_cast<size_t>(KeyX(key) * kSize + KeyY(key)); }

// The 25 keys in the desk's order: X major, then Y.
constexpr std::array<int32_t, kCells> AllKeys() {
  std::array<int32_t, kCells> keys{};
  for (int32_t x = 0, i = 0; x < kSize; ++x) {
    for (int32_t y = 0; y < kSize; ++y) keys[static_cast<size_t>(i++)] = Key(x, y);
  }
  return keys;
}

// The four orthogonal neighbours in the order up, down, left, right; -1 where the desk ends.
constexpr std::array<int32_t, 4> Neighbours(int32_t key) {
  int32_t x = KeyX(key), y = KeyY(key);
  return {y > 0 ? key - 1 : -1, y < kSize - 1 ? key + 1 : -1, x > 0 ? key - 100 : -1, x < kSize - 1 ? key + 100 : -1};
}

// Die values: faces 1 ... 6, the gem, and the three tool pieces that blow up when they land.
inline constexpr int32_t kMinFace = 1;
inline constexpr int32_t kGem = 7;
inline constexpr int32_t kBomb = 101;
inline constexpr int32_t kRowRocket = 102;
inline constexpr int32_t kColumnRocket = 103;

constexpr bool IsTool(int32_t value) { return value == kBomb || value == kRowRocket || value == kColumnRocket; }
// A face or the gem: what merges, scores and is saved.
constexpr bool IsFace(int32_t value) { return value >= kMinFace && value <= kGem; }

// The mark a die carries.
enum class SUPER_DICE : int32_t { NONE = 0, CHEST = 1, STAR = 2, LUCKY = 3, REVIVE = 4, DAILY = 5, MAX = 6 };
constexpr bool IsMark(int32_t mark) { return mark >= 0 && mark <= static_cast<int32_t>(SUPER_DICE::MAX); }

enum class GAME_STATUS : int32_t { NONE = 0, DAILY = 1 };

// One die on the desk.
struct Die {
  int32_t ID = 0;          // the value
  int32_t SUPER_TYPE = 0;  // the mark
  int32_t X = 0, Y = 0, Key = 0;
  bool Match = false;     // taken by the merge being resolved
  double DropTime = 0;    // the clock's seconds when the value was last set
};

}  // namespace Dice
