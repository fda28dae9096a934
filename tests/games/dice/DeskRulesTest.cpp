// The desk's rules: which groups merge, onto which cell, chains and their sounds, scores,
// the gem blast, the tools, the drop preview and the board survey.
#include <gtest/gtest.h>

#include "games/dice/model/DiceTools.h"
#include "tests/games/dice/DiceModelWorld.h"
#include "tests/support/BusSpy.h"

namespace {

using Dice::DiceDataMgr;
using Dice::GameCenter;
using Dice::Key;

class DeskRules : public ::testing::Test {
 protected:
  DiceModelWorld w;
};

struct MergeCase {
  const char* name;
  std::array<const char*, 5> board;
  std::array<const char*, 5> after;  // after the whole chain
};

TEST_F(DeskRules, ThreeOrMoreConnectedEqualDiceMergeIntoOneOfTheNextValue) {
  const MergeCase cases[] = {
      {"a line of three", {"2 2 2 . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."},
       {". . 3 . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}},
      {"two never merge", {"2 2 . . .", ". . . . .", "5 . . . .", "5 . . . .", ". . . . ."},
       {"2 2 . . .", ". . . . .", "5 . . . .", "5 . . . .", ". . . . ."}},
      {"an L of three", {". . . . .", ". 4 . . .", ". 4 4 . .", ". . . . .", ". . . . ."},
       {". . . . .", ". . . . .", ". . 5 . .", ". . . . .", ". . . . ."}},
      {"a group of five goes whole into one die", {"1 1 . . .", "1 . . . .", "1 1 . . .", ". . . . .", ". . . . ."},
       {". . . . .", ". . . . .", ". 2 . . .", ". . . . .", ". . . . ."}},
      {"a square of four is taken once each", {". . . . .", ". 3 3 . .", ". 3 3 . .", ". . . . .", ". . . . ."},
       {". . . . .", ". . . . .", ". . 4 . .", ". . . . .", ". . . . ."}},
      {"diagonal neighbours do not connect", {"6 . . . .", ". 6 . . .", ". . 6 . .", ". . . . .", ". . . . ."},
       {"6 . . . .", ". 6 . . .", ". . 6 . .", ". . . . .", ". . . . ."}},
      {"no wrapping at the edge", {". . . . 2", "2 . . . .", ". . . . .", ". . . . .", "2 . . . 2"},
       {". . . . 2", "2 . . . .", ". . . . .", ". . . . .", "2 . . . 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.Board(c.board);
    w.Chain();
    EXPECT_EQ(w.Text(), DiceModelWorld::Rows(c.after));
  }
}

TEST_F(DeskRules, TheMergeLandsWhereTheNewDieCompletesAGroupElseOnTheLatestDie) {
  // The 2s of column 0 touch two 3s only through the cell (0, 2): the new 3 lands there and
  // merges again, though (0, 0) was placed last.
  w.Board({". . . . .", "2 . . . .", "2 3 3 . .", ". . . . .", ". . . . ."});
  w.now += 1;
  DiceDataMgr::Place(Key(0, 0), 2, 0);
  ASSERT_TRUE(GameCenter::FindMerge(false));
  EXPECT_EQ(GameCenter::ChooseTarget(), Key(0, 2));
  EXPECT_EQ(GameCenter::Merge().target.Key, Key(0, 2));
  w.Chain();
  EXPECT_EQ(w.Text(), DiceModelWorld::Rows({". . . . .", ". . . . .", "4 . . . .", ". . . . .", ". . . . ."}));

  // Several cells would: the first in collection order with the largest count wins; a group
  // of the next value counts once, for the first cell that reaches it.
  w.Board({"4 . . . .", "3 4 . . .", "3 4 . . .", "3 4 4 . .", ". . . . ."});
  ASSERT_TRUE(GameCenter::FindMerge(false));
  ASSERT_EQ(GameCenter::MatchDatas.front(), Key(0, 2));
  EXPECT_EQ(GameCenter::ChooseTarget(), Key(0, 2)) << "the middle reaches all four 4s first";

  // None would: the most recently set die; a tie goes to the earlier one in collection order.
  w.Board({"5 5 5 . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  ASSERT_TRUE(GameCenter::FindMerge(false));
  EXPECT_EQ(GameCenter::ChooseTarget(), Key(2, 0));
  DiceDataMgr::TryGetValue(Key(0, 0))->DropTime = DiceDataMgr::TryGetValue(Key(2, 0))->DropTime;
  ASSERT_EQ(GameCenter::MatchDatas, (std::vector<int32_t>{Key(1, 0), Key(0, 0), Key(2, 0)}));
  EXPECT_EQ(GameCenter::ChooseTarget(), Key(0, 0));

  // A tie of counts: the first cell in collection order keeps the merge.
  w.Board({"4 4 . . .", "3 . . . .", "3 4 4 . .", "3 . . . .", "4 4 . . ."});
  ASSERT_TRUE(GameCenter::FindMerge(false));
  EXPECT_EQ(GameCenter::ChooseTarget(), Key(0, 2));
}

TEST_F(DeskRules, AChainScoresEachMergeAndPlaysItsSoundAndANewDropStartsOver) {
  BusSpy spy;
  // A 1 at (1, 0) completes three 1s, which make a 2 beside two 2s, which make a 3 beside two 3s.
  w.Board({"1 . 2 3 .", "1 . 2 3 .", ". . . . .", ". . . . .", ". . . . ."});
  DiceDataMgr::Insert(Key(1, 0), 1, 0);
  EXPECT_EQ(Dice::GlobalData::Score(), 1) << "a placed die scores its value before any merge";
  auto merges = w.Chain();
  ASSERT_EQ(merges.size(), 3u);
  EXPECT_EQ(merges[0].score, 3);
  EXPECT_EQ(merges[1].score, 3 * 2);
  EXPECT_EQ(merges[2].score, 3 * 4);
  EXPECT_EQ(Dice::GlobalData::Score(), 1 + 3 + 6 + 12);
  EXPECT_EQ(Dice::GlobalData::CollectScore, 9);
  EXPECT_EQ(w.sounds, (std::vector<std::string>{"骰子-骰子合成", "骰子-连续2次合成", "骰子-连续3次合成"}));
  EXPECT_EQ(DiceModelWorld::Value(Key(2, 0)), 4) << "the last merge finds no 4s and lands on the upgraded die";
  EXPECT_EQ(spy.Count(MsgID::DiceRefreshScore), 4);

  // The next drop restarts the counter.
  w.sounds.clear();
  w.Board({"6 6 6 . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  w.Chain();
  EXPECT_EQ(w.sounds, (std::vector<std::string>{"骰子-骰子合成"}));
  for (int k : {4, 5, 9}) {
    GameCenter::Index = k;
    EXPECT_STREQ(GameCenter::ChainSound(), "骰子-≥ 4次合成");
  }
}

TEST_F(DeskRules, APairCompletingTwoGroupsMergesTheLowerFirstInOneChain) {
  w.Board({"5 5 . . .", ". . . 2 2", ". . . . .", ". . . . .", ". . . . ."});
  DiceDataMgr::Insert(Key(2, 0), 5, 0);
  DiceDataMgr::Insert(Key(2, 1), 2, 0);
  auto merges = w.Chain();
  ASSERT_EQ(merges.size(), 2u);
  EXPECT_EQ(merges[0].value, 2);
  EXPECT_EQ(merges[1].value, 5);
  EXPECT_EQ(GameCenter::Index, 2);
}

TEST_F(DeskRules, ThreeGemsScore192AndBlowAwayTheirNeighbourhoodForNothing) {
  BusSpy spy;
  w.Board({"1 2 3 . .", "4 7 7 7 .", "5 6 1 2 .", ". . . . .", ". . . 4 ."});
  int before = Dice::GlobalData::Score();
  auto merges = w.Chain();
  ASSERT_EQ(merges.size(), 1u);
  const auto& m = merges[0];
  EXPECT_TRUE(m.gem);
  EXPECT_EQ(m.score, 3 * 64);
  EXPECT_EQ(Dice::GlobalData::Score() - before, 192) << "the blasted dice score nothing";
  // The target is the latest gem, (3, 1); the blast takes the eight cells around it.
  EXPECT_EQ(m.target.Key, Key(3, 1));
  EXPECT_EQ(w.Text(), DiceModelWorld::Rows({"1 2 . . .", "4 . . . .", "5 6 . . .", ". . . . .", ". . . 4 ."}));
  EXPECT_EQ(m.blasted.size(), 3u) << "(2, 0), (2, 2) and (3, 2); the merged gem left before";
  EXPECT_EQ(GameCenter::GetScore(7), 192);
}

TEST_F(DeskRules, ToolsRemoveTheirRowColumnOrCrossAndNothingElse) {
  struct Case {
    const char* name;
    int32_t tool;
    std::array<const char*, 5> board, after;
  } cases[] = {
      {"a row rocket on an empty row removes only itself", Dice::kRowRocket,
       {"1 . . . .", ". . . . .", ". . R . .", ". . . . .", ". . 3 . ."},
       {"1 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . 3 . ."}},
      {"a row rocket", Dice::kRowRocket, {"1 . . . .", ". . . . .", "2 3 R 5 6", ". . 4 . .", ". . . . ."},
       {"1 . . . .", ". . . . .", ". . . . .", ". . 4 . .", ". . . . ."}},
      {"a column rocket", Dice::kColumnRocket, {". . 1 . .", ". . 2 . .", "2 3 C 5 6", ". . . . .", ". . 4 . ."},
       {". . . . .", ". . . . .", "2 3 . 5 6", ". . . . .", ". . . . ."}},
      {"a bomb in a corner", Dice::kBomb, {"B 1 2 . .", "3 4 . . .", "5 . . . .", ". . . . .", ". . . . ."},
       {". . 2 . .", ". 4 . . .", "5 . . . .", ". . . . .", ". . . . ."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.Board(c.board);
    int32_t at = -1;
    DiceDataMgr::Datas.ForEach([&](const Dice::Die& d) {
      if (Dice::IsTool(d.ID)) at = d.Key;
    });
    if (c.tool == Dice::kBomb) {
      Dice::DiceTools::BoomXY(at);
    } else {
      ASSERT_TRUE(Dice::DiceTools::TakePiece(at, c.tool));
      c.tool == Dice::kRowRocket ? Dice::DiceTools::BoomX(at) : Dice::DiceTools::BoomY(at);
    }
    EXPECT_EQ(w.Text(), DiceModelWorld::Rows(c.after));
    EXPECT_FALSE(GameCenter::FindMerge(false));
  }
  EXPECT_FALSE(Dice::DiceTools::TakePiece(Key(0, 0), Dice::kRowRocket)) << "a rocket that was taken does not fire";
}

TEST_F(DeskRules, ThePreviewMasksExactlyTheDiceThatWillMergeWithTheDrop) {
  w.Board({"2 2 . 3 .", ". . . 3 .", "4 . . . .", ". . . . .", ". . . . ."});
  // A single 2 at (2, 0) meets the two 2s; a 4 at (0, 1) meets one 4 only.
  Dice::DiceCheck::LoopAB(true, Key(2, 0), 2, -1, 0);
  EXPECT_EQ(Dice::DiceCheck::ListA, (std::vector<int32_t>{Key(1, 0), Key(0, 0)}));
  Dice::DiceCheck::LoopAB(true, Key(0, 1), 4, -1, 0);
  EXPECT_TRUE(Dice::DiceCheck::ListA.empty());
  // A pair: 2 at (2, 0) and 3 at (2, 1) both complete groups.
  Dice::DiceCheck::LoopAB(false, Key(2, 0), 2, Key(2, 1), 3);
  EXPECT_EQ(Dice::DiceCheck::ListA.size(), 2u);
  EXPECT_EQ(Dice::DiceCheck::ListB, (std::vector<int32_t>{Key(3, 1), Key(3, 0)}));
  // The two dice of a pair share the visited set: the same 3s are not counted twice.
  Dice::DiceCheck::LoopAB(false, Key(2, 0), 3, Key(2, 1), 3);
  EXPECT_EQ(Dice::DiceCheck::ListA.size() + Dice::DiceCheck::ListB.size(), 2u);
}

TEST_F(DeskRules, TheSurveyCountsEmptyCellsPairPlacesAndTheHighestValue) {
  struct Case {
    const char* name;
    std::array<const char*, 5> board;
    int empty, doubles, maxId;
  } cases[] = {
      {"an empty desk", {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, 25, 6, 1},
      {"one pair place", {"1 2 3 4 5", "2 3 4 5 6", "3 4 . . 1", "4 5 6 1 2", "5 6 1 2 3"}, 2, 1, 6},
      {"lonely holes hold no pair", {". 2 3 4 5", "2 3 4 5 6", "3 4 . 6 1", "4 5 6 1 2", "5 6 1 2 ."}, 3, 0, 6},
      {"a gem counts, a tool does not", {"7 R . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, 23, 6, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.Board(c.board);
    GameCenter::RefreshGrid();
    EXPECT_EQ(GameCenter::EmptyGrid, c.empty);
    EXPECT_EQ(GameCenter::DoubleEmptyGrid, c.doubles);
    EXPECT_EQ(GameCenter::MaxID, c.maxId);
  }
}

}  // namespace
