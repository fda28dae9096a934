// Parameters of the water-sort game: the current level and its table record, the reward
// progress, the free tools and their prices, and the theme state as the game sees it. The
// counters that matter across launches are stored whenever they change.
#pragma once

#include <cstdint>
#include <string>

#include "framework/tables/TableRecords.h"
#include "platform/engine/Vector2.h"
#include "framework/themes/ThemeData.h"

namespace WaterSort {

class GameParams {
 public:
  // The table holds keys 1 to kLevelCount; later levels replay the last thousand records.
  static constexpr int32_t kLevelCount = 3000;
  // A stored level above this is damaged (nobody plays a million levels); it also keeps the
  // level counter far from overflowing.
  static constexpr int32_t kMaxLv = 1000000;

  static inline const std::string kCurLvKey = "WaterSort._CurLv";
  static inline const std::string kRewardLvKey = "WaterSort._RewardLv";
  static inline const std::string kBackKey = "WaterSort.BackKey";
  static inline const std::string kAddKey = "WaterSort.AddKey";
  static inline const std::string kBgLightKey = "BgLight";

  // The level being played.
  static inline int32_t CurLv = 1;
  static constexpr int32_t RewardMaxLv = 15;  // completed levels per reward chest
  static inline int32_t RewardLv = 0;         // progress towards the next chest
  static inline int32_t FreeBackNum = 5;
  static inline int32_t FreeAddNum = 3;
  static constexpr int32_t BackCoin = 75;      // one undo when no free one is left
  static constexpr int32_t LookAdsCoin = 150;  // a video in the theme purchase window
  static constexpr int32_t LvReward = 100;     // coins of a reward chest
  static inline int32_t WaterRestartNum = 0;   // restarts of the current level
  static inline int32_t LeijiLv = 0;           // levels completed in this launch
  static inline int32_t LightBgIndex = 0;      // the light switch, 0 off, 1 on
  static inline float ScaleSize = 1;           // the bottle scale of the playfield's layout

  // The record key that level `lv` plays: `lv` up to 3000, then 2000 + lv mod 1000
  // (3001 plays 2001, 3999 plays 2999, 4000 plays 2000).
  static int32_t GetLvKey(int32_t lv);
  // The record of level `lv`, or null (with a log line) when the table has none.
  static Levels* GetLvCfg(int32_t lv);
  // The record of the current level, or null.
  static Levels* GetCurLvCfg() { return GetLvCfg(CurLv); }

  // Reads the stored counters (values out of range are logged and clamped), then the themes.
  static void Init();
  // Undos the player can still make: the free ones plus what the coins pay for.
  static int32_t BackNum();
  static int32_t AddNum() { return FreeAddNum; }
  static void UseBack();
  static void UseAdd();
  // One more free extra bottle in memory only (a watched video; the next UseAdd stores it).
  static void AddAddNum() { ++FreeAddNum; }
  // Free extra bottles of the daily gift, stored.
  static void AddDefineNum(int32_t n);
  // The current level is complete: the next one is stored and reported.
  static void UpdateLv();
  static void UpReward();
  static void GetReward();

  // The theme state.
  static engine::Vector2 BottleSize() { return BottleThemeData::BottleSize(); }
  static engine::Vector2 RealBottleSize() { return BottleThemeData::RealSize; }
  static void SetRealBottleSize(engine::Vector2 size) { BottleThemeData::RealSize = size; }
  static engine::Vector2 OffSet() { return BottleThemeData::OffSet; }
  static void SetOffSet(engine::Vector2 off) { BottleThemeData::OffSet = off; }
  static int32_t SelectBottleType() { return BottleThemeData::SelectBottleType; }
  static const StatusMap& BottleStatus() { return BottleThemeData::BottleStatus; }
  static const StatusMap& BgStatus() { return BgThemeData::BgStatus; }
  // The background picture and its package: the light one while the switch is on.
  static std::string BgThemeStr() { return LightBgIndex == 1 ? "s_bj_wansh" : BgThemeData::BgThemeStr(); }
  // The bottles use their light variant on the light backgrounds.
  static bool BgLight() { return BgThemeData::SelectBgType == 1 || LightBgIndex == 1; }
  static void SetBottleStatus(int32_t i) { BottleThemeData::SetBottleStatus(i); }
  static void SetBgStatus(int32_t i) { BgThemeData::SetBgStatus(i); }
  // Bottle size and spacing for the selected style and the current level.
  static void Reset() { BottleThemeData::Reset(CurLv); }
};

}  // namespace WaterSort
