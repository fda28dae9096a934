#include "games/watersort/model/GameParams.h"

#include "framework/tables/TableManagers.h"
#include "platform/engine/Log.h"

namespace WaterSort {

int32_t GameParams::GetLvKey(int32_t lv) { return lv <= kLevelCount ? lv : lv % 1000 + 2000; }

Levels* GameParams::GetLvCfg(int32_t lv) {
  const int32_t key = GetLvKey(lv);
  Levels* record = LevelsManager::GetSingleData(key);
  if (!record) engine::log::Error("levels/lvdata: no record {} for level {}", key, lv);
  return record;
}

}  // namespace WaterSort
