/*
 * Keeps the free tool uses and the period bests in PlayerPrefsMgr. The tool counters are read from
 * the store on each call, while SuduLog holds its four bests in memory and writes a key only when
 * that best rises.
 */
#include "games/blockpuzzle/ElsParams.h"

#include <algorithm>

#include "framework/app/TimeUtils.h"
#include "framework/store/PlayerPrefsMgr.h"

namespace Els {

// With nothing stored there is 1 free use, and a negative stored value reads as 0.
int32_t ElsParams::FreeSwitchNum() { return std::max(0, PlayerPrefsMgr::GetInt(kFreeSwitchKey, 1)); }
int32_t ElsParams::FreeRotateNum() { return std::max(0, PlayerPrefsMgr::GetInt(kFreeRotateKey, 3)); }

void ElsParams::UseFreeSwitch() { PlayerPrefsMgr::SetInt(kFreeSwitchKey, std::max(0, FreeSwitchNum() - 1)); }
void ElsParams::UseFreeRotate() { PlayerPrefsMgr::SetInt(kFreeRotateKey, std::max(0, FreeRotateNum() - 1)); }

void SuduLog::Load() {
  const engine::LocalDate d = TimeUtils::Today();
  loadedDay_ = TimeUtils::DayKeyOf(d);
  _year = PlayerPrefsMgr::GetInt(YearKey(d.year), 0);
  month = PlayerPrefsMgr::GetInt(MonthKey(TimeUtils::MonthKeyOf(d)), 0);
  week = PlayerPrefsMgr::GetInt(WeekKey(TimeUtils::WeekKeyOf(d)), 0);
  day = PlayerPrefsMgr::GetInt(DayKey(TimeUtils::DayKeyOf(d)), 0);
}

void SuduLog::Raise(int32_t score) {
  const engine::LocalDate d = TimeUtils::Today();
  // Without this reload yesterday's best would block a lower first score of today: after 500
  // yesterday, a 300 today must be compared with today's stored value.
  if (TimeUtils::DayKeyOf(d) != loadedDay_) Load();
  auto raise = [score](int32_t& best, const std::string& key) {
    if (score <= best) return;
    best = score;
    PlayerPrefsMgr::SetInt(key, best);
  };
  raise(_year, YearKey(d.year));
  raise(month, MonthKey(TimeUtils::MonthKeyOf(d)));
  raise(week, WeekKey(TimeUtils::WeekKeyOf(d)));
  raise(day, DayKey(TimeUtils::DayKeyOf(d)));
}

}  // namespace Els
