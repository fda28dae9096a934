// The real-time rank chase: while a game is played, the page of the all-time
// leaderboard around the player tells which entry was just passed and which
// one is next, so windows can show the rank and the score to beat.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/PlayGames.h"
#include "framework/bridge/UserSDK.h"

class BasePhbRealTime {
 public:
  virtual ~BasePhbRealTime() = default;
  virtual void BeginLoadScore(const std::string& url) {}
  virtual void UpdateScore(int32_t score) {}
  virtual void Refash() {}
  virtual int64_t GetMyRank() { return 0; }
  virtual int64_t GetPreScore() { return 0; }
  virtual int64_t GetRank() { return 0; }
};

class PhbRealTime final : public BasePhbRealTime {
 public:
  static constexpr float kTipInterval = 20;  // seconds of game time between two rank tips
  static constexpr int32_t kBetterPageRows = 25;

  PhbRealTime();

  std::vector<devices::LeaderboardEntry> Scores;  // the loaded page without the player, best rank first
  std::optional<devices::LeaderboardEntry> myScore;
  int32_t SuperIndex = -1;  // the entry being chased: the lowest-ranked one at least the player's score
  int32_t myCurScore = 0;
  std::optional<devices::ScorePage> leaderboard;
  static inline int64_t SuperScore_Class = 0;
  ScoresCallback LoadScore;  // the page-loaded handler
  std::string URL;
  float Time = -1000;  // game time of the last tip; far back, so the first pass tips

  void BeginLoadScore(const std::string& url) override;
  void UpdateScore(int32_t score) override;
  void Refash() override;
  int64_t GetMyRank() override;
  int64_t GetPreScore() override;
  int64_t GetRank() override;

 private:
  void OnPage(const devices::ScorePage& page);
  bool Valid(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(Scores.size()); }
  // Hands a page to LoadScore only if it answers the latest request.
  ScoresCallback Request();

  uint64_t request_ = 0;
};
