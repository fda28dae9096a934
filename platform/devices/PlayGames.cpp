/*
 * Imitates a game service on the local machine. SignIn queues an answer that Update delivers when
 * its frame time has come, and achievements and scores are stored only while signed in.
 * Leaderboards are not stored: each request computes the board from its name and the player's best
 * score, then cuts a page out of it. Page tokens carry only a leaderboard name and a rank, so
 * LoadMore needs no memory of earlier pages.
 */
#include "platform/devices/PlayGames.h"

#include <algorithm>
#include <cmath>

#include "platform/devices/Environment.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace devices {

namespace {

constexpr int kGhosts = 600;

engine::IPrefsBackend* Store() {
  auto* p = engine::Player::Current();
  return p ? p->Prefs() : nullptr;
}

// Numbers are stored as text. A missing key, text that is not a number and a missing player all
// read as 0, which callers treat as nothing reached yet.
int64_t ReadInt(const std::string& key) {
  auto* s = Store();
  if (!s) return 0;
  if (auto v = s->GetString(key)) return std::strtoll(v->c_str(), nullptr, 10);
  return 0;
}

void WriteInt(const std::string& key, int64_t value) {
  auto* s = Store();
  if (!s) return;
  s->Begin();
  s->SetString(key, std::to_string(value));
  s->Commit();
}

// A small deterministic hash, so a leaderboard looks the same on every run.
uint64_t Mix(uint64_t x) {
  // Unsigned arithmetic wraps by definition, so the result is the same everywhere. The shifts and
  // multiplications scatter neighbouring inputs, which matters because Board passes seed + 0, seed
  // + 1 and so on.
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

uint64_t HashText(const std::string& s) {
  uint64_t h = 1469598103934665603ULL;
  // Bytes are taken as unsigned so that those above 127 give the same hash whether or not char is
  // signed.
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
  return h;
}

constexpr const char* kNames[] = {"Mia", "Leo", "Ava", "Noah", "Zoe", "Kai", "Ivy", "Omar", "Lina", "Yuki", "Sara", "Tom",
                                  "Nina", "Ali", "Emma", "Hugo", "Aya", "Ben", "Lea", "Max", "Rin", "Dana", "Ezra", "Mei"};

}  // namespace

PlayGames& PlayGames::Get() {
  static PlayGames pg;
  return pg;
}

void PlayGames::Reset() { *this = PlayGames(); }

void PlayGames::Activate() { active_ = true; }

// Only queues the request; `interactive` changes nothing but the log line. Whether it succeeds is
// decided in Update, so going offline during the delay makes it fail.
void PlayGames::SignIn(bool interactive, std::function<void(bool)> done) {
  ++signInCalls;
  pending_.push_back({NowMs() + signInDelayMs, std::move(done)});
  engine::log::Info("game service: {} sign-in started", interactive ? "interactive" : "silent");
}

void PlayGames::Update() {
  if (pending_.empty()) return;
  int64_t now = NowMs();
  // The buffer of the last round is reused; a callback that comes back here finds it empty.
  std::vector<Pending> due;
  due.swap(due_);
  // Due entries leave pending_ before any callback runs, so a callback may call SignIn again
  // without upsetting this loop or the next.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->dueMs <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) {
    bool ok = active_ && !Environment::Get().offline;
    // A failed attempt does not sign out a player who is already signed in; SignOut and Reset do
    // that.
    signedIn_ = signedIn_ || ok;
    if (p.done) p.done(ok);
  }
  due.clear();
  // Gives the buffer back for the next round, unless a nested Update has already left one at least
  // as large.
  if (due.capacity() > due_.capacity()) due.swap(due_);
}

// Shares its key with SetAchievementStep, so the stored value is the highest reported through
// either. Lower or equal values write nothing, which spares the store a transaction.
void PlayGames::SetAchievement(const std::string& id, int32_t progress) {
  if (!signedIn_) return;
  int64_t old = ReadInt("pgs.ach." + id);
  if (progress > old) WriteInt("pgs.ach." + id, progress);
}

void PlayGames::SetAchievementStep(const std::string& id, int32_t steps) {
  if (!signedIn_) return;
  // Steps are set, not added, and never go back.
  if (steps > ReadInt("pgs.ach." + id)) WriteInt("pgs.ach." + id, steps);
}

int32_t PlayGames::Achievement(const std::string& id) const { return static_cast<int32_t>(ReadInt("pgs.ach." + id)); }

void PlayGames::ReportScore(const std::string& leaderboard, int64_t score) {
  if (!signedIn_) return;
  if (score > ReadInt("pgs.score." + leaderboard)) WriteInt("pgs.score." + leaderboard, score);
}

int64_t PlayGames::BestScore(const std::string& leaderboard) const { return ReadInt("pgs.score." + leaderboard); }

std::string PlayGames::PlayerName() const { return Settings::Get().Text("playGames.playerName", "You"); }

