#include <gtest/gtest.h>

#include <deque>

#include "framework/bus/Msg.h"
#include "services/bridge/UserSDK.h"
#include "services/leaderboard/PhbMrg.h"
#include "tests/services/ServicesWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

// An account whose pages the test writes; it answers at once, as the stand-in does.
class ScriptedAccount final : public UserSDK {
 public:
  // Decides the status, the login result and whether reports are kept. The two load methods do not
  // look at it, so an empty loads list proves that the caller held back.
  bool signedIn = true;
  std::deque<devices::ScorePage> pages;
  std::vector<std::string> loads;  // "scores <id> <start> <span>" / "more <token> <rows>"
  std::vector<std::pair<std::string, int64_t>> reports;
  int screens = 0;

  bool Status() override { return signedIn; }
  bool Login_Zhudong(std::function<void(bool)> cb) override { return Login(std::move(cb)); }
  bool Login_JinMo(std::function<void(bool)> cb) override { return Login(std::move(cb)); }
  void ReportScore(int64_t num, const std::string& id) override {
    if (signedIn) reports.emplace_back(id, num);
  }
  void LoadScores(const std::string& id, int32_t start, int32_t span, ScoresCallback cb) override {
    loads.push_back("scores " + id + " " + std::to_string(start) + " " + std::to_string(span));
    Answer(cb);
  }
  void LoadMore(const std::string& token, int32_t rows, ScoresCallback cb) override {
    loads.push_back("more " + token + " " + std::to_string(rows));
    Answer(cb);
  }
  void ShowingLeaderboard() override { ++screens; }

 private:
  // Both ways of logging in end here, and the callback has already run when the call returns.
  bool Login(std::function<void(bool)> cb) {
    if (cb) cb(signedIn);
    return signedIn;
  }
  void Answer(const ScoresCallback& cb) {
    // With no page queued the callback still runs, with a default page, which is how a failed load
    // is played.
    devices::ScorePage page;  // nothing came back
    if (!pages.empty()) {
      page = pages.front();
      // Taken off before the callback runs, so a load started from inside it gets the following
      // page.
      pages.pop_front();
    }
    if (cb) cb(page);
  }
};

// Entries as {score, rank}; the player's own entry, if any, as the last pair.
devices::ScorePage Page(std::vector<std::pair<int64_t, int64_t>> entries,
                        std::optional<std::pair<int64_t, int64_t>> player = {}, std::string prevToken = "better") {
  devices::ScorePage page;
  page.ok = true;
  page.prevToken = std::move(prevToken);
  if (player) entries.push_back(*player);
  // Orders by rank, best first, which puts the player's entry in its place: {300, 12} lands
  // between ranks 11 and 13.
  std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a.second < b.second; });
  for (auto [score, rank] : entries) {
    // The player is recognised by rank alone, so no other entry of a page may share that rank.
    bool mine = player && rank == player->second;
    page.entries.push_back({mine ? "me" : "p" + std::to_string(rank), "name", score, rank, mine});
  }
  // The player's entry is given twice, once among the entries and once on its own here.
  if (player) page.player = devices::LeaderboardEntry{"me", "me", player->first, player->second, true};
  return page;
}

struct PhbWorld {
  explicit PhbWorld(bool scripted = true) {
    ResetDevices(dir.Path());
    auto& s = devices::Settings::Get();
    s.Set("playGames.leaderboards",
          nlohmann::json::object(
              {{"water", "lb.water"}, {"dice", "lb.dice"}, {"blockPuzzle", "lb.puzzle"}, {"blockMerge", "lb.merge"}}));
    TestWorldOptions o;
    o.composition.mainManagers[7] = {"PhbMrg", [] { return std::make_unique<PhbMrg>(); }};
    o.composition.mainManagers[15] = {"UserSDKMgr", [] { return std::make_unique<UserSDKMgr>(); }};
    world = std::make_unique<TestWorld>(std::move(o));
    Msg::Send(MsgID::InitMgrCtrl);
    // The index must match the slot PhbMrg was registered under above.
    phb = dynamic_cast<PhbMrg*>(MainScript::iinst->Root->MgrCtrl_->Data[7]);
    // Swapped in once the managers are up, because inst is used here. The manager's pointer and
    // the current account are both replaced, so that either route leads to the script.
    if (scripted) {
      UserSDKMgr::inst->UserSDK_ = &account;
      UserSDK::SetCurrent(&account);
    }
  }
  ~PhbWorld() {
    world.reset();
    ResetDevices({});
  }
  // Uses the answer without a null check, so it suits only messages that do answer; RefashPhb, for
  // one, can return null.
  int64_t Long(MsgID id) { return Msg::Send(id)->L(); }
  PhbRealTime& Chase() { return *static_cast<PhbRealTime*>(phb->PhbRealTime.get()); }
  void Seconds(double s) { world->Frames(static_cast<int>(s * 60 + 0.5)); }
  void Begin(const char* id = "lb.water") { Msg::Send(MsgID::BeginRealTimePhb, id); }

