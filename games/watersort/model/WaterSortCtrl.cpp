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
  PoolsMgr::Reset(Group);
  Group = StepGroup.back();
  StepGroup.pop_back();
  return true;
}

void WaterSortCtrl::Reset() {
  while (!StepGroup.empty()) {
    PoolsMgr::Reset(StepGroup.back());
    StepGroup.pop_back();
  }
}

}  // namespace WaterSort
