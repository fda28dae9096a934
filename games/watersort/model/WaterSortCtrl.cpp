#include "games/watersort/model/WaterSortCtrl.h"

#include "framework/pools/PoolsMgr.h"

namespace WaterSort {

WaterSortCtrl::WaterSortCtrl() : Group(BottleGroup::Get()) {}

bool WaterSortCtrl::SetData(int32_t curLv) { return Group->SetData(curLv); }

void WaterSortCtrl::SetData(std::span<const SlotColors> defines) {
  StepGroup.push_back(Group->Copy());
  Group->SetData(defines);
}

int32_t WaterSortCtrl::Pour(int32_t from, int32_t to) {
  if (!Group->JudgePour(from, to).legal) return 0;
  StepGroup.push_back(Group->Copy());
  return Group->Pour(from, to);
}

bool WaterSortCtrl::Back() {
  if (StepGroup.empty()) return false;
  BottleGroup* before = StepGroup.back();
  StepGroup.pop_back();
  // A snapshot from before the extra bottle was added lacks it, yet the bottle stays on screen:
  // it comes back empty (nothing had been poured into it then), so the board is what the player
  // sees and the one extra bottle of the level stays used.
  while (before->Count() < Group->Count()) before->Bottles.push_back(Bottle::Get());
  PoolsMgr::Reset(Group);
  Group = before;
  return true;
}

void WaterSortCtrl::Reset() {
  while (!StepGroup.empty()) {
    PoolsMgr::Reset(StepGroup.back());
    StepGroup.pop_back();
  }
}

}  // namespace WaterSort