  // Declared before the world and so destroyed after it, since the managers hold its bare address.
  ScriptedAccount account;
  TempDir dir;
  std::unique_ptr<TestWorld> world;
  PhbMrg* phb = nullptr;
};

TEST(Leaderboard, RankChaseOfANewPlayerAcrossThreeEntries) {
  PhbWorld w;
  BusSpy spy;
  LogCapture log;
  w.account.pages.push_back(Page({{500, 10}, {400, 11}, {300, 12}}));
  w.Begin();
  EXPECT_EQ(w.account.loads, (std::vector<std::string>{"scores lb.water 1 0"}));
  EXPECT_TRUE(log.Contains("has no entry of the player"));
  // SuperIndex is the position, best first, of the next entry to beat. A player without a stored
  // score starts at the bottom: index 2, score 300.
  EXPECT_EQ(w.Chase().SuperIndex, 2);
  EXPECT_EQ(w.Long(MsgID::GetMyRank), 0);

  // 350 beats 300 but not 400, so the target moves up to index 1 and the player takes over rank 12
  // from the beaten entry.
  Msg::Send(MsgID::CompareScore, 350);
  EXPECT_EQ(w.Chase().SuperIndex, 1);
  EXPECT_TRUE(spy.Saw("ShowScoreTip 12"));
  EXPECT_EQ(w.Long(MsgID::GetPreScore), 400);
  EXPECT_EQ(w.Long(MsgID::GetRank), 12);

  // Tips are spaced by twenty seconds; without this wait the next pass would move the rank but
  // show no tip.
  w.Seconds(21);
  Msg::Send(MsgID::CompareScore, 450);
  EXPECT_EQ(w.Chase().SuperIndex, 0);
  EXPECT_TRUE(spy.Saw("ShowScoreTip 11"));
  EXPECT_EQ(w.Long(MsgID::GetRank), 11);
  EXPECT_EQ(w.Long(MsgID::GetPreScore), 500);
  Msg::Send(MsgID::CompareScore, 480);  // still below the next entry: nothing passed
  EXPECT_EQ(spy.Count(MsgID::ShowScoreTip), 2);
  // The static copy of the target score has to agree with GetPreScore.
  EXPECT_EQ(PhbRealTime::SuperScore_Class, 500);
}

TEST(Leaderboard, TwoRankPassesWithinTwentySecondsSendOneTip) {
  PhbWorld w;
  BusSpy spy;
  w.account.pages.push_back(Page({{500, 10}, {400, 11}, {300, 12}}));
  w.Begin();
  Msg::Send(MsgID::CompareScore, 350);
  w.Seconds(5);
  Msg::Send(MsgID::CompareScore, 450);
  EXPECT_EQ(spy.Count(MsgID::ShowScoreTip), 1);
  // Only the tip is held back: the second pass still moves the rank to 11.
  EXPECT_EQ(w.Long(MsgID::GetRank), 11);
}

