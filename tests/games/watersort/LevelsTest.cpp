// Level records: decoding the layout, damaged records, and which record a level plays.
#include <gtest/gtest.h>

#include "framework/tables/TableManagers.h"
#include "games/watersort/model/GameParams.h"
#include "games/watersort/model/WaterSortCtrl.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using WaterSort::BottleGroup;
using WaterSort::GameParams;
using WaterSort::SlotColors;
using WaterSort::WaterSortCtrl;

// Runs the level code on a small table written to a temporary directory, so the results do not
// depend on the committed levels. Record 1 is sound, record 2 has values above 17 and short
// pieces, and record 7 is damaged.
class LevelsTest : public ::testing::Test {
 protected:
  LevelsTest() {
    // Two heading rows come before the records. Count may exceed the bottles described: record 1
    // describes three and asks for four.
    dir.Write("cfg/levels/lvdata.txt",
              "关卡\t瓶子数\t布局\t每行瓶数\n"
              "ID\tCount\tDesc\tColumn\n"
              "1\t4\t0,0,1,2|0,2,1,1|2,1,2,1\t4\n"
              "2\t3\t18,17,35,0|3|0,0,0,0\t2\n"
              "7\t2\t1,1,1,1|\t2\n");
    // The world is built here rather than in an initializer because the table has to be on disk
    // and its directory known first.
    TestWorldOptions o;
    o.resources = dir.Path();
    world = std::make_unique<TestWorld>(std::move(o));
  }
  // CurLv is static and outlives the fixture, so it is put back for whichever test runs next.
  ~LevelsTest() override { GameParams::CurLv = 1; }

  // Declared before world so that it is destroyed after it, and the files outlast the world that
  // was pointed at them.
  TempDir dir;
  std::unique_ptr<TestWorld> world;
};

TEST_F(LevelsTest, LayoutFillsBottlesTopFirstAndLeavesTheRestEmpty) {
  GameParams::CurLv = 1;
  WaterSortCtrl ctrl;
  ASSERT_TRUE(ctrl.SetData(GameParams::CurLv));
  // Slot 0 is the top of a bottle. The fourth bottle is not in the layout text; it comes from
  // Count 4 and starts empty.
  EXPECT_EQ(ctrl.Group->GetSlots(),
            (std::vector<SlotColors>{{0, 0, 1, 2}, {0, 2, 1, 1}, {2, 1, 2, 1}, {0, 0, 0, 0}}));
  EXPECT_EQ(ctrl.Group->Column, 4);
  EXPECT_EQ(ctrl.Group->CfgCount, 4);
  EXPECT_EQ(ctrl.Group->Row(), 1);

  // Starting at -1 shows that GetTopColor writes both outputs, even for an empty bottle, where
  // both become 0. In 0,0,1,2 the top liquid is colour 1 at index 2, one layer deep.
  int32_t layer = -1, num = -1;
  EXPECT_EQ(ctrl.Group->Bottles[0]->GetTopColor(layer, num), 1);
  EXPECT_EQ(layer, 2);
  EXPECT_EQ(num, 1);
  EXPECT_EQ(ctrl.Group->Bottles[3]->GetTopColor(layer, num), 0);
  EXPECT_EQ(layer, 0);
  EXPECT_EQ(num, 0);

  // The decoded layout is kept: the record's text is not read again.
  Levels* record = LevelsManager::GetSingleData(1);
  record->Desc = "5,5,5,5";
  // Decoding the new text would give one bottle instead of three.
  ASSERT_EQ(record->GetWater().size(), 3u);
  EXPECT_EQ(record->GetWater()[2].Data, (std::vector<int32_t>{2, 1, 2, 1}));
}

