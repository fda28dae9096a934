/*
 * Finds the dice a dragged piece would merge with, by flooding outward from its cells through dice
 * of equal value.
 */
#include "games/dice/model/DiceCheck.h"

#include "games/dice/model/DiceDataMgr.h"

namespace Dice {

void DiceProbe::CheckAll(int32_t id, int32_t key, std::vector<int32_t>& list) {
  // Depth first, neighbours in the order up, down, left, right; the desk is tiny.
  auto walk = [&](auto&& self, int32_t at) -> void {
    for (int32_t n : Neighbours(at)) {
      if (n < 0 || visited_[Slot(n)]) continue;
      const Die* d = DiceDataMgr::Datas.Find(n);
      if (!d || d->ID != id) continue;
      visited_[Slot(n)] = true;
      list.push_back(n);
      self(self, n);
    }
  };
  // The start cell is not marked as visited, so it stays out of the list only while it holds no
  // die of value `id`.
  walk(walk, key);
}

void DiceCheck::Reset() {
  ListA.clear();
  ListB.clear();
  probe_.Reset();
}

int32_t DiceCheck::Loop(int32_t a, int32_t id) {
  ListA.clear();
  probe_.CheckAll(id, a, ListA);
  return static_cast<int32_t>(ListA.size());
}

void DiceCheck::LoopAB(bool single, int32_t a, int32_t id1, int32_t b, int32_t id2) {
  Reset();
  probe_.CheckAll(id1, a, ListA);
  if (!single) probe_.CheckAll(id2, b, ListB);
  // One equal neighbour makes only two with the dropped die, so the list is cleared; two
  // neighbours make three and stay.
  if (ListA.size() <= 1) ListA.clear();
  if (ListB.size() <= 1) ListB.clear();
}

}  // namespace Dice
