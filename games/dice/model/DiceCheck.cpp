#include "games/dice/model/DiceCheck.h"

#include "games/dice/model/DiceDataMgr.h"

namespace Dice {

void DiceProbe::CheckAll(int32_t id, int32_t key, std::vector<int32_t>& list) {
  // Depth first, neighbours in the order up, down, left, right; the desk is tiny.
  auto walk = [&](auto&& self, int32_t at) -> void {
    for (int32_t n : Neighbours(at)) {
      if (n < 0 || visited_[Slot(n)]) continue;
      const Die* d = DiceDataMgr::_Datas.Find(n);
      if (!d || d->ID != id) continue;
      visited_[Slot(n)] = true;
      list.push_back(n);
      self(self, n);
    }
  };
  walk(walk, key);
}

void DiceCheck::Reset() {
  _ListA.clear();
  _ListB.clear();
  probe_.Reset();
}

int32_t DiceCheck::Loop(int32_t a, int32_t id) {
  _ListA.clear();
  probe_.CheckAll(id, a, _ListA);
  return static_cast<int32_t>(_ListA.size());
}

void DiceCheck::LoopAB(bool single, int32_t a, int32_t id1, int32_t b, int32_t id2) {
  Reset();
  probe_.CheckAll(id1, a, _ListA);
  if (!single) probe_.CheckAll(id2, b, _ListB);
  if (_ListA.size() <= 1) _ListA.clear();
  if (_ListB.size() <= 1) _ListB.clear();
}

}  // namespace Dice
