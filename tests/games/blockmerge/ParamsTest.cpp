// Block Merge's score, best, today's best, merge log, tool prices and counters, and how each
// stored value is read back, also when it is damaged or from another day.
#include <gtest/gtest.h>

#include "framework/app/TimeUtils.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/blockmerge/model/Launch2048Params.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using LaunchDrop2048::Launch2048Params;

constexpr int64_t kDay = 86400000LL;
constexpr int64_t kNoon = 1797940800000LL;  // 2026-12-22 12:00 UTC, day 356

TestWorldOptions At(int64_t clockMs, const std::filesystem::path& prefs = {}) {
  TestWorldOptions o;
  o.clockMs = clockMs;
  o.prefsFile = prefs;
  return o;
}

// A world whose device clock reads UTC at a given moment.
struct DayWorld : TestWorld {
  explicit DayWorld(int64_t clockMs, const std::filesystem::path& prefs = {}) : TestWorld(At(clockMs, prefs)) {
    Player().Clock().SetUtcOffsetMinutes(0);
  }
};

class Params : public ::testing::Test {
 protected:
  DayWorld world{kNoon};
  BusSpy spy;
};

TEST_F(Params, TheFirstBombAndSwapAreFreeAndUndoAlwaysCostsFifty) {
  Launch2048Params p("board");
  EXPECT_EQ(p.BOM_COIN(), 0);
  EXPECT_EQ(p.SWITCH_COIN(), 0);
  EXPECT_EQ(p.BACK_COIN(), 50);
  p.CountBom();
  p.CountSwitch();
  EXPECT_EQ(p.BOM_COIN(), 100);
  EXPECT_EQ(p.SWITCH_COIN(), 150);
  // The lifetime counts survive a new game and a new start; this game's counts do not.
  p.Reset();
  EXPECT_EQ(p.BomCount, 0);
  Launch2048Params again("board");
  EXPECT_EQ(again.BOM_COIN(), 100);
  EXPECT_EQ(again.UseSwitchCount, 1);
  EXPECT_EQ(again.SwitchCount, 0);
}

TEST_F(Params, AMergeAddsItsValueAndIsCountedInTheLog) {
  Launch2048Params p("board");
  p.AddScore(BigData(16));
  EXPECT_EQ(p.Score(), BigData(16));
  EXPECT_EQ(p.LogBox.at(BigData(16)), 1);
  EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Params::kLogKey), R"({"keys":["16"],"values":[1]})");
  EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Params::kScoreKey), "16");
  // Compared as numbers: 1024 is larger than 8, though "8" sorts after "1024" as text.
  p.AddScore(BigData(8));
  p.AddScore(BigData(1024));
  EXPECT_EQ(p.MaxLogBox(), BigData(1024));
  Launch2048Params again("board");
  EXPECT_EQ(again.MaxLogBox(), BigData(1024));
  EXPECT_EQ(again.Score(), BigData(1048));
}

TEST_F(Params, ABestThatRisesIsReportedOncePerRise) {
  Launch2048Params p("leaderboard.blockmerge");
  p.AddScore(BigData(8));
  p.AddScore(BigData(16));
  EXPECT_TRUE(spy.Saw("ReportScore leaderboard.blockmerge 8"));
  EXPECT_TRUE(spy.Saw("ReportScore leaderboard.blockmerge 24"));
  EXPECT_EQ(spy.Count(MsgID::ReportScore), 2);
  p.Reset();
  p.AddScore(BigData(8));  // below the best: nothing to report
  EXPECT_EQ(spy.Count(MsgID::ReportScore), 2);
  EXPECT_EQ(p.PerScore, BigData(24));
  // A best past a 64-bit integer is reported as the largest the service takes, not as 0.
  p.SetScore(BigData(70, false));
  EXPECT_TRUE(spy.Saw("ReportScore leaderboard.blockmerge 9223372036854775807"));
}

TEST_F(Params, TheScoreRefusesToGrowPastTheLargestValue) {
  Launch2048Params p("board");
  p.SetScore(BigData::Max());
  LogCapture log;
  p.AddScore(BigData(4));
  EXPECT_EQ(p.Score(), BigData::Max());
  EXPECT_TRUE(log.Contains("cannot grow"));
  EXPECT_EQ(p.LogBox.at(BigData(4)), 1);
}

TEST_F(Params, ANewGameResetsTheThresholds) {
  Launch2048Params p("board");
  Launch2048Params::FirstScore = BigData(8192);
  Launch2048Params::DoubleScore = BigData(1024);
  p.AddScore(BigData(64));
  p.SetLastOver(1);
  p.Reset();
  EXPECT_EQ(p.Score(), BigData());
  EXPECT_EQ(p.LastOver(), 0);
  EXPECT_EQ(Launch2048Params::PerMaxScore, BigData(8192));
  EXPECT_EQ(Launch2048Params::FirstScore, BigData(256));
  EXPECT_EQ(Launch2048Params::DoubleScore, BigData(256));
  EXPECT_EQ(p.MaxScore, BigData(64));
  EXPECT_EQ(p.ToDayMaxScore, BigData(64));
  Launch2048Params::PerMaxScore = BigData(2048);
}

