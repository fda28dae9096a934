// The board of Block Merge without a view: shooting, gravity, merge passes with the upward rule
// and the deferral, chains, the step records, the rising base, the checks at a still board, the
// tools' effects, and the saved board with its damage checks.
#include <gtest/gtest.h>

#include "framework/core/Random.h"
#include "framework/pools/PoolsMgr.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/blockmerge/model/Launch2048Ctrl.h"
#include "games/blockmerge/model/Launch2048Params.h"
#include "tests/games/blockmerge/BoardRows.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace LaunchDrop2048;
using BoardRows::Rows;

class Board : public ::testing::Test {
 protected:
  void SetUp() override {
    Launch2048Params::FirstScore = BigData(256);
    Launch2048Params::DoubleScore = BigData(256);
    LaunchBox::BaseData = BigData(2);
    RandomBoxCoin::ResetNum();
  }

  void Set(const Rows& rows) { BoardRows::Lay(ctrl, rows); }
  Rows Get() const { return BoardRows::Read(ctrl); }
  void Shooter(int64_t v) { ctrl.CtrlBox = LaunchBox(BigData(v)); }
  // Ticks until the board is still; like the view, each step group is retired one tick after it
  // was made. Answers the steps in order.
  std::vector<ILaunchStep> Settle(int limit = 200) {
    std::vector<ILaunchStep> steps;
    for (int i = 0; i < limit; ++i) {
      if (ctrl.Status == LaunchCtrlStatus::NORMAL && !ctrl.RemovalPending() && ctrl.StepGroup.empty()) break;
      ctrl.OnUpdate(16);
      for (LaunchStepGroup* g : ctrl.StepGroup) steps.insert(steps.end(), g->Steps.begin(), g->Steps.end());
      ctrl.DropSteps();
    }
    return steps;
  }
  static std::vector<MixStep> Mixes(const std::vector<ILaunchStep>& steps) {
    std::vector<MixStep> out;
    for (const auto& s : steps) {
      if (auto* m = std::get_if<MixStep>(&s)) out.push_back(*m);
    }
    return out;
  }

  TestWorld world;
  BusSpy spy;
  Launch2048Ctrl ctrl;
};

const Rows kEmpty(6, std::vector<int64_t>(5, 0));

TEST_F(Board, AShotLandsBelowTheColumnsLowestBlock) {
  Set(kEmpty);
  Shooter(8);
  ASSERT_TRUE(ctrl.Launch(2));
  ASSERT_EQ(ctrl.StepGroup.size(), 1u);
  const auto& move = std::get<MoveStep>(ctrl.StepGroup[0]->Steps.at(0));
  EXPECT_TRUE(move.IsNew);
  EXPECT_EQ(move.X, 2);
  EXPECT_EQ(move.Y, 6);
  EXPECT_EQ(move.ToY, 0);
  EXPECT_FALSE(move.NextEquip);
  EXPECT_EQ(move.ToString(), "(2,6)=>(2,0),Score=8");
  EXPECT_FALSE(ctrl.CtrlBox.has_value());
  EXPECT_FALSE(ctrl.Launch(1));  // settling: refused, and there is no block to shoot either
  Settle();
  EXPECT_EQ(Get()[0][2], 8);
  // The next block is drawn once the board is still.
  ASSERT_TRUE(ctrl.CtrlBox.has_value());
  EXPECT_TRUE(ctrl.CtrlBox->Create);
}