TEST(Leaderboard, PassingTheWholePageLoadsTheBetterOne) {
  // The rows vary the stored entry and the rank at the top of the page, which together decide
  // whether there is a better page to ask for.
  struct {
    std::optional<std::pair<int64_t, int64_t>> player;
    int64_t firstRank;
    bool loads;
    const char* label;
  } cases[] = {
      {{{250, 13}}, 10, true, "stored rank 13"},
      {std::nullopt, 10, true, "no stored score, page below the top"},
      {std::nullopt, 1, false, "the page is the top one"},
  };
  for (const auto& c : cases) {
    PhbWorld w;
    BusSpy spy;
    w.account.pages.push_back(Page({{500, c.firstRank}, {400, c.firstRank + 1}, {300, c.firstRank + 2}}, c.player));
    // For a first rank of 10 this holds ranks 8 and 9. In the row starting at rank 1 the numbers
    // make no sense, but that page is never loaded.
    w.account.pages.push_back(Page({{800, c.firstRank - 2}, {700, c.firstRank - 1}}));
    w.Begin();
    // 600 beats all three entries at once: the index drops to -1, meaning no target is left, and
    // the tip names the best rank passed.
    Msg::Send(MsgID::CompareScore, 600);
    EXPECT_EQ(w.Chase().SuperIndex, -1) << c.label;
    EXPECT_TRUE(spy.Saw("ShowScoreTip " + std::to_string(c.firstRank))) << c.label;
    Msg::Send(MsgID::RefashPhb);
    // One load comes from Begin, so a second one is the better page.
    EXPECT_EQ(w.account.loads.size(), c.loads ? 2u : 1u) << c.label;
    if (!c.loads) continue;
    EXPECT_EQ(w.account.loads[1], "more better 25") << c.label;
    // 600 beats neither 800 nor 700, so the lower of the two, index 1, becomes the target and the
    // rank stays just below it: 10 after 9.
    EXPECT_EQ(w.Chase().SuperIndex, 1) << c.label;
    EXPECT_EQ(w.Long(MsgID::GetPreScore), 700) << c.label;
    EXPECT_EQ(w.Long(MsgID::GetRank), c.firstRank) << c.label;
  }
  // A player who holds rank 1 has nothing to chase and nothing above.
  PhbWorld w;
  w.account.pages.push_back(Page({{500, 2}, {400, 3}}, {{900, 1}}));
  w.Begin();
  Msg::Send(MsgID::CompareScore, 950);
  // The page does carry a token for a better one, yet rank 1 must keep it from being used.
  Msg::Send(MsgID::RefashPhb);
  EXPECT_EQ(w.account.loads.size(), 1u);
  EXPECT_EQ(w.Long(MsgID::GetRank), 1);
}

TEST(Leaderboard, ThePlayersOwnEntryIsNotChased) {
  PhbWorld w;
  // Sorted, the player's 300 sits right below 400, so the target is 400 and the rank stays 12.
  w.account.pages.push_back(Page({{500, 10}, {400, 11}, {200, 13}}, {{300, 12}}));
  w.Begin();
  EXPECT_EQ(w.Long(MsgID::GetMyRank), 12);
  EXPECT_EQ(w.Long(MsgID::GetPreScore), 400);
  EXPECT_EQ(w.Long(MsgID::GetRank), 12);
}

TEST(Leaderboard, BadPagesLeaveSafeAnswers) {
  PhbWorld w;
  BusSpy spy;
  LogCapture log;
  // A page without entries.
  w.account.pages.push_back(Page({}));
  w.Begin();
  EXPECT_TRUE(log.Contains("the page has no entries"));
  // With no entries there is nothing to index, so comparing and refreshing must both pass without
  // effect.
  Msg::Send(MsgID::CompareScore, 100);
  Msg::Send(MsgID::RefashPhb);
  EXPECT_EQ(w.Long(MsgID::GetRank), 0);
  EXPECT_EQ(w.Long(MsgID::GetPreScore), 0);
  EXPECT_EQ(spy.Count(MsgID::ShowScoreTip), 0);

  // A good page, then a better page that never comes: the chase stays as it was.
  w.account.pages.push_back(Page({{500, 10}}, {{300, 12}}));
  // Begins a second time in the same world, replacing the chase that had no entries.
  w.Begin();
  Msg::Send(MsgID::CompareScore, 600);
  Msg::Send(MsgID::RefashPhb);  // answered with nothing
  EXPECT_TRUE(log.Contains("no page came back"));
  // The old page stays in place, fully passed, so there is no target and its score reads as 0.
  EXPECT_EQ(w.Chase().SuperIndex, -1);
  EXPECT_EQ(w.Long(MsgID::GetRank), 12);  // the stored rank
  EXPECT_EQ(w.Long(MsgID::GetPreScore), 0);
}

