// The logical board: pour rule, win and hint tests, undo history and the extra bottle.
#include <gtest/gtest.h>

#include "framework/pools/PoolsMgr.h"
#include "games/watersort/model/WaterSortCtrl.h"
#include "tests/support/TestWorld.h"

namespace {

using WaterSort::Bottle;
using WaterSort::BottleGroup;
using WaterSort::SlotColors;
using WaterSort::WaterSortCtrl;
using Slots = std::vector<SlotColors>;

class BoardTest : public ::testing::Test {
 protected:
  // Puts these bottles on the board; the level's own count is `cfgCount` (default: all of them).
  static void Fill(BottleGroup& board, const Slots& slots, int32_t cfgCount = -1) {
    board.ClearBottles();
    board.Column = 4;
    board.CfgCount = cfgCount < 0 ? static_cast<int32_t>(slots.size()) : cfgCount;
    for (const SlotColors& s : slots) {
      Bottle* b = Bottle::Get();
      b->SetData(s);
      board.Bottles.push_back(b);
    }
  }

  TestWorld world;
};

struct PourCase {
  const char* name;
  SlotColors src, dst;
  int32_t moved;
  SlotColors srcAfter, dstAfter;
};

TEST_F(BoardTest, PourRule) {
  const PourCase cases[] = {
      {"a run of 3 into 2 free slots moves 2", {0, 1, 1, 1}, {0, 0, 1, 2}, 2, {0, 0, 0, 1}, {1, 1, 1, 2}},
      {"the whole top run goes into an empty bottle", {1, 1, 2, 3}, {0, 0, 0, 0}, 2, {0, 0, 2, 3}, {0, 0, 1, 1}},
      {"a finished bottle can be poured out", {4, 4, 4, 4}, {0, 0, 0, 0}, 4, {0, 0, 0, 0}, {4, 4, 4, 4}},
      {"a different top colour refuses", {0, 1, 2, 2}, {0, 2, 3, 3}, 0, {0, 1, 2, 2}, {0, 2, 3, 3}},
      {"a full bottle refuses", {0, 0, 1, 1}, {1, 2, 3, 4}, 0, {0, 0, 1, 1}, {1, 2, 3, 4}},
      {"an empty source pours nothing", {0, 0, 0, 0}, {0, 0, 0, 0}, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      // Bottles with a gap: the run skips empty slots, the target fills its lowest empty slot.
      {"the run skips an empty slot", {1, 0, 1, 2}, {0, 0, 0, 0}, 2, {0, 0, 0, 2}, {0, 0, 1, 1}},
      {"the lowest empty slot fills first", {0, 0, 0, 5}, {5, 0, 0, 6}, 1, {0, 0, 0, 0}, {5, 0, 5, 6}},
  };
  for (const PourCase& c : cases) {
    SCOPED_TRACE(c.name);
    BottleGroup* board = BottleGroup::Get();
    Fill(*board, {c.src, c.dst});
    const WaterSort::PourJudge judge = board->JudgePour(0, 1);
    EXPECT_EQ(judge.legal, c.moved > 0);
    EXPECT_EQ(judge.moved, c.moved);
    EXPECT_EQ(board->Pour(0, 1), c.moved);
    EXPECT_EQ(board->GetSlots(), (Slots{c.srcAfter, c.dstAfter}));
    PoolsMgr::Reset(board);
  }

  BottleGroup* board = BottleGroup::Get();
  Fill(*board, {{0, 0, 1, 1}, {0, 0, 0, 0}});
  EXPECT_EQ(board->Pour(0, 0), 0);  // a bottle onto itself
  EXPECT_EQ(board->Pour(0, 2), 0);  // no such bottle
  EXPECT_EQ(board->Pour(-1, 1), 0);
  EXPECT_EQ(board->GetSlots(), (Slots{{0, 0, 1, 1}, {0, 0, 0, 0}}));
}

TEST_F(BoardTest, WinAndHintTests) {
  struct Case {
    const char* name;
    Slots slots;
    bool win, needTip;
  };
  const Case cases[] = {
      {"finished and empty bottles win", {{1, 1, 1, 1}, {0, 0, 0, 0}, {2, 2, 2, 2}}, true, false},
      {"only empty bottles", {{0, 0, 0, 0}, {0, 0, 0, 0}}, true, true},
      {"only a part of a run would fit", {{0, 0, 1, 2}, {0, 0, 0, 2}, {1, 1, 1, 2}}, false, true},
      {"an empty bottle next to liquid", {{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 0, 0, 0}}, false, false},
      {"the only match has less room than the run", {{0, 1, 1, 1}, {0, 0, 1, 1}, {3, 4, 3, 4}}, false, true},
      {"a match with just enough room for the run", {{0, 1, 1, 1}, {0, 0, 0, 1}, {3, 4, 3, 4}}, false, false},
      {"full bottles, no room anywhere", {{1, 2, 1, 2}, {2, 1, 2, 1}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BottleGroup* board = BottleGroup::Get();
    Fill(*board, c.slots);
    EXPECT_EQ(board->IsWin(), c.win);
    EXPECT_EQ(board->NeedTipAdd(), c.needTip);
    PoolsMgr::Reset(board);
  }
}

TEST_F(BoardTest, UndoStepsBackOnePourAtATime) {
  WaterSortCtrl ctrl;
  const Slots start{{0, 1, 1, 2}, {0, 0, 2, 1}, {0, 0, 0, 0}};
  Fill(*ctrl.Group, start);
  EXPECT_FALSE(ctrl.Back());  // nothing poured yet

  EXPECT_EQ(ctrl.Pour(1, 0), 0);  // illegal: no snapshot
  EXPECT_TRUE(ctrl.StepGroup.empty());
  ASSERT_EQ(ctrl.Pour(0, 2), 2);
  const Slots afterFirst = ctrl.Group->GetSlots();
  // The playfield reports its settled colours; one more bottle there than here is appended empty.
  ctrl.SetData(Slots{{0, 0, 0, 2}, {0, 2, 2, 1}, {0, 0, 1, 1}, {3, 3, 3, 3}});
  EXPECT_EQ(ctrl.Group->GetSlots(), (Slots{{0, 0, 0, 2}, {0, 2, 2, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}}));
  ASSERT_EQ(ctrl.StepGroup.size(), 2u);

  ASSERT_TRUE(ctrl.Back());
  EXPECT_EQ(ctrl.Group->GetSlots(), afterFirst);
  ASSERT_TRUE(ctrl.Back());
  EXPECT_EQ(ctrl.Group->GetSlots(), start);
  EXPECT_EQ(ctrl.Group->CfgCount, 3);
  EXPECT_FALSE(ctrl.Back());

  ctrl.Pour(0, 2);
  ctrl.Reset();
  EXPECT_TRUE(ctrl.StepGroup.empty());
  EXPECT_EQ(ctrl.Group->GetSlots(), afterFirst);  // the board itself stays
  EXPECT_FALSE(ctrl.Back());
}

TEST_F(BoardTest, OneExtraBottlePerLevelUnlessUndoneToBeforeIt) {
  WaterSortCtrl ctrl;
  Fill(*ctrl.Group, {{1, 2, 1, 2}, {0, 2, 1, 1}, {0, 0, 0, 2}});
  ASSERT_EQ(ctrl.Pour(1, 2), 1);  // snapshot of the three-bottle board

  EXPECT_FALSE(ctrl.AddBottleed());
  EXPECT_TRUE(ctrl.OnAdd());
  EXPECT_EQ(ctrl.Group->Count(), 4);
  EXPECT_EQ(ctrl.Group->Bottles[3]->Waters, (SlotColors{0, 0, 0, 0}));
  EXPECT_TRUE(ctrl.AddBottleed());
  EXPECT_FALSE(ctrl.OnAdd());
  EXPECT_EQ(ctrl.Group->Count(), 4);
  EXPECT_EQ(ctrl.StepGroup.size(), 1u);  // adding takes no snapshot

  ASSERT_EQ(ctrl.Pour(0, 3), 1);
  ASSERT_TRUE(ctrl.Back());
  EXPECT_TRUE(ctrl.AddBottleed());
  ASSERT_TRUE(ctrl.Back());
  EXPECT_EQ(ctrl.Group->Count(), 3);
  EXPECT_FALSE(ctrl.AddBottleed());
  EXPECT_TRUE(ctrl.OnAdd());
}

TEST_F(BoardTest, SnapshotsAreRecycledThroughThePools) {
  WaterSortCtrl ctrl;
  auto play = [&] {
    Fill(*ctrl.Group, {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}});
    for (int i = 0; i < 10; ++i) ASSERT_GT(ctrl.Pour(i % 2, (i + 1) % 2), 0);
    while (ctrl.Back()) {
    }
    ctrl.Pour(0, 1);
    ctrl.Reset();
  };
  play();
  const int32_t bottles = PoolsMgr::inst().Find(PoolType::Bottle)->CreateCount();
  const int32_t boards = PoolsMgr::inst().Find(PoolType::BottleGroup)->CreateCount();
  play();
  play();
  EXPECT_EQ(PoolsMgr::inst().Find(PoolType::Bottle)->CreateCount(), bottles);
  EXPECT_EQ(PoolsMgr::inst().Find(PoolType::BottleGroup)->CreateCount(), boards);
}

TEST_F(BoardTest, ARecycledBottleFilledFromAShortPieceIsEmptyBelowIt) {
  Bottle* used = Bottle::Get();
  used->Waters = {1, 2, 3, 4};
  PoolsMgr::Reset(used);
  WaterData piece;
  piece.Data = {0, 6};
  Bottle* again = Bottle::Get(&piece);
  ASSERT_EQ(again, used);
  EXPECT_EQ(again->Waters, (SlotColors{0, 6, 0, 0}));
}

}  // namespace