TEST(ParamsDays, TodaysBestIsKeyedByTheFullDate) {
  TempDir dir;
  auto prefs = dir / "prefs.db";
  {
    DayWorld world(kNoon, prefs);
    Launch2048Params p("board");
    p.AddScore(BigData(512));
    EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Params::kToDayKey), "512:2026356");
    p.Reset();
    world.Store().Flush();
  }
  {
    // Later the same day: kept. The same day of the next year: not today's any more.
    DayWorld world(kNoon + kDay / 4, prefs);
    EXPECT_EQ(Launch2048Params("board").ToDayMaxScore, BigData(512));
  }
  {
    DayWorld world(kNoon + 365 * kDay, prefs);
    EXPECT_EQ(TimeUtils::Day(), 356);
    EXPECT_EQ(Launch2048Params("board").ToDayMaxScore, BigData());
  }
  {
    // A save of the older form (a day of the year only) is never taken for today.
    DayWorld world(kNoon, prefs);
    PlayerPrefsMgr::SetString(Launch2048Params::kToDayKey, "700:356");
    EXPECT_EQ(Launch2048Params("board").ToDayMaxScore, BigData());
  }
}

TEST(ParamsDays, AGameResumedOnANewDayMakesItsScoreTodaysBest) {
  TempDir dir;
  auto prefs = dir / "prefs.db";
  {
    DayWorld world(kNoon, prefs);
    Launch2048Params p("board");
    p.AddScore(BigData(256));
    world.Store().Flush();
  }
  DayWorld world(kNoon + kDay, prefs);
  Launch2048Params p("board");
  EXPECT_EQ(p.Score(), BigData(256));
  EXPECT_EQ(p.ToDayMaxScore, BigData(256));
  EXPECT_EQ(PlayerPrefsMgr::GetString(Launch2048Params::kToDayKey), "256:2026357");
}

TEST_F(Params, StoredValuesThatAreNotWhatTheyShouldBeReadAsDefaults) {
  struct Case {
    const char* key;
    const char* text;  // a text value, or null for an int
    int32_t number;
  } cases[] = {
      {Launch2048Params::kScoreKey, "12x", 0},
      {Launch2048Params::kScoreKey, "-40", 0},
      {Launch2048Params::kMaxScoreKey, "1234567890123456789012345678901234567890", 0},
      {Launch2048Params::kToDayKey, "500", 0},
      {Launch2048Params::kToDayKey, "abc:2026356", 0},
      {Launch2048Params::kToDayKey, "500:", 0},
      {Launch2048Params::kLogKey, "not json", 0},
      {Launch2048Params::kLogKey, R"({"keys":["16","32"],"values":[1]})", 0},
      {Launch2048Params::kBomKey, nullptr, -3},
      {Launch2048Params::kContinueKey, nullptr, -1},
      {Launch2048Params::kLastOverKey, nullptr, 7},
  };
  for (const auto& c : cases) {
    if (c.text) {
      PlayerPrefsMgr::SetString(c.key, c.text);
    } else {
      PlayerPrefsMgr::SetInt(c.key, c.number);
    }
    LogCapture log;
    Launch2048Params p("board");
    EXPECT_EQ(log.CountContaining("Block Merge:"), 1) << c.key << " " << (c.text ? c.text : "");
    EXPECT_EQ(p.Score(), BigData());
    EXPECT_EQ(p.MaxScore, BigData());
    EXPECT_EQ(p.ToDayMaxScore, BigData());
    EXPECT_TRUE(p.LogBox.empty());
    EXPECT_EQ(p.BomCount, 0);
    EXPECT_EQ(p.ContinueCount, 0);
    EXPECT_EQ(p.LastOver(), 0);
    if (c.text) {
      PlayerPrefsMgr::DeleteKey(c.key);
    } else {
      PlayerPrefsMgr::SetInt(c.key, 0);
    }
  }
  // Entries of a readable log that are no block value and count are dropped, the rest kept.
  PlayerPrefsMgr::SetString(Launch2048Params::kLogKey, R"({"keys":["16","3","x","64"],"values":[2,1,1,-5]})");
  LogCapture log;
  Launch2048Params p("board");
  EXPECT_EQ(p.LogBox.size(), 1u);
  EXPECT_EQ(p.LogBox.at(BigData(16)), 2);
  EXPECT_TRUE(log.Contains("3 entries"));
}

}  // namespace