TEST_F(Board, AnEqualBlockArrivingBelowMergesUpIntoIt) {
  Set({{0, 2, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(2);
  ASSERT_TRUE(ctrl.Launch(1));
  EXPECT_TRUE(std::get<MoveStep>(ctrl.StepGroup[0]->Steps.at(0)).NextEquip);
  auto mixes = Mixes(Settle());
  ASSERT_EQ(mixes.size(), 1u);
  EXPECT_EQ(mixes[0].X, 1);
  EXPECT_EQ(mixes[0].Y, 0);
  EXPECT_EQ(mixes[0].Dir, LaunchMixDir::DOWN);
  EXPECT_EQ(mixes[0].StartScore, BigData(2));
  EXPECT_EQ(mixes[0].EndScore, BigData(4));
  EXPECT_EQ(Get()[0][1], 4);
  EXPECT_EQ(Get()[1][1], 0);
  EXPECT_TRUE(spy.Saw("LaunchAddScore 4"));
  EXPECT_TRUE(spy.Saw("LaunchGood 1"));
}

TEST_F(Board, ABlockBetweenTwoEqualsTakesBothInOnePass) {
  Set({{0, 4, 0, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(4);
  ASSERT_TRUE(ctrl.Launch(2));
  auto mixes = Mixes(Settle());
  ASSERT_EQ(mixes.size(), 2u);
  EXPECT_EQ(mixes[0].Dir, LaunchMixDir::LEFT);
  EXPECT_EQ(mixes[1].Dir, LaunchMixDir::RIGHT);
  for (const auto& m : mixes) EXPECT_EQ(m.EndScore, BigData(16));
  EXPECT_EQ(Get()[0], (std::vector<int64_t>{0, 0, 16, 0, 0}));
  EXPECT_TRUE(spy.Saw("LaunchAddScore 16"));
  EXPECT_FALSE(spy.Saw("LaunchAddScore 8"));
  EXPECT_TRUE(spy.Saw("LaunchGood 2"));
}

TEST_F(Board, AFullColumnTakesOnlyItsBottomValueAndDoublesIt) {
  Set({{2, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {8, 0, 0, 0, 0}, {16, 0, 0, 0, 0}, {32, 0, 0, 0, 0}, {64, 0, 0, 0, 0}});
  Shooter(32);
  EXPECT_FALSE(ctrl.Launch(0));
  EXPECT_TRUE(ctrl.StepGroup.empty());
  EXPECT_EQ(ctrl.Status, LaunchCtrlStatus::NORMAL);
  ctrl.At(0, 5)->CoinNum = 2;
  Shooter(64);
  ASSERT_TRUE(ctrl.Launch(0));
  const auto& mix = std::get<MixStep>(ctrl.StepGroup[0]->Steps.at(0));
  EXPECT_EQ(mix.Y, 5);
  EXPECT_EQ(mix.Dir, LaunchMixDir::DOWN);
  EXPECT_EQ(mix.StartScore, BigData(64));
  EXPECT_EQ(mix.EndScore, BigData(128));
  EXPECT_EQ(ctrl.At(0, 5)->CoinNum, 0);  // its coins are the view's to credit
  EXPECT_TRUE(spy.Saw("LaunchAddScore 128"));
  EXPECT_EQ(spy.Count(MsgID::CompleteTask), 0);
}

TEST_F(Board, MergesChainThroughGravityAndTheUpwardRule) {
  // 2 lands under 2 and goes up into it; the 4 is then under a 4 and goes up again.
  Set({{8, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(2);
  ASSERT_TRUE(ctrl.Launch(0));
  auto mixes = Mixes(Settle());
  ASSERT_EQ(mixes.size(), 3u);
  EXPECT_EQ(Get()[0], (std::vector<int64_t>{16, 0, 0, 0, 0}));
  for (int y = 1; y < 6; ++y) EXPECT_EQ(Get()[static_cast<size_t>(y)][0], 0) << y;
  EXPECT_TRUE(spy.Saw("LaunchGood 3"));
  for (const char* s : {"LaunchAddScore 4", "LaunchAddScore 8", "LaunchAddScore 16"}) EXPECT_TRUE(spy.Saw(s)) << s;
}

TEST_F(Board, TheMergeIsLeftToTheChangedNeighbourWithMorePartners) {
  // Both 8s at (0,0) and (1,0) changed; (1,0) has two partners, so it takes both neighbours.
  Set({{8, 8, 8, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ctrl.At(0, 0)->Center = true;
  ctrl.At(1, 0)->Center = true;
  ctrl.Status = LaunchCtrlStatus::STOP;
  Settle();
  EXPECT_EQ(Get()[0], (std::vector<int64_t>{0, 32, 0, 0, 0}));
}

TEST_F(Board, TheFourthMergeOfASettlingIsACombo) {
  Set({{16, 0, 0, 0, 0}, {8, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(2);
  ASSERT_TRUE(ctrl.Launch(0));
  Settle();
  EXPECT_EQ(Get()[0][0], 32);
  EXPECT_EQ(ctrl.GetNum(), 1);
  EXPECT_FALSE(spy.Saw("LaunchCombNum 3"));
  EXPECT_TRUE(spy.Saw("LaunchCombNum 4"));
  EXPECT_TRUE(spy.Saw("LaunchMixStar"));
  EXPECT_TRUE(spy.Saw("LaunchGood 4"));
}

TEST_F(Board, ReachingTwoThousandFortyEightRaisesTheBaseAndClearsTheTwos) {
  Set({{1024, 2, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(1024);
  ASSERT_TRUE(ctrl.Launch(0));
  Settle();
  EXPECT_EQ(Launch2048Params::FirstScore, BigData(2048));
  EXPECT_TRUE(spy.Saw("LaunchGreat 2048"));
  // The shooter's block was drawn on the first tick of that settling, before 2048 stood.
  EXPECT_EQ(LaunchBox::BaseData, BigData(2));
  // The next one has base 4, and the settling it is drawn in ends by clearing every 2.
  ctrl.CtrlBox = LaunchBox(BigData(8));
  ASSERT_TRUE(ctrl.Launch(4));
  Settle();
  EXPECT_EQ(LaunchBox::BaseData, BigData(4));
  ASSERT_TRUE(ctrl.CtrlBox.has_value());
  EXPECT_GE(ctrl.CtrlBox->Score, BigData(4));
  EXPECT_LE(ctrl.CtrlBox->Score, BigData(128));
  EXPECT_EQ(Get()[0], (std::vector<int64_t>{2048, 0, 0, 0, 8}));
  EXPECT_TRUE(spy.Saw("LaunchUIDestroy 1 0"));
  EXPECT_TRUE(spy.Saw("PlayClipSound 2048-炸弹爆炸"));
}

TEST_F(Board, TheGeneratorsBaseFollowsTheLargestValue) {
  struct {
    int32_t e;
    int64_t base;
  } cases[] = {{8, 2}, {10, 2}, {11, 4}, {13, 4}, {14, 8}, {15, 8}, {20, 256}};
  for (const auto& c : cases) EXPECT_EQ(LaunchBox::BaseFor(c.e), BigData(c.base)) << c.e;
  // Above 43 doublings every third is skipped; the largest game still draws blocks that fit.
  EXPECT_EQ(LaunchBox::BaseFor(56), BigData(44, false));
  EXPECT_EQ(LaunchBox::BaseFor(59), BigData(46, false));
  EXPECT_LT(LaunchBox::BaseFor(BigData::kMaxExponent) * 32, LaunchBox::kTopValue);
  EXPECT_EQ(LaunchBox::kTopValue, BigData(BigData::kMaxExponent, false));
}

TEST_F(Board, CoinBlocksComeFromTheFifteenthOnAndResetTheCount) {
  ::Random::Seed(3);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(RandomBoxCoin::Random(), 0) << i;
  int32_t coins = 0;
  for (int i = 0; i < 5000 && coins == 0; ++i) coins = RandomBoxCoin::Random();
  EXPECT_TRUE(coins == 1 || coins == 2);
  EXPECT_EQ(RandomBoxCoin::Num, 0);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(RandomBoxCoin::Random(), 0) << i;
}

TEST_F(Board, TheDoublingOfferNamesTheLaterOfTwoEqualLargestAndIsNeverRepeated) {
  Set({{256, 0, 0, 256, 0}, {8, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(2);
  ASSERT_TRUE(ctrl.Launch(4));
  Settle();
  EXPECT_TRUE(spy.Saw("LaunchDoubleBox 3 0"));
  EXPECT_EQ(ctrl.PreTipData, BigData(256));
  EXPECT_EQ(Launch2048Params::DoubleScore, BigData(256));
  // A later game with two 256s again: no second offer for 256.
  spy.Clear();
  Launch2048Params::DoubleScore = BigData(256);
  Set({{256, 0, 256, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(2);
  ASSERT_TRUE(ctrl.Launch(4));
  Settle();
  EXPECT_EQ(spy.Count(MsgID::LaunchDoubleBox), 0);
}

TEST_F(Board, CreatedBlocksNeverCountAsANewMaximum) {
  Set(kEmpty);
  ASSERT_TRUE(ctrl.BuyBox(BigData(2048)));
  ASSERT_TRUE(ctrl.Launch(0));
  Settle();
  EXPECT_EQ(spy.Count(MsgID::LaunchGreat), 0);
  ASSERT_NE(ctrl.BigDouble(0, 0), nullptr);
  Settle();
  EXPECT_EQ(Get()[0][0], 4096);
  EXPECT_EQ(spy.Count(MsgID::LaunchGreat), 0);
  EXPECT_EQ(Launch2048Params::FirstScore, BigData(256));
}

TEST_F(Board, AFullBoardIsStuckOnlyWhenTheNextBlockFitsNoBottomBlock) {
  Rows full = {{2, 4, 8, 16, 32}, {4, 8, 16, 32, 64}, {2, 4, 8, 16, 32}, {4, 8, 16, 32, 64},
               {2, 4, 8, 16, 32}, {4, 8, 16, 32, 64}};
  Set(full);
  Shooter(64);
  EXPECT_FALSE(ctrl.CheckFill());
  Shooter(128);
  EXPECT_TRUE(ctrl.CheckFill());
  // A settling that ends on a full board asks for the continue only when it is stuck. The next
  // block is drawn first (a 2 is among what the generator gives; 4 .. 64 fit a bottom block).
  ::Random::Seed(11);
  int offered = 0, notOffered = 0;
  for (int i = 0; i < 40; ++i) {
    Set(full);
    ctrl.Status = LaunchCtrlStatus::STOP;
    spy.Clear();
    Settle();
    ASSERT_TRUE(ctrl.CtrlBox.has_value());
    bool fits = ctrl.CtrlBox->Score >= BigData(4) && ctrl.CtrlBox->Score <= BigData(64);
    EXPECT_EQ(spy.Count(MsgID::LaunchContinue), fits ? 0 : 1) << ctrl.CtrlBox->Score.LongNum();
    (fits ? notOffered : offered)++;
  }
  EXPECT_GT(offered, 0);
  EXPECT_GT(notOffered, 0);
}

TEST_F(Board, UndoTakesBackOnlyTheLastLandedBlockAndSavesTheBoard) {
  Set({{8, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(4);
  ASSERT_TRUE(ctrl.Launch(0));
  EXPECT_FALSE(ctrl.CanBack(0, 1));  // still settling
  Settle();
  EXPECT_FALSE(ctrl.CanBack(0, 0));
  ASSERT_TRUE(ctrl.CanBack(0, 1));
  ASSERT_TRUE(ctrl.Back(0, 1));
  EXPECT_EQ(ctrl.CtrlBox->Score, BigData(4));
  EXPECT_EQ(Get()[1][0], 0);
  EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Ctrl::kBoardKey), ctrl.SaveText());
  EXPECT_FALSE(ctrl.Back(0, 0));
  // After a merge there is nothing to take back.
  Shooter(8);
  ASSERT_TRUE(ctrl.Launch(0));
  Settle();
  EXPECT_FALSE(ctrl.CanBack(0, 1));
  EXPECT_FALSE(ctrl.CanBack(0, 0));
}

TEST_F(Board, TheBombAndTheContinueRemoveAtOnceAndSettleAfterTheirAnimation) {
  Set({{8, 16, 0, 0, 0}, {4, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  Shooter(2);
  ASSERT_TRUE(ctrl.BomSingle(0, 1));
  EXPECT_TRUE(spy.Saw("LaunchBomUIDestroy 0 1"));
  EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Ctrl::kBoardKey), ctrl.SaveText());
  EXPECT_FALSE(ctrl.BomSingle(3, 3));
  for (int t = 0; t < 1488; t += 16) ctrl.OnUpdate(16);
  EXPECT_EQ(Get()[2][0], 2);  // waits for the animation
  Settle();
  EXPECT_EQ(Get()[1][0], 2);

  // The continue takes the 15 smallest of a full board and locks touches until it settles.
  Rows full;
  for (int y = 0; y < 6; ++y) full.push_back({int64_t{1} << (y + 1), int64_t{1} << (y + 7), int64_t{1} << (y + 1),
                                              int64_t{1} << (y + 7), int64_t{1} << (y + 1)});
  Set(full);
  EXPECT_FALSE(ctrl.GetMinLv(BigData(2)));
  std::vector<bool> touch;
  ctrl.SetInterfaceTouch = [&](bool on) { touch.push_back(on); };
  ASSERT_TRUE(ctrl.GetMin15Num());
  EXPECT_EQ(ctrl.GetNum(), 15);
  EXPECT_EQ(spy.Count(MsgID::LaunchBomUIDestroy), 16);
  for (int x : {0, 2, 4}) EXPECT_EQ(ctrl.At(x, 0), nullptr) << x;  // 2 .. 64 went, 128 .. 4096 stay
  EXPECT_EQ(touch, std::vector<bool>{false});
  Settle();
  EXPECT_EQ(touch, (std::vector<bool>{false, true}));
  EXPECT_EQ(Get()[0], (std::vector<int64_t>{64, 128, 64, 128, 64}));
  EXPECT_FALSE(ctrl.GetMin15Num());  // only from a full board
}

TEST_F(Board, TheSummaryListsTheThreeLargestValuesOfSixteenOrMore) {
  Set({{64, 64, 64, 32, 32}, {32, 32, 32, 16, 16}, {8, 8, 8, 8, 8}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  const auto& top = ctrl.GetMax3Box();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].Data, BigData(64));
  EXPECT_EQ(top[0].Num, 3);
  EXPECT_EQ(top[1].Data, BigData(32));
  EXPECT_EQ(top[1].Num, 5);
  EXPECT_EQ(top[2].Data, BigData(16));
  EXPECT_EQ(top[2].Num, 2);
  Set({{8, 4, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  EXPECT_TRUE(ctrl.GetMax3Box().empty());
}

TEST_F(Board, NoBlockGrowsPastTheLargestValue) {
  const BigData top = LaunchBox::kTopValue, half = BigData(BigData::kMaxExponent - 1, false);
  Set(kEmpty);
  ctrl.Put(0, 0, LaunchBox(top));
  ctrl.Put(1, 0, LaunchBox(top));
  ctrl.Put(2, 0, LaunchBox(half));
  ctrl.CtrlBox = LaunchBox(top);
  ASSERT_TRUE(ctrl.Launch(0));  // lands below; merges nothing
  Settle();
  EXPECT_EQ(ctrl.GetNum(), 4);
  EXPECT_EQ(ctrl.BigDouble(0, 0), nullptr);
  ctrl.CtrlBox = LaunchBox(half);
  ASSERT_TRUE(ctrl.Launch(2));
  Settle();
  EXPECT_EQ(ctrl.At(2, 0)->Score, top);
  EXPECT_FALSE(ctrl.BuyBox(BigData(3)));
  EXPECT_FALSE(ctrl.BuyBox(top * 2));
}

TEST_F(Board, TheSavedBoardRoundTripsAndRestoresCoinsAndThresholds) {
  Set({{1024, 0, 0, 0, 8}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ctrl.At(0, 0)->CoinNum = 2;
  std::string text = ctrl.SaveText();
  EXPECT_EQ(text.substr(0, 20), R"(["1024_2","2_0","0",)");
  Launch2048Ctrl other;
  ASSERT_EQ(other.LoadText(text), Launch2048Ctrl::LoadResult::Loaded);
  EXPECT_EQ(other.At(0, 0)->Score, BigData(1024));
  EXPECT_EQ(other.At(0, 0)->CoinNum, 2);
  EXPECT_FALSE(other.At(0, 0)->Center);
  EXPECT_EQ(other.At(4, 0)->Score, BigData(8));
  EXPECT_EQ(Launch2048Params::FirstScore, BigData(1024));
  EXPECT_EQ(Launch2048Params::DoubleScore, BigData(1024));
  EXPECT_EQ(other.LoadText(""), Launch2048Ctrl::LoadResult::Empty);
  EXPECT_EQ(Launch2048Params::FirstScore, BigData(256));
}

TEST_F(Board, ADamagedSavedBoardLogsOnceAndGivesAFreshBoard) {
  auto cells = [](const std::string& first) {
    std::string s = "[\"" + first + "\"";
    for (int i = 1; i < 30; ++i) s += ",\"0\"";
    return s + "]";
  };
  const std::string cases[] = {
      "not json",
      "{}",
      "[\"0\",\"0\"]",                                                         // 2 cells
      cells("3_0"),                                                            // no power of two
      cells("1_0"),                                                            // below 2
      cells("1024_3"),                                                         // too many coins
      cells("1024_-1"),                                                        // a negative coin count
      cells("1024"),                                                           // no coin part
      cells("abc_0"),                                                          // no number
      cells("10633823966279326983230456482242756608_0"),                       // 2^123: more than a block holds
      cells(std::string(40, '9').append("_0")),                                // more than BigData holds
      [] {
        std::string s = "[0";
        for (int i = 1; i < 30; ++i) s += ",0";
        return s + "]";
      }(),  // numbers, not texts
  };
  for (const auto& text : cases) {
    Launch2048Ctrl other;
    other.Put(0, 0, LaunchBox(BigData(8)));
    LogCapture log;
    EXPECT_EQ(other.LoadText(text), Launch2048Ctrl::LoadResult::Damaged) << text;
    EXPECT_EQ(other.GetNum(), 0) << text;
    EXPECT_EQ(log.CountContaining("saved board is damaged"), 1) << text;
  }
  // Damage in the store is replaced, so the next start finds nothing to complain about.
  PlayerPrefsMgr::SetString(Launch2048Ctrl::kBoardKey, cells("3_0"));
  EXPECT_EQ(ctrl.LoadBoxs(), Launch2048Ctrl::LoadResult::Damaged);
  EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Ctrl::kBoardKey), "");
}

}  // namespace
