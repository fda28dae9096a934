// The play-games stand-in: sign-in (answered after a short delay, refused when
// the program runs --offline), achievements and leaderboard scores kept in the
// store, and leaderboard pages seeded with plausible players around this one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace devices {

struct LeaderboardEntry {
  std::string playerId;
  std::string name;
  int64_t score = 0;
  int64_t rank = 0;  // 1 = best
  bool isPlayer = false;
};

struct ScorePage {
  bool ok = false;
  std::vector<LeaderboardEntry> entries;  // best first
  std::string nextToken;                  // empty on the last page
  int64_t playerRank = 0;                 // 0 when the player has no score
  std::string prevToken;                  // the better page before this one; empty on the first page
  std::optional<LeaderboardEntry> player;  // the player's own entry, on every page, when they have a score
};

class PlayGames {
 public:
  enum class Start { Top, PlayerCentered };

  static PlayGames& Get();

  void Activate();
  bool SignedIn() const { return signedIn_; }
  // The answer arrives from Update, `signInDelayMs` of frame time later.
  void SignIn(bool interactive, std::function<void(bool)> done);
  void SignOut() { signedIn_ = false; }
  // Delivers due answers; the account component calls it every frame.
  void Update();

  void SetAchievement(const std::string& id, int32_t progress);
  void SetAchievementStep(const std::string& id, int32_t steps);
  int32_t Achievement(const std::string& id) const;

  // Keeps the best score reported to a leaderboard.
  void ReportScore(const std::string& leaderboard, int64_t score);
  int64_t BestScore(const std::string& leaderboard) const;

  // A page of `count` entries from the top or around the player (a player
  // without a score is placed below everyone, so the page is the last one).
  ScorePage LoadScores(const std::string& leaderboard, Start start, int32_t count) const;
  // Continues from a page token: the next (worse) page, or with a prevToken the
  // `count` entries just above that page.
  ScorePage LoadMore(const std::string& token, int32_t count) const;

  std::string PlayerName() const;
  std::string PlayerId() const { return "local-player"; }
  void ShowAchievements() const;
  void ShowLeaderboard() const;

  int64_t signInDelayMs = 300;
  int32_t signInCalls = 0;
  void Reset();

 private:
  struct Pending {
    int64_t dueMs;
    std::function<void(bool)> done;
  };
  std::vector<LeaderboardEntry> Board(const std::string& leaderboard) const;
  // The page from `firstRank`: empty and not ok while offline.
  ScorePage Page(const std::string& leaderboard, int64_t firstRank, int32_t count) const;
  // The same page of a board already built (the caller checked that the service is reachable).
  ScorePage Page(const std::string& leaderboard, const std::vector<LeaderboardEntry>& board, int64_t firstRank,
                 int32_t count) const;

  bool active_ = false;
  bool signedIn_ = false;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;  // reused by Update
};

}  // namespace devices
