// Block Merge in the whole application: the start choice, the tools and their prices, undo,
// the continue offer, the reward windows, the end of a game, and a damaged save.
#include <gtest/gtest.h>

#include "framework/store/PlayerPrefsMgr.h"
#include "games/blockmerge/LaunchWindows.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Controller.h"
#include "tests/games/blockmerge/MergeWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace LaunchDrop2048;
using Rows = MergeWorld::Rows;

// No two equal blocks touch here and every column has room, so nothing merges until a test shoots
// a matching block.
const Rows kSmall = {{8, 4, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};

class MergeGame : public ::testing::Test {
 protected:
  // EXPECT rather than ASSERT, since an ASSERT macro returns from the function and cannot be used
  // in a constructor. A failed entry is recorded, but the test body still runs. GoogleTest builds
  // the fixture anew for each test, so each one enters the game with its own world.
  MergeGame() { EXPECT_TRUE(w.Enter()); }
  MergeWorld w;
};

TEST_F(MergeGame, OnlyAPaidChoiceStartsAboveTheFreeOne) {
  ASSERT_NE(w.Window("LaunchBeginWnd"), nullptr) << "an empty board opens the start choice";
  w.SetCoins(1000);
  // 2048 selected, then the window closed without paying: the game starts with a 2.
  ASSERT_TRUE(w.Click("LaunchBeginWnd", "3"));
  EXPECT_EQ(w.Text("LaunchBeginWnd", "_StartBtn/title2"), "500");
  // The 500 was only shown as a price; closing the window must neither charge it nor keep the
  // selection.
  ASSERT_TRUE(w.Click("LaunchBeginWnd", "_BtmPanel/_CloseBtn", 1.0));
  EXPECT_EQ(w.Window("LaunchBeginWnd"), nullptr);
  ASSERT_TRUE(w.Ctrl().CtrlBox.has_value());
  EXPECT_EQ(w.Ctrl().CtrlBox->Score, BigData(2));
  EXPECT_EQ(w.Coins(), 1000);
  EXPECT_EQ(w.Game().Status(), GameCoreStatus::PLAYER);

  // Paying for 1024 starts with it, and the generator counts it as the game's largest value.
  Msg::Send(MsgID::LaunchRestart);
  w.Seconds(0.6);
  ASSERT_TRUE(w.Click("LaunchBeginWnd", "2"));
  ASSERT_TRUE(w.Click("LaunchBeginWnd", "_StartBtn", 1.0));
  // 1000 - 200: the choice of 1024 costs 200.
  EXPECT_EQ(w.Coins(), 800);
  EXPECT_EQ(w.Ctrl().CtrlBox->Score, BigData(1024));
  EXPECT_EQ(Launch2048Params::FirstScore, BigData(1024));

  // Not enough coins: the shop opens and the window stays.
  Msg::Send(MsgID::LaunchRestart);
  w.Seconds(0.6);
  w.SetCoins(50);
  ASSERT_TRUE(w.Click("LaunchBeginWnd", "1"));
  ASSERT_TRUE(w.Click("LaunchBeginWnd", "_StartBtn"));
  EXPECT_NE(w.Window("ShopWnd"), nullptr);
  EXPECT_NE(w.Window("LaunchBeginWnd"), nullptr);
  // Nothing is taken in part: the 50 coins are untouched when the price cannot be paid.
  EXPECT_EQ(w.Coins(), 50);
}

TEST_F(MergeGame, AShotByTapLandsMergesAndScores) {
  // The second argument is the shooter's block, here the 2 that will meet the 2 at the end of
  // column 0.
  w.Lay(kSmall, 2);
  w.Shoot(0);
  // The 2 arrives under the 2 and merges up; the 4 then sits under the 8 and stays.
  EXPECT_EQ(w.Board()[0], (std::vector<int64_t>{8, 4, 0, 0, 0}));
  EXPECT_EQ(w.Board()[1], (std::vector<int64_t>{4, 0, 0, 0, 0}));
  EXPECT_EQ(w.Params().Score(), BigData(4));
  // The board now shows two 4s, one laid by the test and one merged, but the log holds a single
  // one. The at() call throws if 4 was never logged, which fails the test as well.
  EXPECT_EQ(w.Params().LogBox.at(BigData(4)), 1);
  EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Ctrl::kBoardKey), w.Ctrl().SaveText());
  // A full column that does not take the block refuses the tap and keeps the shooter's block.
  w.Lay({{2, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {8, 0, 0, 0, 0}, {16, 0, 0, 0, 0}, {32, 0, 0, 0, 0}, {64, 0, 0, 0, 0}}, 8);
  // The 8 does not equal the 64 at the bottom of the column, the only value a full column accepts.
  w.Shoot(0);
  EXPECT_EQ(w.Ctrl().CtrlBox->Score, BigData(8));
  EXPECT_EQ(w.Ctrl().GetNum(), 6);
}

