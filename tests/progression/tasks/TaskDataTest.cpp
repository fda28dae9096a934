// Task progress on a small fixture table: adding and setting, daily rows across midnight,
// the stored list merged into the table, the shown rows, big-number targets and claims.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "progression/tasks/TaskDataMgr.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int64_t kNoon = 1797940800000LL;  // 2026-12-22 12:00 UTC, day 356
constexpr int64_t kDay = 86400000LL;

// id, kind, daily, reward, target, text target, level, achievement
const char* kTable =
    "编号\t名称\t描述\t类型\t星级\t每日\t奖励\t目标\t目标文本\t共存\t等级\t成就\n"
    "ID\tName\tDesc\tbType\tStarNum\tIsDaily\tReward\tIntParams\tStrParams\tUICoexist\tlv\tachievement\n"
    "1\tlogin\t登录游戏{0}次\t1\t0\t1\t20\t1\t\t0\t0\t\n"
    "2\tplay\t玩{0}局游戏\t4\t0\t1\t40\t3\t\t0\t0\t\n"
    "3\tlv5\t完成{0}个关卡\t17\t0\t0\t30\t5\t\t0\t1\t水落石出\n"
    "4\tlv20\t完成{0}个关卡\t17\t0\t0\t60\t20\t\t0\t2\t水落石出\n"
    "5\tdl\t下载{0}款推荐游戏\t8\t0\t0\t150\t1\t\t0\t0\t\n"
    "6\tm512\t合成出方块{0}\t101\t0\t0\t30\t0\t512\t0\t1\t合成之王\n"
    "7\tm1024\t合成出方块{0}\t101\t0\t0\t50\t0\t1K\t0\t2\t合成之王\n"
    "8\tm2048\t合成出方块{0}\t101\t0\t0\t80\t0\t2K\t0\t3\t合成之王\n"
    "9\tm4096\t合成出方块{0}\t101\t0\t0\t120\t0\t4K\t0\t4\t合成之王\n"
    "10\tcoins\t累计花费{0}个金币\t13\t0\t0\t10\t100\t\t0\t0\t\n";

class Tasks : public ::testing::Test {
 protected:
  Tasks() {
    dir.Write("cfg/Task.txt", kTable);
    dir.Write("cfg/BoxNum.txt", "编号\t数字\n_ID\t_Data\n9\t512\n10\t1K\n11\t2K\n12\t4K\n");
    Start();
  }
  void Start() {
    world.reset();
    TestWorldOptions o;
    o.resources = dir.Path();
    o.prefsFile = dir / "prefs.db";
    o.clockMs = now;
    world = std::make_unique<TestWorld>(std::move(o));
    world->Player().Clock().SetUtcOffsetMinutes(0);
    data = TaskDataMgr();
    data.Load();
  }
  void SetClock(int64_t ms) {
    now = ms;
    world->Player().Clock().SetFixed(ms);
  }
  TaskData& T(int id) { return *data.Find(id); }

  TempDir dir;
  int64_t now = kNoon;
  std::unique_ptr<TestWorld> world;
  TaskDataMgr data;
};

TEST_F(Tasks, ReportsAddOrSetTheProgressOfEveryTaskOfTheirKind) {
  data.CompleteTask(TaskType::CompleteLv, 3, true);
  data.CompleteTask(TaskType::CompleteLv, 4, true);
  EXPECT_EQ(T(3).Progress, 7);  // both levels of the kind count at once
  EXPECT_EQ(T(4).Progress, 7);
  EXPECT_TRUE(TaskDataMgr::CanClaim(T(3)));
  EXPECT_FALSE(TaskDataMgr::CanClaim(T(4)));
  data.CompleteTask(TaskType::CompleteLv, 2, false);
  EXPECT_EQ(T(3).Progress, 2);
  data.CompleteTask(TaskType::LJ_Bom, 5, true);  // no task of that kind: nothing changes
  EXPECT_EQ(T(3).Progress, 2);
  // A running count never wraps round.
  data.CompleteTask(TaskType::LJ_UseCoin, 2147483000, true);
  data.CompleteTask(TaskType::LJ_UseCoin, 2147483000, true);
  EXPECT_EQ(T(10).Progress, 2147483647);
}

TEST_F(Tasks, ADailyTaskReachedTodayIgnoresReportsAndCountsOneDailyCompletion) {
  BusSpy spy;
  for (int i = 0; i < 5; ++i) data.CompleteTask(TaskType::Daily_PlayGame, 1, true);
  EXPECT_EQ(T(2).Progress, 3);
  EXPECT_EQ(spy.Count(MsgID::CompleteTask), 1);
  EXPECT_TRUE(spy.Saw("CompleteTask 16 1 1"));
  EXPECT_EQ(spy.Count(MsgID::ChengjiuTip), 0);  // no achievement on that kind
}

