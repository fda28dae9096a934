// The game data of Dice Master: the score and the best score, revives, the shuffle counters
// and the marks handed out in this game (all stored), and what lives only in memory: the
// collection bar, free tool picks, the run's games below the best, and the input gate.
#pragma once

#include <cstdint>
#include <string>

#include "games/dice/model/DiceTypes.h"

namespace Dice {

class GlobalData {
 public:
  static constexpr const char* kScoreKey = "_DiceScore";
  static constexpr const char* kMaxScoreKey = "_MaxScore";
  static constexpr const char* kFreeReviveKey = "_FreeRevive";
  static constexpr const char* kShuffleCountKey = "_DiceShuffleCount";
  static constexpr const char* kShuffleBuyKey = "_ShuffleBuy";
  static constexpr const char* kHasStarKey = "_HasStar";
  static constexpr const char* kHasChestKey = "_HasChest";
  static constexpr const char* kHasLucyKey = "_HasLucy";
  static constexpr const char* kHasSpRevKey = "_HasSpRev";
  static constexpr const char* kStarsKey = "_Stars";
  static constexpr const char* kLuckysKey = "_Luckys";
  static constexpr const char* kChestsKey = "_Chests";
  static constexpr const char* kSpReviveKey = "_SpRevive";

  static constexpr int32_t MaxRev = 3;       // revives per game
  static constexpr int32_t kShuffles = 5;     // shuffles a new game starts with
  static constexpr int32_t kFreeRockets = 100;
  static constexpr int32_t kCollectFull = 100;  // collected dice that earn a tool

  // The leaderboard of Dice Master (a build setting, given by the controller).
  static inline std::string LeaderboardId;

  // In memory.
  static inline int32_t CollectScore = 0;  // dice collected toward a tool
  static inline int32_t FreeRocket = kFreeRockets;  // tool picks without a video
  static inline int32_t FailIndex = 0;    // games of this run that ended below the best
  static inline bool Start_ = false;       // a game is running
  static inline bool IsMerge = false;     // never set
  static inline GAME_STATUS GameStatus = GAME_STATUS::NONE;

  // Reads the stored values; values out of range are clamped with one log line each.
  static void Load();

  static int32_t Score() { return score_; }
  // Stores the score; a new best is stored and reported; the display refreshes.
  static void SetScore(int32_t score);
  static int32_t HigthScore() { return best_; }
  static int32_t Life() { return life_; }
  static void SetLife(int32_t life);
  static int32_t ShuffleCount() { return shuffleCount_; }
  static void SetShuffleCount(int32_t n);
  static int32_t ShuffleBuy() { return shuffleBuy_; }
  static void SetShuffleBuy(int32_t n);
  // The marks handed out in this game (STAR, CHEST, LUCKY, REVIVE).
  static bool HasMark(SUPER_DICE mark);
  static void SetHasMark(SUPER_DICE mark, bool on);

  static void ScoreAdd(int32_t score);
  static void CollectAdd(int32_t n) { CollectScore += n; }

  // Blocks input for `seconds` of the clock.
  static void HoldOn(double seconds);
  static bool IsTween();
  static bool CanTouch() { return !IsTween() && !IsMerge && Start_; }

  // The stored part of a new game (the counters "_Stars" ... are only ever reset).
  static void ResetGame();
  // Everything back to an application's start (tests).
  static void ResetAll();

 private:
  static inline int32_t score_ = 0;
  static inline int32_t best_ = 0;
  static inline int32_t life_ = MaxRev;
  static inline int32_t shuffleCount_ = kShuffles;
  static inline int32_t shuffleBuy_ = 0;
  static inline bool hasStar_ = false, hasChest_ = false, hasLucy_ = false, hasSpRev_ = false;
  static inline double holdUntil_ = -1;
};

}  // namespace Dice