TEST_F(MergeGame, ToolsChargeTheirPricesAndUndoIsStored) {
  // The 32 equals nothing on either board of this test. The shot near the end therefore lands
  // without merging, which undo needs, because a merged block cannot be taken back.
  w.Lay(kSmall, 32);
  w.SetCoins(1000);
  struct Use {
    const char* button;
    int32_t coinsAfter;
  };
  // The first bomb and the first swap are free; the second cost 100 and 150.
  const Use bombs[] = {{"_BomBtn", 1000}, {"_BomBtn", 900}};
  // Both rounds tap the same spot. The first removes the 8, the 2 below rises into its place
  // without matching the 4 beside it, and the second round removes that 2. The count goes 3, 2, 1,
  // so it is read again in each round.
  for (const auto& u : bombs) {
    int32_t before = w.Ctrl().GetNum();
    ASSERT_TRUE(w.Click("LaunchWnd", u.button, 0.1));
    EXPECT_EQ(w.Wnd().Tool(), LaunchUseTools::BOM);
    w.Tap(w.Wnd().ColumnTaps()[0] + engine::Vector2{0, -380});  // the block at the top of column 0
    w.Settle();
    EXPECT_EQ(w.Ctrl().GetNum(), before - 1);
    EXPECT_EQ(w.Coins(), u.coinsAfter);
  }
  EXPECT_EQ(w.Params().UseBomCount, 2);
  w.Lay({{8, 4, 16, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, 32);
  // The coins carry on from the bombs: the free swap leaves 900, the paid one 900 - 150 = 750.
  for (int32_t coinsAfter : {900, 750}) {
    ASSERT_TRUE(w.Click("LaunchWnd", "_SwitchBtn", 0.1));
    const auto taps = w.Wnd().ColumnTaps();
    w.Tap(taps[0] + engine::Vector2{0, -380});
    // The second tap completes the swap of columns 0 and 2. The row goes 8 4 16, then 16 4 8, then
    // back to 8 4 16, with no equal neighbours on the way.
    w.Tap(taps[2] + engine::Vector2{0, -380});
    w.Seconds(1.3);
    w.Settle();
    EXPECT_EQ(w.Coins(), coinsAfter);
  }
  EXPECT_EQ(w.Board()[0], (std::vector<int64_t>{8, 4, 16, 0, 0}));  // swapped twice
  // Undo: 50 coins, the block goes back to the shooter and the board is stored without it.
  w.Shoot(4);
  ASSERT_EQ(w.Board()[0][4], 32);
  ASSERT_TRUE(w.Click("LaunchWnd", "_BackBtn", 1.2));
  EXPECT_EQ(w.Coins(), 700);
  EXPECT_EQ(w.Board()[0][4], 0);
  EXPECT_EQ(w.Ctrl().CtrlBox->Score, BigData(32));
  EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Ctrl::kBoardKey), w.Ctrl().SaveText());
  EXPECT_EQ(w.Params().BackCount, 1);
  // Without the coins a tool opens the shop instead of arming.
  w.SetCoins(40);
  // The free bomb is used up by now, so 40 coins fall short of its price.
  ASSERT_TRUE(w.Click("LaunchWnd", "_BomBtn", 0.4));
  EXPECT_EQ(w.Wnd().Tool(), LaunchUseTools::NONE);
  EXPECT_NE(w.Window("ShopWnd"), nullptr);
}

TEST_F(MergeGame, ContinuesCostMoreEachTimeAndTheFifthEndsTheGame) {
  w.Lay(kSmall, 2);
  // With the three blocks of kSmall this makes four, the number the offer's text names in every
  // round below.
  w.Ctrl().Put(4, 5, LaunchBox(BigData(2)));
  // The four prices add up to 1800, so a lack of coins cannot be what stops the fifth offer.
  w.SetCoins(2000);
  struct Offer {
    int32_t price;
    const char* left;
  } offers[] = {{100, "4"}, {200, "3"}, {500, "2"}, {1000, "1"}};
  int32_t coins = 2000;
  for (const auto& o : offers) {
    Msg::Send(MsgID::LaunchContinue);
    w.Seconds(0.5);
    ASSERT_NE(w.Window("LaunchContinueWnd"), nullptr);
    EXPECT_EQ(w.Text("LaunchContinueWnd", "_ContinueBtn/_JbLab"), std::to_string(o.price));
    // Only the first character is compared; it counts down the offers that are left.
    EXPECT_EQ(w.Text("LaunchContinueWnd", "_ContinueAdsBtn").substr(0, 1), o.left);
    EXPECT_EQ(w.Text("LaunchContinueWnd", "_DescLab"), "Remove 4 blocks");
    ASSERT_TRUE(w.Click("LaunchContinueWnd", "_ContinueBtn", 0.6));
    coins -= o.price;
    EXPECT_EQ(w.Coins(), coins);
    EXPECT_EQ(w.Window("LaunchContinueWnd"), nullptr);
  }
  EXPECT_EQ(w.Params().ContinueCount, 4);
  Msg::Send(MsgID::LaunchContinue);
  w.Seconds(0.3);
  EXPECT_EQ(w.Window("LaunchContinueWnd"), nullptr);
  EXPECT_NE(w.Window("NoMoveWnd"), nullptr) << "the fifth offer goes straight to the end";
}