TEST_F(Tasks, ReachingATargetWithAnAchievementAsksForItsToastEveryTime) {
  BusSpy spy;
  data.CompleteTask(TaskType::CompleteLv, 5, true);
  data.CompleteTask(TaskType::CompleteLv, 1, true);
  // The toast decides what it shows; the progress reports each reach.
  EXPECT_EQ(spy.Count(MsgID::ChengjiuTip), 2);
  EXPECT_EQ(TaskDataMgr::ChengjiuName(T(4)), "水落石出");
  EXPECT_TRUE(TaskDataMgr::HaveChengjiu(T(4)));
  EXPECT_FALSE(TaskDataMgr::HaveChengjiu(T(2)));
}

TEST_F(Tasks, DailyRowsStartAgainAtLocalMidnightAndCumulativeOnesDoNot) {
  data.CompleteTask(TaskType::Daily_Login, 1, true);
  data.CompleteTask(TaskType::CompleteLv, 5, true);
  ASSERT_GT(data.Claim(T(1)), 0);
  ASSERT_GT(data.Claim(T(3)), 0);
  SetClock(kNoon + 11 * 3600000LL);  // 23:00 the same day
  EXPECT_FALSE(data.Update(false));
  EXPECT_TRUE(T(1).Claimed);
  SetClock(kNoon + 12 * 3600000LL + 1000);  // just past midnight
  EXPECT_TRUE(data.Update(false));
  EXPECT_FALSE(T(1).Claimed);
  EXPECT_EQ(T(1).Progress, 0);
  EXPECT_TRUE(T(3).Claimed);
  EXPECT_EQ(T(3).Progress, 5);
  // The next report reaches the target again and counts another daily completion.
  BusSpy spy;
  data.CompleteTask(TaskType::Daily_Login, 1, true);
  EXPECT_TRUE(TaskDataMgr::CanClaim(T(1)));
  EXPECT_TRUE(spy.Saw("CompleteTask 16 1 1"));
}

TEST_F(Tasks, AStartOnALaterDayFindsTheDailyRowsFresh) {
  data.CompleteTask(TaskType::Daily_PlayGame, 3, true);
  data.Claim(T(2));
  data.CompleteTask(TaskType::CompleteLv, 7, true);
  data.Save();
  world->Store().Flush();
  Start();  // the same day
  EXPECT_TRUE(T(2).Claimed);
  EXPECT_EQ(T(2).Time, TaskDataMgr::Today());
  now = kNoon + 366 * kDay;  // the same day of the year, a year later
  Start();
  EXPECT_FALSE(T(2).Claimed);
  EXPECT_EQ(T(2).Progress, 0);
  EXPECT_EQ(T(2).Time, 0);
  EXPECT_EQ(T(3).Progress, 7);
}

TEST_F(Tasks, StoredProgressIsMergedIntoTheTableById) {
  struct Case {
    const char* stored;
    int logLines;
    int progress3;
    bool claimed1;
  } cases[] = {
      // Row 99 is gone from the table, rows 4 to 10 are new to the store.
      {R"({"target":[{"_TaskID":3,"_Progress":4,"_Claimed":false,"_Time":0},)"
       R"({"_TaskID":99,"_Progress":8,"_Claimed":true,"_Time":0},{"_TaskID":1,"_Progress":1,"_Claimed":true,"_Time":0}],"_Day":2026356})",
       1, 4, true},
      {"not json at all", 1, 0, false},
      {R"({"target":"nope"})", 1, 0, false},
      {R"({"target":[{"_TaskID":3,"_Progress":-5,"_Claimed":"yes"}],"_Day":2026356})", 0, 0, false},
  };
  for (const auto& c : cases) {
    PlayerPrefsMgr::SetString(TaskDataMgr::kKey, c.stored);
    LogCapture log;
    data = TaskDataMgr();
    data.Load();
    ASSERT_EQ(data.Data.size(), 10u) << c.stored;
    EXPECT_EQ(T(3).Progress, c.progress3) << c.stored;
    EXPECT_EQ(T(1).Claimed, c.claimed1) << c.stored;
    EXPECT_EQ(T(8).Progress, 0) << c.stored;
    EXPECT_EQ(log.CountContaining("stored tasks"), c.logLines) << c.stored;
  }
}