TEST_F(LevelsTest, ValuesWrapOntoSeventeenColoursAndShortPiecesLeaveLowerSlotsEmpty) {
  GameParams::CurLv = 2;
  WaterSortCtrl ctrl;
  ASSERT_TRUE(ctrl.SetData(GameParams::CurLv));
  // Values above 17 wrap round in steps of 17: 18 becomes 1 and 35 becomes 1, while 17 stays and 0
  // remains empty. The lone 3 fills the top slot and leaves zeros below it.
  EXPECT_EQ(ctrl.Group->GetSlots(), (std::vector<SlotColors>{{1, 17, 1, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(ctrl.Group->Row(), 2);  // three bottles, two per row
}

// One broken record: count, desc and column are copied into it, and reason is a fragment its log
// message must contain.
struct Damaged {
  const char* name;
  int32_t count;
  const char* desc;
  int32_t column;
  const char* reason;
};

TEST_F(LevelsTest, DamagedRecordsLogOnceAndGiveAnEmptyBoard) {
  const Damaged cases[] = {
      {"trailing separator", 3, "1,1,1,1|", 3, "bottle 1 has the value \"\""},
      {"empty piece", 3, "1,1,1,1||2,2,2,2", 3, "bottle 1 has the value \"\""},
      {"empty layout", 3, "", 3, "bottle 0 has the value \"\""},
      {"not a number", 3, "1,x,1,1", 3, "bottle 0 has the value \"x\""},
      {"too large for a number", 3, "99999999999,1,1,1", 3, "not a number"},
      {"negative value", 3, "1,1,-2,1", 3, "negative value -2"},
      {"five values in a bottle", 3, "0,1,1,1,1", 3, "bottle 0 has 5 values"},
      {"more bottles than Count", 1, "1,1,1,1|2,2,2,2", 1, "2 bottles are described but Count is 1"},
      {"no bottles", 0, "1,1,1,1", 1, "Count 0"},
      {"too many bottles", 1000000, "1,1,1,1", 7, "Count 1000000"},
      {"Column 0", 2, "1,1,1,1", 0, "Column 0"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.name);
    Levels record;
    record.ID = 9;
    record.Count = c.count;
    record.Desc = c.desc;
    record.Column = c.column;
    // A fresh capture for each case, so the count of 1 below covers this record alone. Both
    // IsValidWater and GetWater have been called by then, so asking again must not log again.
    LogCapture log;
    EXPECT_FALSE(record.IsValidWater());
    EXPECT_TRUE(record.GetWater().empty());
    EXPECT_EQ(log.CountContaining("level 9 is not a playable layout"), 1);
    EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines().front());

    // The group comes from a pool and is handed back at the end of each case. A refused record
    // must leave it with no bottles and no rows, even when Column is 0.
    BottleGroup* board = BottleGroup::Get();
    EXPECT_FALSE(board->SetData(&record));
    EXPECT_EQ(board->Count(), 0);
    EXPECT_EQ(board->Row(), 0);
    PoolsMgr::Reset(board);
  }
}

TEST_F(LevelsTest, ABadOrMissingCurrentLevelIsReportedToTheGameFlow) {
  WaterSortCtrl ctrl;
  LogCapture log;
  // Record 7 is in the table but ends in a separator, while level 8 has no record at all. The two
  // failures must log different messages.
  GameParams::CurLv = 7;
  EXPECT_FALSE(ctrl.SetData(GameParams::CurLv));
  EXPECT_EQ(ctrl.Group->Count(), 0);
  EXPECT_TRUE(log.Contains("level 7 is not a playable layout"));

  GameParams::CurLv = 8;
  EXPECT_EQ(GameParams::GetCurLvCfg(), nullptr);
  EXPECT_FALSE(ctrl.SetData(GameParams::CurLv));
  EXPECT_TRUE(log.Contains("no record 8 for level 8"));

  // The next good level builds normally on the same controller.
  GameParams::CurLv = 1;
  EXPECT_TRUE(ctrl.SetData(GameParams::CurLv));
  EXPECT_EQ(ctrl.Group->Count(), 4);
}

TEST(GameParamsLookup, LevelsPast3000ReplayRecords2000To2999) {
  // Up to 3000 a level is its own key. Beyond that the pairs follow 2000 + level % 1000, so 4000
  // gives 2000 and 12345 gives 2345.
  const std::pair<int32_t, int32_t> cases[] = {{1, 1},       {2999, 2999}, {3000, 3000}, {3001, 2001},
                                               {3999, 2999}, {4000, 2000}, {4001, 2001}, {12345, 2345}};
  for (auto [level, key] : cases) EXPECT_EQ(GameParams::GetLvKey(level), key) << "level " << level;
}

}  // namespace