TEST_F(MergeGame, TheContinueCountdownEndsTheGameUnlessARewardedInterstitialIsWatched) {
  Rows full;
  // Columns 0, 2 and 4 hold 2 to 64 from top to bottom, columns 1 and 3 hold 128 to 4096. No equal
  // blocks touch.
  for (int y = 0; y < 6; ++y) full.push_back({int64_t{1} << (y + 1), int64_t{1} << (y + 7), int64_t{1} << (y + 1),
                                              int64_t{1} << (y + 7), int64_t{1} << (y + 1)});
  w.Lay(full, 4096);
  TestAds::ready = false;
  TestAds::intersVideo = true;
  // The message asks for the offer directly, so it opens even though the 4096 would fit columns 1
  // and 3.
  Msg::Send(MsgID::LaunchContinue);
  // Nothing is clicked: the window has to close by its own countdown within these 11 seconds.
  w.Seconds(11);
  EXPECT_EQ(w.Window("LaunchContinueWnd"), nullptr);
  w.Settle();
  // Three each of 2, 4, 8, 16 and 32 make the 15 removed; the three 64s and the twelve larger
  // blocks stay.
  EXPECT_EQ(w.Ctrl().GetNum(), 15) << "watched to its reward: the 15 smallest go";
  EXPECT_EQ(w.Window("NoMoveWnd"), nullptr);
  TestAds::intersVideo = false;
  Msg::Send(MsgID::LaunchContinue);
  w.Seconds(11);
  EXPECT_NE(w.Window("NoMoveWnd"), nullptr);
}