TEST(Leaderboard, WithoutAChaseOrSignInEverythingAnswersZero) {
  PhbWorld w;
  // Asked before any Begin, when no chase exists yet.
  for (MsgID id : {MsgID::GetRank, MsgID::GetMyRank, MsgID::GetPreScore}) EXPECT_EQ(w.Long(id), 0);
  Msg::Send(MsgID::CompareScore, 10);
  EXPECT_EQ(Msg::Send(MsgID::RefashPhb), nullptr);

  w.account.signedIn = false;
  // Queued so that a load, if one were made, would have something to return; the empty loads list
  // shows that none was.
  w.account.pages.push_back(Page({{500, 10}}));
  w.Begin();
  EXPECT_TRUE(w.account.loads.empty());
  Msg::Send(MsgID::ReportScore, std::string_view("lb.dice"), int64_t{120});
  EXPECT_TRUE(w.account.reports.empty());
  for (MsgID id : {MsgID::GetRank, MsgID::GetMyRank, MsgID::GetPreScore}) EXPECT_EQ(w.Long(id), 0);
}

TEST(Leaderboard, ReportsGoToTheirGroupAndTheServiceScreenOpensAfterSignIn) {
  PhbWorld w;
  LogCapture log;
  // One group for each of the four leaderboards in the settings; reports are matched to a group by
  // id.
  EXPECT_EQ(w.phb->DataMgr.PhbGroups.size(), 4u);
  EXPECT_EQ(Msg::Send(MsgID::ReportScore, std::string_view("lb.dice"), int64_t{120})->I(), 1);
  // An id outside the four groups is logged and never reaches the account.
  Msg::Send(MsgID::ReportScore, std::string_view("lb.unknown"), int64_t{5});
  Msg::Send(MsgID::ReportScore, 7);  // not a report payload
  EXPECT_EQ(w.account.reports, (std::vector<std::pair<std::string, int64_t>>{{"lb.dice", 120}}));
  EXPECT_TRUE(log.Contains("unknown leaderboard \"lb.unknown\""));
  EXPECT_TRUE(log.Contains("ReportScore without a leaderboard id"));
  Msg::Send(MsgID::OpenSourcePhb);
  EXPECT_EQ(w.account.screens, 1);
  EXPECT_EQ(Msg::Send(MsgID::OpenPhb)->I(), 1);
}

// Over the play-games stand-in: a new water player starts at the bottom of the
// seeded board, passes players as the level grows and climbs page by page.
TEST(Leaderboard, ChaseOverTheSeededBoardClimbsPageByPage) {
  PhbWorld w(false);
  BusSpy spy;
  w.Seconds(3);  // the silent sign-in
  ASSERT_TRUE(UserSDKMgr::inst->UserSDK_->Status());
  w.Begin();
  ASSERT_EQ(w.Chase().Scores.size(), 30u);
  EXPECT_EQ(w.Chase().Scores.back().rank, 600);
  int64_t lastRank = w.Long(MsgID::GetRank);
  // The first page ends at rank 600, and a player with no score stands one below it.
  EXPECT_EQ(lastRank, 601);
  int refreshes = 0;
  for (int level = 1; level <= 12; ++level) {
    // Longer than the tip spacing, so each level may show its own tip.
    w.Seconds(21);
    Msg::Send(MsgID::CompareScore, level);
    // A new page is asked for only when the whole current one has been passed.
    if (w.Chase().SuperIndex == -1) {
      Msg::Send(MsgID::RefashPhb);
      ++refreshes;
    }
    int64_t rank = w.Long(MsgID::GetRank);
    // A better rank is a smaller number; it may stand still for a level but must not get worse.
    EXPECT_LE(rank, lastRank) << "level " << level;
    EXPECT_GT(rank, 0) << "level " << level;
    lastRank = rank;
  }
  EXPECT_GT(refreshes, 0);
  // Thirty entries ending at 600 begin at 571, so a rank below that proves a climb onto another
  // page.
  EXPECT_LT(lastRank, 571);  // above the first page
  EXPECT_GT(spy.Count(MsgID::ShowScoreTip), 2);
  // Equality is allowed, so a target level with the player's 12 is accepted.
  EXPECT_GE(w.Long(MsgID::GetPreScore), 12);
}

}  // namespace
