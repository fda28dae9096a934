// Block Merge's score, best, today's best, merge log and tool counters with their stored keys,
// and the game's thresholds in memory (largest value, doubling offer, paid start choices).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/bignum/BigData.h"

namespace LaunchDrop2048 {

class Launch2048Params {
 public:
  // In memory only: the smallest value the doubling offer is made for, the largest value of this
  // game (at least 256; it drives the generator), and the reference of the paid start choices.
  static inline BigData DoubleScore{256};
  static inline BigData FirstScore{256};
  static inline BigData PerMaxScore{2048};

  static constexpr const char* kScoreKey = "Launch2048_Score";
  static constexpr const char* kMaxScoreKey = "Launch2048_MaxScore";
  static constexpr const char* kLastOverKey = "Launch_LastOver";
  static constexpr const char* kUseSwitchKey = "_UseSwitchCount";
  static constexpr const char* kUseBomKey = "_UseBomCount";
  static constexpr const char* kSwitchKey = "_SwitchCount";
  static constexpr const char* kBomKey = "_BomCount";
  static constexpr const char* kBackKey = "_BackCount";
  static constexpr const char* kContinueKey = "_ContinueCount";
  static constexpr const char* kToDayKey = "ToDay_DROP2048_MAX_X2";
  static constexpr const char* kLogKey = "Launch2048_LOG";
  static constexpr const char* kBeginKey = "LaunchBegin";

  static constexpr int32_t kBackPrice = 50;
  static constexpr int32_t kBomPrice = 100;
  static constexpr int32_t kSwitchPrice = 150;

  // Reads every stored value; a value that is not what it should be logs once and reads as its default.
  explicit Launch2048Params(std::string leaderboardId = {});

  // Merge log: value -> how many merges produced it, ordered by value.
  std::map<BigData, int32_t> LogBox;
  BigData ToDayMaxScore;
  int32_t BomCount = 0;
  int32_t SwitchCount = 0;
  int32_t BackCount = 0;
  BigData MaxScore;
  BigData PerScore;
  int32_t ContinueCount = 0;
  int32_t UseBomCount = 0;
  int32_t UseSwitchCount = 0;

  const BigData& Score() const { return score_; }
  // Stores the score and raises the best (reported to the leaderboard) and today's best.
  void SetScore(const BigData& v);
  // A merge made v: the score rises by v (refused, with a log line, past the largest value) and
  // the merge log counts it.
  void AddScore(const BigData& v);

  int32_t LastOver() const { return over_; }
  void SetLastOver(int32_t v);

  int32_t BOM_COIN() const { return UseBomCount == 0 ? 0 : kBomPrice; }
  int32_t SWITCH_COIN() const { return UseSwitchCount == 0 ? 0 : kSwitchPrice; }
  int32_t BACK_COIN() const { return kBackPrice; }

  void CountBom();
  void CountSwitch();
  void CountBack();
  // The continue decision's counter, stored; answers the new count.
  int32_t AddContinue();

  // The largest value of the merge log, 0 when it is empty.
  BigData MaxLogBox() const;

  // A new game: score 0, counters of this game 0, thresholds back to their starts.
  void Reset();

  // The text stored for today's best: the score, ":" and the date key of today.
  static std::string TodayText(const BigData& score, int32_t dayKey);

 private:
  void SaveLog() const;
  std::string leaderboardId_;
  BigData score_;
  int32_t over_ = 0;
};

}  // namespace LaunchDrop2048