TEST_F(MergeGame, TheNewMaximumRewardAndTheDoublingOffer) {
  w.Lay(kSmall, 2);
  struct Great {
    int64_t value;
    // The video pays three times the common reward. 512 is 2^9, an odd exponent, so no
    // interstitial; 1024 is 2^10, so one.
    int32_t common, video;
    int interstitials;  // without a video: only even exponents ask for one
  } cases[] = {{512, 30, 90, 0}, {1024, 33, 99, 1}};
  for (const auto& c : cases) {
    // The counter and the coins start from zero in each round, so the checks see this reward
    // alone.
    TestAds::interstitials = 0;
    w.SetCoins(0);
    Msg::Send(MsgID::LaunchGreat, BigData(c.value));
    w.Seconds(0.8);
    ASSERT_NE(w.Window("LaunchGreatWnd"), nullptr);
    EXPECT_EQ(w.Text("LaunchGreatWnd", "_ResumeLab/_DescLab"), std::to_string(c.common));
    EXPECT_EQ(w.Text("LaunchGreatWnd", "_LookAdsBtn/_DescLab"), std::to_string(c.video));
    ASSERT_TRUE(w.Click("LaunchGreatWnd", "_ResumeLab", 0.5));
    EXPECT_EQ(TestAds::interstitials, c.interstitials) << c.value;
    ASSERT_NE(w.Window("ShowCoinWnd"), nullptr);
    w.Seconds(4);
    EXPECT_EQ(w.Coins(), c.common) << c.value;
    EXPECT_EQ(w.Window("LaunchGreatWnd"), nullptr);
  }

  // Two 256s: doubling one costs 140 coins; two 1024s would cost 160.
  w.Lay({{256, 0, 256, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, 8);
  w.SetCoins(500);
  Launch2048Params::DoubleScore = BigData(256);
  Msg::Send(MsgID::LaunchDoubleBox, 2, 0);
  w.Seconds(0.6);
  EXPECT_EQ(w.Text("LaunchDoubleNumWnd", "_RewardBtn"), "140");
  ASSERT_TRUE(w.Click("LaunchDoubleNumWnd", "_RewardBtn", 4));
  w.Settle();
  EXPECT_EQ(w.Coins(), 360);
  EXPECT_EQ(w.Board()[0][2], 512);
  // The board still holds 256 and 512, but the price becomes 160: it follows DoubleScore, not the
  // block named in the message.
  Launch2048Params::DoubleScore = BigData(1024);
  Msg::Send(MsgID::LaunchDoubleBox, 2, 0);
  w.Seconds(0.6);
  EXPECT_EQ(w.Text("LaunchDoubleNumWnd", "_RewardBtn"), "160");
  ASSERT_TRUE(w.Click("LaunchDoubleNumWnd", "_ResumeLab", 0.6));
  EXPECT_EQ(w.Board()[0][2], 512);
  EXPECT_EQ(w.Coins(), 360);
}

TEST_F(MergeGame, TheSummaryPaysItsVideoOnlyWhenWatched) {
  // The two 64s touch, but no shot is made, so they stay two blocks and the summary shows them as
  // x2.
  w.Lay({{64, 64, 32, 0, 0}, {16, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, 2);
  w.Params().SetScore(BigData(5000));  // the best as well: the celebration comes first
  w.SetCoins(0);
  // Created after the setup, so that it records only what follows from the end of the game.
  BusSpy spy;
  Msg::Send(MsgID::LaunchOver);
  w.Seconds(3);
  EXPECT_EQ(w.Params().LastOver(), 1);
  EXPECT_NE(w.Window("ElsBestWnd"), nullptr);
  w.Seconds(6);
  ASSERT_NE(w.Window("DropOverWnd"), nullptr);
  EXPECT_TRUE(spy.Saw("UpLv 2"));
  w.Seconds(4);  // counted up, blocks in
  EXPECT_EQ(w.Text("DropOverWnd", "box0/_NumLab"), "x2");
  EXPECT_EQ(w.Text("DropOverWnd", "box1/_NumLab"), "x1");
  TestAds::watch = false;
  ASSERT_TRUE(w.Click("DropOverWnd", "_LookAdsBtn", 2));
  EXPECT_NE(w.Window("DropOverWnd"), nullptr) << "a video that was not watched changes nothing";
  EXPECT_EQ(w.Coins(), 0);
  TestAds::watch = true;
  ASSERT_TRUE(w.Click("DropOverWnd", "_LookAdsBtn", 4));
  EXPECT_EQ(w.Coins(), 100);
  EXPECT_EQ(w.Window("DropOverWnd"), nullptr);
  EXPECT_NE(w.Window("LaunchBeginWnd"), nullptr) << "a new game begins";
  EXPECT_EQ(w.Params().Score(), BigData());
  EXPECT_EQ(w.Params().LastOver(), 0);
}

TEST_F(MergeGame, HomeFromTheSummaryLeavesWithoutARestartOrAnInterstitial) {
  w.Lay(kSmall, 2);
  Msg::Send(MsgID::LaunchOver);
  w.Seconds(12);
  ASSERT_NE(w.Window("DropOverWnd"), nullptr);
  // Interstitials asked for while the summary was coming up must not count against the home
  // button.
  TestAds::interstitials = 0;
  ASSERT_TRUE(w.Click("DropOverWnd", "_HomeBtn", 1));
  EXPECT_EQ(TestAds::interstitials, 0);
  EXPECT_FALSE(w.Game().IsStart);
  EXPECT_EQ(w.Params().LastOver(), 1);  // the next entry begins a new game
  Msg::Send(MsgID::StartLaunch2048);
  w.Seconds(0.6);
  EXPECT_NE(w.Window("LaunchBeginWnd"), nullptr);
  EXPECT_TRUE(w.Ctrl().CheckAllNil());
}

// A plain TEST, because the fixture enters the game in its constructor, before a damaged board
// could be stored. Here the world is only booted, then the store is changed, then the game is
// started.
TEST(MergeGameStart, ADamagedSavedBoardLogsOnceAndStartsAFreshGame) {
  MergeWorld w;
  ASSERT_TRUE(w.Boot());
  w.Game().Guide->OnGuide = false;
  // Damaged in two ways: 2 cells instead of 30, and a negative value, which is no power of two.
  PlayerPrefsMgr::SetString(Launch2048Ctrl::kBoardKey, R"(["8_0","-2_0"])");
  // A score other than zero, so that the check below shows it is dropped together with the damaged
  // board.
  w.Game().Params->SetScore(BigData(640));
  LogCapture log;
  Msg::Send(MsgID::StartLaunch2048);
  w.Seconds(0.6);
  EXPECT_EQ(log.CountContaining("saved board is damaged"), 1);
  EXPECT_TRUE(w.Ctrl().CheckAllNil());
  EXPECT_EQ(w.Params().Score(), BigData());
  EXPECT_NE(w.Window("LaunchBeginWnd"), nullptr);
}

}  // namespace