// Ghost players whose scores fall off from a top score well above this player's,
// so there are always some above to chase and many below.
std::vector<LeaderboardEntry> PlayGames::Board(const std::string& leaderboard) const {
  int64_t mine = BestScore(leaderboard);
  uint64_t seed = HashText(leaderboard);
  // The best ghost starts near four times the player's score, or near 500 for a score of up to
  // 125. With a best of 1000 the top is 4000 and the ghosts drop below the player after about 170
  // places.
  double top = std::max<double>(static_cast<double>(mine) * 4.0, 500.0);
  std::vector<LeaderboardEntry> board;
  board.reserve(kGhosts + 1);
  for (int i = 0; i < kGhosts; ++i) {
    uint64_t h = Mix(seed + static_cast<uint64_t>(i));
    // Each step loses 0.8 %, so the last of the 600 ghosts keeps about 0.8 % of the top.
    double fall = std::pow(0.992, i);
    // Ranges from 0.97 to just under 1. That is wider than one step of the fall, so neighbours can
    // change places and the board has to be sorted.
    double jitter = 0.97 + static_cast<double>(h % 1000) / 1000.0 * 0.03;
    LeaderboardEntry e;
    e.playerId = "ghost-" + std::to_string(h % 100000);
    e.name = std::string(kNames[h % std::size(kNames)]) + std::to_string(h % 97);
    e.score = std::max<int64_t>(1, static_cast<int64_t>(top * fall * jitter));
    board.push_back(std::move(e));
  }
  // Without a score there is no player entry. The rank of 0 is a placeholder until the ranks are
  // set after sorting.
  if (mine > 0) board.push_back({PlayerId(), PlayerName(), mine, 0, true});
  std::stable_sort(board.begin(), board.end(), [](const auto& a, const auto& b) {
    if (a.score != b.score) return a.score > b.score;
    // On equal scores the player comes before the ghosts. Ranks still run on without ties.
    return a.isPlayer && !b.isPlayer;
  });
  for (size_t i = 0; i < board.size(); ++i) board[i].rank = static_cast<int64_t>(i) + 1;
  return board;
}

ScorePage PlayGames::Page(const std::string& leaderboard, int64_t firstRank, int32_t count) const {
  if (Environment::Get().offline) return ScorePage{};
  return Page(leaderboard, Board(leaderboard), firstRank, count);
}

ScorePage PlayGames::Page(const std::string& leaderboard, const std::vector<LeaderboardEntry>& board, int64_t firstRank,
                          int32_t count) const {
  ScorePage page;
  page.ok = true;
  // Searches the whole board, so the player's entry is filled in even when it lies outside the
  // requested page.
  for (const auto& e : board) {
    if (e.isPlayer) {
      page.playerRank = e.rank;
      page.player = e;
    }
  }
  // A start below 1 moves to 1 without shortening the page: firstRank -3 with count 10 gives ranks
  // 1 to 10.
  int64_t first = std::max<int64_t>(1, firstRank);
  for (int64_t r = first; r < first + count && r <= static_cast<int64_t>(board.size()); ++r) {
    page.entries.push_back(board[static_cast<size_t>(r - 1)]);
  }
  // The token names the next rank to show. On a board "b" of 600, ranks 26 to 50 give nextToken
  // "b#51" and prevToken "b#<26"; a page reaching rank 600 gives no nextToken.
  if (first + count <= static_cast<int64_t>(board.size())) page.nextToken = leaderboard + "#" + std::to_string(first + count);
  if (first > 1) page.prevToken = leaderboard + "#<" + std::to_string(first);
  return page;
}

ScorePage PlayGames::LoadScores(const std::string& leaderboard, Start start, int32_t count) const {
  if (start == Start::Top) return Page(leaderboard, 1, count);
  if (Environment::Get().offline) return ScorePage{};
  auto board = Board(leaderboard);
  auto me = std::find_if(board.begin(), board.end(), [](const LeaderboardEntry& e) { return e.isPlayer; });
  // Without a score the player ranks below everyone: the last page.
  int64_t first = me == board.end() ? static_cast<int64_t>(board.size()) - count + 1 : me->rank - count / 2;
  // For rank 170 and count 10 the page starts at 165 and ends at 174. With no score, 600 entries
  // and count 25 it starts at 576. Page raises a start below 1.
  return Page(leaderboard, board, first, count);
}

ScorePage PlayGames::LoadMore(const std::string& token, int32_t count) const {
  // Searches from the end, so a leaderboard name that itself contains '#' is still split
  // correctly.
  auto hash = token.rfind('#');
  if (hash == std::string::npos || count <= 0) return ScorePage{};
  bool better = token.compare(hash + 1, 1, "<") == 0;
  int64_t first = std::strtoll(token.c_str() + hash + (better ? 2 : 1), nullptr, 10);
  // Also catches a token with no number after the mark, since strtoll then gives 0.
  if (first <= 0) return ScorePage{};
  if (!better) return Page(token.substr(0, hash), first, count);
  // The entries just above the page that starts at `first`.
  int64_t start = std::max<int64_t>(1, first - count);
  if (start >= first) return ScorePage{};
  // The count shrinks near the top so the page stops just before `first`: "b#<11" with count 25
  // gives ranks 1 to 10, not 1 to 25. The board is computed anew, so a best score raised between
  // two pages can shift the ranks.
  return Page(token.substr(0, hash), start, static_cast<int32_t>(first - start));
}

void PlayGames::ShowAchievements() const { engine::log::Info("game service: achievements screen asked for"); }
void PlayGames::ShowLeaderboard() const { engine::log::Info("game service: leaderboard screen asked for"); }

}  // namespace devices
