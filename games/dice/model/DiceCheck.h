// The drop preview: which dice would merge with the piece being dragged. The probes walk
// equal neighbours from a cell and share one visited set until the next Reset, so the two
// dice of a pair never count the same die twice.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/dice/model/DiceTypes.h"

namespace Dice {

// Connected dice of one value reached from a cell (the cell itself not counted), with the
// visited set that several probes share.
class DiceProbe {
 public:
  void Reset() { visited_.fill(false); }
  // Appends to `list` every unvisited die of value `id` connected to cell `key` through
  // dice of that value, in the order up, down, left, right, depth first.
  void CheckAll(int32_t id, int32_t key, std::vector<int32_t>& list);

 private:
  std::array<bool, kCells> visited_{};
};

class DiceCheck {
 public:
  static inline std::vector<int32_t> ListA;  // dice that would merge with the first die
  static inline std::vector<int32_t> ListB;  // with the second die of a pair

  // Clears both lists and the visited set.
  static void Reset();
  // Clears ListA (not the visited set), probes from `a` with `id` into it; its size.
  static int32_t Loop(int32_t a, int32_t id);
  // The preview of a piece over (A, B): a list of one die or none is cleared, so what is
  // left is exactly the dice that will merge with the dropped die.
  static void LoopAB(bool single, int32_t a, int32_t id1, int32_t b, int32_t id2);

 private:
  static inline DiceProbe probe_;
};

}  // namespace Dice
