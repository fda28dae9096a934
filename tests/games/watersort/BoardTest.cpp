// The logical board: pour rule, win and hint tests, undo history and the extra bottle.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/pools/PoolsMgr.h"
#include "games/watersort/model/Solver.h"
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
  // The playfield reports its settled colours.
  ctrl.SetData(Slots{{0, 0, 0, 2}, {0, 2, 2, 1}, {0, 0, 1, 1}});
  EXPECT_EQ(ctrl.Group->GetSlots(), (Slots{{0, 0, 0, 2}, {0, 2, 2, 1}, {0, 0, 1, 1}}));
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

  // A bottle the playfield shows beyond the board joins the board with what it shows; undone,
  // it stays, empty as it was before.
  ctrl.SetData(Slots{{0, 0, 0, 2}, {0, 0, 2, 1}, {0, 0, 1, 1}, {0, 0, 0, 2}});
  EXPECT_EQ(ctrl.Group->GetSlots(), (Slots{{0, 0, 0, 2}, {0, 0, 2, 1}, {0, 0, 1, 1}, {0, 0, 0, 2}}));
  ASSERT_TRUE(ctrl.Back());
  EXPECT_EQ(ctrl.Group->GetSlots(), (Slots{{0, 0, 0, 2}, {0, 0, 2, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}}));
}

TEST_F(BoardTest, OneExtraBottlePerLevelAndItOutlastsAnUndoPastItsAddition) {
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
  EXPECT_EQ(ctrl.Group->Bottles[3]->Waters, (SlotColors{0, 0, 0, 0}));
  // Back before the addition: the extra bottle stays, empty, and is still the level's only one.
  ASSERT_TRUE(ctrl.Back());
  EXPECT_EQ(ctrl.Group->GetSlots(), (Slots{{1, 2, 1, 2}, {0, 2, 1, 1}, {0, 0, 0, 2}, {0, 0, 0, 0}}));
  EXPECT_TRUE(ctrl.AddBottleed());
  EXPECT_FALSE(ctrl.OnAdd());
  EXPECT_EQ(ctrl.Group->Count(), 4);
}

// The fault a player met on level 3: pour, add the extra bottle, undo, pour into the extra
// bottle, undo. The board must still hold four layers of each colour and stay winnable.
TEST_F(BoardTest, UndoingAroundTheExtraBottleKeepsEveryLayer) {
  WaterSortCtrl ctrl;
  Fill(*ctrl.Group, {{1, 1, 1, 15}, {15, 1, 13, 13}, {13, 15, 15, 13}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  const Slots start = ctrl.Group->GetSlots();
  ASSERT_EQ(ctrl.Pour(0, 3), 3);
  ASSERT_TRUE(ctrl.OnAdd());
  ASSERT_TRUE(ctrl.Back());
  ASSERT_EQ(ctrl.Group->Count(), 6) << "the extra bottle the player sees is part of the board";
  ASSERT_EQ(ctrl.Pour(0, 5), 3);
  ASSERT_TRUE(ctrl.Back());
  Slots expected = start;
  expected.push_back({0, 0, 0, 0});
  EXPECT_EQ(ctrl.Group->GetSlots(), expected);
  EXPECT_TRUE(WaterSort::Solver::Solve(ctrl.Group->GetSlots()).Solved());
}

// Random play on the model: pours that keep the level winnable, extra bottles and undos in any
// order. Every board holds the start's layers, stays winnable, and once the extra bottle is
// there it never goes and no second one comes.
TEST_F(BoardTest, RandomPoursAddsAndUndosKeepTheBoardWhole) {
  const std::vector<Slots> levels = {
      {{1, 1, 1, 15}, {15, 1, 13, 13}, {13, 15, 15, 13}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{11, 11, 6, 11}, {11, 6, 9, 9}, {6, 6, 9, 9}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{16, 16, 17, 8}, {17, 16, 8, 14}, {8, 14, 8, 14}, {14, 17, 16, 17}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  auto layers = [](const Slots& b) {
    std::map<int32_t, int> n;
    for (const SlotColors& s : b) {
      for (int32_t c : s) {
        if (c != 0) ++n[c];
      }
    }
    return n;
  };
  uint32_t x = 12345;
  auto next = [&](uint32_t n) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x % n;
  };
  for (size_t lv = 0; lv < levels.size(); ++lv) {
    for (int run = 0; run < 20; ++run) {
      WaterSortCtrl ctrl;
      Fill(*ctrl.Group, levels[lv]);
      const auto start = layers(levels[lv]);
      bool added = false;
      for (int step = 0; step < 40; ++step) {
        const uint32_t r = next(10);
        std::string what;
        if (r < 6) {
          // A pour the solver says still leads to a win, picked at random among those.
          std::vector<WaterSort::PourStep> good;
          const Slots now = ctrl.Group->GetSlots();
          for (int32_t i = 0; i < ctrl.Group->Count(); ++i) {
            for (int32_t j = 0; j < ctrl.Group->Count(); ++j) {
              Slots b = now;
              if (i == j || WaterSort::ApplyPour(b[static_cast<size_t>(i)], b[static_cast<size_t>(j)]) == 0) continue;
              if (WaterSort::Solver::Solve(b).Solved()) good.push_back({i, j});
            }
          }
          if (good.empty()) continue;
          const auto p = good[next(static_cast<uint32_t>(good.size()))];
          ASSERT_GT(ctrl.Pour(p.from, p.to), 0);
          what = "pour " + std::to_string(p.from) + "->" + std::to_string(p.to);
        } else if (r < 8) {
          ctrl.Back();
          what = "undo";
        } else {
          EXPECT_EQ(ctrl.OnAdd(), !added);
          added = true;
          what = "add";
        }
        SCOPED_TRACE("level " + std::to_string(lv) + " run " + std::to_string(run) + " step " +
                     std::to_string(step) + " " + what);
        const Slots b = ctrl.Group->GetSlots();
        ASSERT_EQ(ctrl.Group->Count(), ctrl.Group->CfgCount + (added ? 1 : 0));
        ASSERT_EQ(ctrl.AddBottleed(), added);
        ASSERT_EQ(layers(b), start);
        ASSERT_TRUE(WaterSort::Solver::Solve(b).Solved());
      }
      if (HasFatalFailure()) return;
    }
  }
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
