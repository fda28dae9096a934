// The desk of Dice Master as data: which cell holds which die, placing and removing dice,
// and the cells the tutorial allows for the next drop. One desk per application.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "games/dice/model/DiceTypes.h"

namespace Dice {

// The board map: cell key -> die, only occupied cells present, enumerated in key order
// (X major, then Y). Fixed storage, so placing and removing never allocate.
class DeskMap {
 public:
  Die* Find(int32_t key);
  const Die* Find(int32_t key) const;
  bool Contains(int32_t key) const { return Find(key) != nullptr; }
  // False (and nothing changes) when the cell already holds a die or is no cell.
  bool Insert(int32_t key, const Die& die);
  // False when the cell holds no die.
  bool Erase(int32_t key);
  void Clear();
  int32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  template <typename F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < used_.size(); ++i) {
      if (used_[i]) f(dice_[i]);
    }
  }
  template <typename F>
  void ForEach(F&& f) {
    for (size_t i = 0; i < used_.size(); ++i) {
      if (used_[i]) f(dice_[i]);
    }
  }
  // The keys of the dice, in map order.
  std::vector<int32_t> Keys() const;

 private:
  std::array<Die, kCells> dice_{};
  std::array<bool, kCells> used_{};
  int32_t count_ = 0;
};

class DiceDataMgr {
 public:
  static inline DeskMap Datas;
  // The cells into which the tutorial allows the next drop.
  static inline std::vector<int32_t> Empty_;

  // The clock of `Die::DropTime`, in seconds: the player's frame time unless a test sets it.
  static inline std::function<double()> Clock;
  static double Now();

  // True when the cell holds no die.
  static bool InDeskA(int32_t key) { return !Datas.Contains(key); }
  static bool InDeskAB(int32_t key1, int32_t key2) { return InDeskA(key1) && InDeskA(key2); }
  static Die* TryGetValue(int32_t key) { return Datas.Find(key); }
  static bool ContainsKey(int32_t key) { return Datas.Contains(key); }
  static void Add(int32_t key, const Die& die) { Datas.Insert(key, die); }
  static void RemoveKey(int32_t key) { Datas.Erase(key); }

  // Puts a die of `value` with `mark` on the cell (replacing what was there) and stamps it
  // with the clock: the board side of placing a die.
  static Die& Place(int32_t key, int32_t value, int32_t mark);
  // The board side of dropping a die: placed, and a face or gem scores its value.
  static Die& Insert(int32_t key, int32_t index, int32_t param);
  // Sets a die's value and mark again (an upgrade): the time renews, the match clears.
  static void SetValue(Die& die, int32_t value, int32_t mark);

  // The key of a die of value `id` on a cell other than `key` (first in map order), or -1.
  static int32_t GetMaxKey(int32_t id, int32_t key);

  // The tutorial's allowed cells: {a, b}; b may be -1.
  static void SetCanDrop(int32_t a, int32_t b);
  // Whether a drop on (A, B) is allowed: always while neither tutorial runs; otherwise a
  // single needs A among the allowed cells and a pair needs both.
  static bool CanDrop(int32_t a, int32_t b);

  // An empty desk and no tutorial restriction.
  static void Clear();
};

}  // namespace Dice
