/*
 * Follows the player's score up a loaded leaderboard page. BeginLoadScore clears the state and
 * asks for the page around the player, OnPage splits it into rivals and the player's own entry,
 * and UpdateScore moves SuperIndex towards the top as rivals are passed. At -1 nobody on the page
 * is left to chase, and Refash may load the page above. Page requests go through Request, which
 * lets only the newest answer in.
 */
#include "services/leaderboard/PhbRealTime.h"

#include <algorithm>

#include "framework/bus/Msg.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace {

float Now() {
  auto* p = engine::Player::Current();
  return p ? static_cast<float>(p->FrameTime()) : 0.0f;
}

// The account's numbering: start 1 is around the player, span 0 is all time.
constexpr int32_t kAroundPlayer = 1;
constexpr int32_t kAllTime = 0;

}  // namespace

PhbRealTime::PhbRealTime() {
  LoadScore = [this](const devices::ScorePage& page) { OnPage(page); };
}

ScoresCallback PhbRealTime::Request() {
  // Each request takes a new number: when request 2 is out, a late page for request 1 sees 1 != 2
  // and is ignored.
  uint64_t id = ++request_;
  return [this, id](const devices::ScorePage& page) {
    if (id != request_) {
      engine::log::Info("leaderboard page for an earlier request ignored");
      return;
    }
    if (LoadScore) LoadScore(page);
  };
}

void PhbRealTime::BeginLoadScore(const std::string& url) {
  // Cleared before the account test, so a failed start leaves no entries of the previous board.
  // Time is kept, so the pause between tips runs on across boards.
  Scores.clear();
  myScore.reset();
  leaderboard.reset();
  SuperIndex = -1;
  myCurScore = 0;
  SuperScore_Class = 0;
  URL = url;
  auto* account = UserSDK::Current();
  if (!account) {
    engine::log::Warn("no game-service account; the rank chase of {} stays empty", url);
    return;
  }
  account->LoadScores(url, kAroundPlayer, kAllTime, Request());
}

void PhbRealTime::OnPage(const devices::ScorePage& page) {
  if (!page.ok) {
    engine::log::Info("leaderboard {}: no page came back; the chase stays as it was", URL);
    return;
  }
  leaderboard = page;
  // The player's own entry is not someone to chase: it is kept apart.
  Scores.clear();
  // The separately delivered entry comes first; an entry marked as the player on the page replaces
  // it.
  myScore = page.player;
  for (const auto& e : page.entries) {
    if (e.isPlayer) {
      myScore = e;
    } else {
      Scores.push_back(e);
    }
  }
  if (Scores.empty()) engine::log::Warn("leaderboard {}: the page has no entries", URL);
  if (!myScore) engine::log::Info("leaderboard {}: the page has no entry of the player", URL);
  // Chases from the better of the current and the stored score. With rivals 500, 300, 100 and v =
  // 200 the scan from the bottom stops at 300, index 1. If all are below v, SuperIndex keeps its
  // value.
  int64_t v = myScore ? std::max<int64_t>(myCurScore, myScore->score) : myCurScore;
  for (int32_t i = static_cast<int32_t>(Scores.size()) - 1; i >= 0; --i) {
    if (Scores[static_cast<size_t>(i)].score >= v) {
      SuperIndex = i;
      break;
    }
  }
}

void PhbRealTime::UpdateScore(int32_t score) {
  // Stored even before a page is there, because OnPage uses it to pick the first rival.
  myCurScore = score;
  if (SuperIndex < 0) return;
  int32_t i = 0;
  int32_t count = static_cast<int32_t>(Scores.size());
  // Walks down from the best rival to the first one below the score. With 500, 300, 100 and index
  // 1, a score of 350 stops at i = 1, so SuperIndex becomes 0 and the tip names the rank of the
  // 300 entry. A score of 600 stops at i = 0 and leaves -1.
  while (i < count && Scores[static_cast<size_t>(i)].score >= score) {
    if (Scores[static_cast<size_t>(i)].score > score) SuperScore_Class = Scores[static_cast<size_t>(i)].score;
    ++i;
    if (i > SuperIndex) return;  // nothing overtaken
  }
  if (i >= count) return;
  SuperIndex = i - 1;
  float now = Now();
  // SuperIndex has moved already, so a tip held back by the interval is not sent later.
  if (now - Time > kTipInterval) {
    Time = now;
    Msg::Send(MsgID::ShowScoreTip, static_cast<int32_t>(Scores[static_cast<size_t>(i)].rank));
  }
}

// Everything on the page is passed: fetch the better page above it.
void PhbRealTime::Refash() {
  if (SuperIndex != -1 || !leaderboard) return;
  // A player without a stored score (the water game never reports one) can
  // still climb while the page is not the top one.
  bool above = myScore ? myScore->rank != 1 : (!Scores.empty() && Scores.front().rank > 1);
  // An empty token means there is no page above to ask for.
  if (!above || leaderboard->prevToken.empty()) return;
  if (auto* account = UserSDK::Current()) account->LoadMore(leaderboard->prevToken, kBetterPageRows, Request());
}

int64_t PhbRealTime::GetMyRank() {
  return myScore ? myScore->rank : 0;
}

int64_t PhbRealTime::GetPreScore() {
  return Valid(SuperIndex) ? Scores[static_cast<size_t>(SuperIndex)].score : 0;
}

int64_t PhbRealTime::GetRank() {
  // The player stands right behind the chased entry: a rival at rank 12 gives 13.
  if (Valid(SuperIndex)) return Scores[static_cast<size_t>(SuperIndex)].rank + 1;
  return myScore ? myScore->rank : 0;
}
