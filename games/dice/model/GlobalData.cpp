/*
 * Holds the game's counters in memory and mirrors the stored ones to the preferences. Load fills
 * memory once from the store, the getters then read memory alone, and each setter bounds its value
 * and writes it through. Score changes also send messages, and HoldOn and IsTween form a time gate
 * that CanTouch consults.
 */
#include "games/dice/model/GlobalData.h"

#include <algorithm>
#include <limits>

#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/dice/model/DiceDataMgr.h"
#include "platform/engine/Log.h"

namespace Dice {

namespace {

// A stored value inside [lo, hi], or the nearest bound with a log line.
int32_t Clamped(const char* key, int32_t def, int32_t lo, int32_t hi) {
  int32_t v = PlayerPrefsMgr::GetInt(key, def);
  int32_t c = std::clamp(v, lo, hi);
  if (c != v) {
    engine::log::Warn("dice: stored {} = {} is out of range {}..{}; using {}", key, v, lo, hi, c);
    // The corrected value is written back, so the next load does not warn about it again.
    PlayerPrefsMgr::SetInt(key, c);
  }
  return c;
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

}  // namespace

void GlobalData::Load() {
  score_ = Clamped(kScoreKey, 0, 0, kMax);
  best_ = Clamped(kMaxScoreKey, 0, 0, kMax);
  if (best_ < score_) {
    // The best is raised whenever the score passes it, so a lower one is damaged.
    engine::log::Warn("dice: stored best score {} is below the game's score {}; using {}", best_, score_, score_);
    best_ = score_;
    PlayerPrefsMgr::SetInt(kMaxScoreKey, best_);
  }
  // A missing key gives a full set of revives, as in a new game.
  life_ = Clamped(kFreeReviveKey, MaxRev, 0, MaxRev);
  shuffleCount_ = Clamped(kShuffleCountKey, kShuffles, 0, kShuffles);
  shuffleBuy_ = Clamped(kShuffleBuyKey, 0, 0, kMax);
  hasStar_ = Clamped(kHasStarKey, 0, 0, 1) == 1;
  hasChest_ = Clamped(kHasChestKey, 0, 0, 1) == 1;
  hasLucy_ = Clamped(kHasLucyKey, 0, 0, 1) == 1;
  hasSpRev_ = Clamped(kHasSpRevKey, 0, 0, 1) == 1;
}

// The refresh goes out last, when score and best are both updated, and it is sent even if the
// score did not change. The report is sent only when the best rises.
void GlobalData::SetScore(int32_t score) {
  score_ = std::max(0, score);
  PlayerPrefsMgr::SetInt(kScoreKey, score_);
  if (score_ > best_) {
    best_ = score_;
    PlayerPrefsMgr::SetInt(kMaxScoreKey, best_);
    Msg::Send(MsgID::ReportScore, std::string_view(LeaderboardId), static_cast<int64_t>(best_));
  }
  Msg::Send(MsgID::DiceRefreshScore);
}

void GlobalData::ScoreAdd(int32_t score) {
  // Summed in 64 bits, since adding to a score near the int32 maximum would overflow; the result
  // stops at that maximum instead.
  int64_t sum = static_cast<int64_t>(score_) + score;
  SetScore(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kMax)));
}

void GlobalData::SetLife(int32_t life) {
  life_ = std::clamp(life, 0, MaxRev);
  PlayerPrefsMgr::SetInt(kFreeReviveKey, life_);
}

void GlobalData::SetShuffleCount(int32_t n) {
  // Only the lower bound is kept here, whereas Load cuts a stored count above kShuffles back to
  // it.
  shuffleCount_ = std::max(0, n);
  PlayerPrefsMgr::SetInt(kShuffleCountKey, shuffleCount_);
}

void GlobalData::SetShuffleBuy(int32_t n) {
  shuffleBuy_ = std::max(0, n);
  PlayerPrefsMgr::SetInt(kShuffleBuyKey, shuffleBuy_);
}

bool GlobalData::HasMark(SUPER_DICE mark) {
  switch (mark) {
    case SUPER_DICE::STAR: return hasStar_;
    case SUPER_DICE::CHEST: return hasChest_;
    case SUPER_DICE::LUCKY: return hasLucy_;
    case SUPER_DICE::REVIVE: return hasSpRev_;
    // Kinds that are not tracked read as not handed out, and SetHasMark ignores them.
    default: return false;
  }
}

void GlobalData::SetHasMark(SUPER_DICE mark, bool on) {
  switch (mark) {
    case SUPER_DICE::STAR: hasStar_ = on; PlayerPrefsMgr::SetInt(kHasStarKey, on ? 1 : 0); break;
    case SUPER_DICE::CHEST: hasChest_ = on; PlayerPrefsMgr::SetInt(kHasChestKey, on ? 1 : 0); break;
    case SUPER_DICE::LUCKY: hasLucy_ = on; PlayerPrefsMgr::SetInt(kHasLucyKey, on ? 1 : 0); break;
    case SUPER_DICE::REVIVE: hasSpRev_ = on; PlayerPrefsMgr::SetInt(kHasSpRevKey, on ? 1 : 0); break;
    default: break;
  }
}

// A hold can only be extended: at second 10, HoldOn(2) blocks until 12, and a following
// HoldOn(0.5) does not shorten that.
void GlobalData::HoldOn(double seconds) { holdUntil_ = std::max(holdUntil_, DiceDataMgr::Now() + seconds); }

bool GlobalData::IsTween() { return DiceDataMgr::Now() < holdUntil_; }

// Goes through the setters, so the store is reset along with memory and the score display
// refreshes. The best score, FailIndex, Start_ and any running hold are kept.
void GlobalData::ResetGame() {
  SetScore(0);
  for (const char* key : {kStarsKey, kLuckysKey, kChestsKey, kSpReviveKey}) PlayerPrefsMgr::SetInt(key, 0);
  SetLife(MaxRev);
  SetShuffleCount(kShuffles);
  SetShuffleBuy(0);
  for (SUPER_DICE m : {SUPER_DICE::STAR, SUPER_DICE::CHEST, SUPER_DICE::LUCKY, SUPER_DICE::REVIVE}) SetHasMark(m, false);
  CollectScore = 0;
  FreeRocket = kFreeRockets;
  GameStatus = GAME_STATUS::NONE;
}

// Assigns the fields directly, so nothing is stored or sent and a later Load can still bring back
// the saved values.
void GlobalData::ResetAll() {
  score_ = 0;
  best_ = 0;
  life_ = MaxRev;
  shuffleCount_ = kShuffles;
  shuffleBuy_ = 0;
  hasStar_ = hasChest_ = hasLucy_ = hasSpRev_ = false;
  holdUntil_ = -1;
  CollectScore = 0;
  FreeRocket = kFreeRockets;
  FailIndex = 0;
  Start_ = false;
  IsMerge = false;
  GameStatus = GAME_STATUS::NONE;
}

}  // namespace Dice
