// Parameters of the water-sort game; here the current level and its table record.
#pragma once

#include <cstdint>

#include "framework/tables/TableRecords.h"

namespace WaterSort {

class GameParams {
 public:
  // The table holds keys 1 to kLevelCount; later levels replay the last thousand records.
  static constexpr int32_t kLevelCount = 3000;

  // The level being played.
  static inline int32_t CurLv = 1;

  // The record key that level `lv` plays: `lv` up to 3000, then 2000 + lv mod 1000
  // (3001 plays 2001, 3999 plays 2999, 4000 plays 2000).
  static int32_t GetLvKey(int32_t lv);
  // The record of level `lv`, or null (with a log line) when the table has none.
  static Levels* GetLvCfg(int32_t lv);
  // The record of the current level, or null.
  static Levels* GetCurLvCfg() { return GetLvCfg(CurLv); }
};

}  // namespace WaterSort