// The saved text is written by hand: it must be the JSON earlier versions stored, and load back.
TEST_F(Tasks, TheSavedListIsTheJsonDumpOfTheRowsAndLoadsBack) {
  T(1).Claimed = true;
  T(2).Progress = 12;
  T(3).Progress = 2147483647;
  T(4).Time = 2026356;
  data.DailyDay = 2026356;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& t : data.Data) {
    list.push_back({{"_TaskID", t.TaskID}, {"_Progress", t.Progress}, {"_Claimed", t.Claimed}, {"_Time", t.Time}});
  }
  const std::string expected = nlohmann::json{{"target", std::move(list)}, {"_Day", data.DailyDay}}.dump();
  EXPECT_EQ(data.ToJson(), expected);
  std::string reused = "left over from an earlier, much longer save";
  data.WriteJson(reused);
  EXPECT_EQ(reused, expected);

  data.Save();
  data = TaskDataMgr();
  data.Load();
  EXPECT_TRUE(T(1).Claimed);
  EXPECT_EQ(T(3).Progress, 2147483647);
  EXPECT_EQ(data.ToJson(), expected);
}

TEST_F(Tasks, AnOldDayOfTheYearStampCountsOnlyWhenItIsToday) {
  PlayerPrefsMgr::SetString(TaskDataMgr::kKey,
                            R"({"target":[{"_TaskID":2,"_Progress":3,"_Claimed":false,"_Time":356},)"
                            R"({"_TaskID":3,"_Progress":5,"_Claimed":false,"_Time":355}],"_Day":2026356})");
  data = TaskDataMgr();
  data.Load();
  EXPECT_EQ(T(2).Time, 2026356);
  EXPECT_EQ(T(3).Time, 0);
}

TEST_F(Tasks, TheWindowListsTheFirstUnclaimedRowOfEachKindBestFirst) {
  data.CompleteTask(TaskType::CompleteLv, 12, true);
  data.CompleteTask(TaskType::Daily_PlayGame, 1, true);
  data.CompleteTask(TaskType::Download, 1, true);
  auto ids = [&](int page, bool more) {
    std::vector<int> out;
    for (auto* t : data.GetShowData(page, more)) out.push_back(t->TaskID);
    return out;
  };
  // Level 5 is done (ratio 2.4), the merge and coin rows have nothing yet.
  EXPECT_EQ(ids(0, false), (std::vector<int>{3, 6, 10}));
  EXPECT_EQ(ids(0, true), (std::vector<int>{3, 5, 6, 10}));
  ASSERT_GT(data.Claim(T(3)), 0);
  EXPECT_EQ(data.Claim(T(3)), 0);  // once
  // The next level of the kind shows with what it gathered meanwhile.
  EXPECT_EQ(ids(0, false), (std::vector<int>{4, 6, 10}));
  EXPECT_EQ(T(4).Progress, 12);
  // A daily row claimed today stays in the list, last, until tomorrow.
  data.CompleteTask(TaskType::Daily_Login, 1, true);
  ASSERT_GT(data.Claim(T(1)), 0);
  EXPECT_EQ(ids(1, false), (std::vector<int>{2, 1}));
  EXPECT_EQ(ids(-1, false), (std::vector<int>{4, 2, 6, 10, 1}));
  // The red dots count what the window can show.
  data.Update(false);
  EXPECT_EQ(data.RedNum, 0);
  data.Update(true);
  EXPECT_EQ(data.RedNum, 1);  // the download row
}

TEST_F(Tasks, ABigNumberReachesItsRowAndEveryEarlierOneOfTheKind) {
  data.CompleteTask(TaskType::Max_MixScore, BigData(int64_t{2048}));  // its table text is "2K"
  EXPECT_EQ(T(6).Progress, 1);
  EXPECT_EQ(T(7).Progress, 1);
  EXPECT_EQ(T(8).Progress, 1);
  EXPECT_EQ(T(9).Progress, 0);
  // A target with no number is claimable once it has any progress, with a full bar.
  EXPECT_TRUE(TaskDataMgr::CanClaim(T(8)));
  EXPECT_FALSE(TaskDataMgr::CanClaim(T(9)));
  data.CompleteTask(TaskType::Max_MixScore, BigData(int64_t{3000}));  // no row has that text
  EXPECT_EQ(T(9).Progress, 0);
  data.CompleteTask(TaskType::Max_MixScore, BigData(int64_t{1}));  // no block is 1; nothing to look up
  EXPECT_EQ(T(9).Progress, 0);
}

}  // namespace
