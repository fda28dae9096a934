// The settings of Block Puzzle and its stored counters: the free tool uses, the score and
// best score, and the best score of each day, week, month and year.
#pragma once

#include <cstdint>
#include <string>

namespace Els {

class ElsParams {
 public:
  static constexpr int32_t Dis = 68;  // cell pitch
  static constexpr int32_t PushDCoin = 5;
  static constexpr int32_t ELSSwitchCoin = 150;
  static constexpr int32_t ELSRotateCoin = 75;
  static constexpr const char* kScoreKey = "Els1010Score";
  static constexpr const char* kMaxScoreKey = "MaxEls1010Score";
  static constexpr const char* kBoardKey = "ZfxDic";
  static constexpr const char* kGuideKey = "ElsGuide";
  static constexpr const char* kFreeSwitchKey = "_FreeSwitchNum";
  static constexpr const char* kFreeRotateKey = "_FreeRotateNum";
  static std::string GroupKey(int32_t slot) { return "ElsGroups_" + std::to_string(slot); }

  static int32_t FreeSwitchNum();
  static int32_t FreeRotateNum();
  static void UseFreeSwitch();
  static void UseFreeRotate();
  // Free uses plus what the coins pay for.
  static int32_t SwitchNum(int32_t coins) { return FreeSwitchNum() + coins / ELSSwitchCoin; }
  static int32_t RotateNum(int32_t coins) { return FreeRotateNum() + coins / ELSRotateCoin; }
};

// `SuduLog`: the best score of the current day, week, month and year. Each period's best rises
// whenever a score passes it, whatever the all-time best is.
class SuduLog {
 public:
  // Reads the four bests of today's periods.
  void Load();
  // Raises every period's best that `score` passes and writes the raised keys.
  void Raise(int32_t score);

  static std::string YearKey(int32_t year) { return "SuduLog Year" + std::to_string(year); }
  static std::string MonthKey(int32_t monthKey) { return "SuduLog Month" + std::to_string(monthKey); }
  static std::string WeekKey(int32_t weekKey) { return "SuduLog Week" + std::to_string(weekKey); }
  static std::string DayKey(int32_t dayKey) { return "SuduLog Day" + std::to_string(dayKey); }

  int32_t _year = 0;
  int32_t month = 0;
  int32_t week = 0;
  int32_t day = 0;

 private:
  // The period keys of the day the bests were read for; a new day reads them again.
  int32_t loadedDay_ = -1;
};

}  // namespace Els
