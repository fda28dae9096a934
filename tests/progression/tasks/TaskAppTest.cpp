// Tasks and achievements in the whole application: claims pay before the coins fly and
// survive a restart, launches and minutes are counted, each achievement level toasts and
// reports once across restarts, the rank toast, and the water game's score report.
#include <gtest/gtest.h>

#include "framework/app/MgrCtrl.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/watersort/model/GameParams.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/TextField.h"
#include "progression/tasks/ChengjiuMgr.h"
#include "progression/tasks/TaskMgr.h"
#include "tests/app/AppWorld.h"
#include "tests/support/BusSpy.h"

namespace {

// The keys contain the achievement names the game uses, so a renamed achievement needs its key
// changed too. The values are the ids the tests later ask the game service about.
void Configure() {
  auto& s = devices::Settings::Get();
  s.Set("playGames.leaderboards.water", "lb.water");
  s.Set("playGames.achievements.水落石出", "ach.water");
  s.Set("playGames.achievements.持之以恒", "ach.days");
}

// 3 is this manager's place in the Data list, and 14 that of the achievement manager below. If the
// managers are reordered, both numbers must follow, because the cast gives null for another type.
TaskMgr& Tasks(AppWorld& app) {
  return *dynamic_cast<TaskMgr*>(app.world->Main().Root->MgrCtrl_->Data[3]);
}
ChengjiuMgr& Achievements(AppWorld& app) {
  return *dynamic_cast<ChengjiuMgr*>(app.world->Main().Root->MgrCtrl_->Data[14]);
}
// The id must exist in the task table, since the result of Find is dereferenced.
TaskData& Row(AppWorld& app, int id) { return *Tasks(app).DataMgr.Find(id); }

toolkit::Component* Find(const char* path) { return dynamic_cast<toolkit::Component*>(UIRoot::inst->UIRoot_->Find(path)); }

TEST(TaskApp, AClaimPaysItsCoinsBeforeTheyFlyAndBothSurviveARestart) {
  TempDir dir;
  {
    // The inner block ends the first application before the second one opens the same prefs.db,
    // which makes it a restart and not two running at once.
    AppWorld app(dir / "prefs.db", Configure);
    ASSERT_TRUE(app.Boot());
    ASSERT_TRUE(TaskDataMgr::CanClaim(Row(app, 101)));  // the log-in of this launch
    int32_t coins = Msg::GetCoins();
    Msg::Send(MsgID::OpenTaskWnd, 1);
    app.Seconds(0.5);
    auto* list = dynamic_cast<toolkit::List*>(UIRoot::inst->UIRoot_->Find("TaskWnd/_List"));
    ASSERT_NE(list, nullptr);
    auto* first = dynamic_cast<toolkit::Component*>(list->GetChildAt(0));
    ASSERT_NE(first, nullptr);
    auto* claim = first->Get<toolkit::Button>("_ClaimBtn");
    ASSERT_TRUE(claim && claim->Visible());
    claim->Emit(toolkit::EventType::Click);
    // No frame runs between the two clicks, so the row must already be marked as claimed when the
    // first one returns.
    claim->Emit(toolkit::EventType::Click);  // a second tap on the same row pays nothing more
    EXPECT_EQ(Msg::GetCoins(), coins + 20);  // credited while the coins are still in the air
    EXPECT_TRUE(Row(app, 101).Claimed);
    // The counter waits for the flight.
    auto* counter = UIRoot::inst->UIRoot_->Find("TaskWnd/_CoinBtn");
    ASSERT_NE(counter, nullptr);
    // The balance has already grown by 20, but the label still shows the old sum; it catches up
    // once the flight is over, within the 2.5 s below.
    EXPECT_EQ(counter->Text(), std::to_string(coins));
    app.Seconds(2.5);
    EXPECT_EQ(counter->Text(), std::to_string(coins + 20));
  }
  AppWorld again(dir / "prefs.db", Configure);
  ASSERT_TRUE(again.Boot());
  EXPECT_TRUE(Row(again, 101).Claimed);  // the same day: claimed stays claimed
  // 120 is the 100 coins held before the claim plus its 20, read back from the store.
  EXPECT_EQ(Msg::GetCoins(), 120);
}

TEST(TaskApp, LaunchesOnOneDayCountOneLogInDay) {
  TempDir dir;
  // Both launches share one prefs.db, so the second finds the day already counted and must leave
  // the progress at 1.
  for (int launch = 0; launch < 2; ++launch) {
    AppWorld app(dir / "prefs.db", Configure);
    ASSERT_TRUE(app.Boot());
    EXPECT_EQ(Row(app, 221).Progress, 1) << launch;  // days logged in
    EXPECT_EQ(Row(app, 101).Progress, 1) << launch;
  }
}

TEST(TaskApp, RunningMinutesAreCountedInWholeMinutes) {
  AppWorld app({}, Configure);
  ASSERT_TRUE(app.Boot());
  TaskMgr& mgr = Tasks(app);
  BusSpy spy;
  // Booting may already have gathered some milliseconds, so the count starts from 0 to make the
  // limits below exact.
  mgr.MinuteTime = 0;
  mgr.OnUpdate(59999);
  EXPECT_FALSE(spy.Saw("CompleteTask 12 1 1"));
  mgr.OnUpdate(1);
  EXPECT_TRUE(spy.Saw("CompleteTask 12 1 1"));
  // One long update sends a single message for three minutes, and the remaining 5 ms are kept for
  // the next minute.
  mgr.OnUpdate(3 * 60000 + 5);
  EXPECT_TRUE(spy.Saw("CompleteTask 12 3 1"));
  EXPECT_EQ(mgr.MinuteTime, 5);
}

TEST(TaskApp, EachAchievementLevelToastsAndReportsOnceAcrossRestarts) {
  TempDir dir;
  {
    AppWorld app(dir / "prefs.db", Configure);
    ASSERT_TRUE(app.Boot());
    app.Seconds(2.5);  // signed in to the game service
    // The last argument adds to the progress when true; with false, as for the player level
    // further down, the value is set. The progress goes to 5 and then 6, so the second message
    // meets a level already shown.
    Msg::Send(MsgID::CompleteTask, TaskType::CompleteLv, 5, true);
    Msg::Send(MsgID::CompleteTask, TaskType::CompleteLv, 1, true);  // level 1 reached again
    EXPECT_EQ(Achievements(app).Tips.Presented(), std::vector<std::string>{"水落石出 1"});
    EXPECT_EQ(devices::PlayGames::Get().Achievement("ach.water"), 1);
    auto* tips = Find("TipWnd");
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->Visible());
    app.Seconds(3);
    EXPECT_FALSE(tips->Visible());
  }
  AppWorld again(dir / "prefs.db", Configure);
  ASSERT_TRUE(again.Boot());
  again.Seconds(2.5);
  Msg::Send(MsgID::CompleteTask, TaskType::CompleteLv, 1, true);
  // Presented lists the toasts of this run, so an empty list shows that the level reached before
  // the restart was remembered.
  EXPECT_TRUE(Achievements(again).Tips.Presented().empty());
  // Reaching 20 shows the next level, and the report follows it.
  Msg::Send(MsgID::CompleteTask, TaskType::CompleteLv, 13, true);
  // The sum over both runs is 5 + 1 + 1 + 13 = 20, which shows that the progress was stored as
  // well as the level.
  EXPECT_EQ(Achievements(again).Tips.Presented(), std::vector<std::string>{"水落石出 2"});
  EXPECT_EQ(devices::PlayGames::Get().Achievement("ach.water"), 2);
}

TEST(TaskApp, LevelsReachedAtOnceToastTheFirstAndThenTheHighest) {
  AppWorld app({}, Configure);
  ASSERT_TRUE(app.Boot());
  // The player level sets its kind's progress: levels 1 to 3 of "成长之路" at once.
  Msg::Send(MsgID::CompleteTask, TaskType::UpLevel, 20, false);
  // Ten seconds leave room for both toasts, which come one after the other. Level 2 gets no toast
  // of its own because level 3 had been reached before its turn came.
  app.Seconds(10);
  EXPECT_EQ(Achievements(app).Tips.Presented(), (std::vector<std::string>{"成长之路 1", "成长之路 3"}));
  // The highest level is stored, so the skipped level 2 counts as shown too.
  EXPECT_EQ(Achievements(app).Shown["成长之路"], 3);
}

TEST(TaskApp, TheRankToastNamesTheRankPassedAndTheScoreToBeat) {
  AppWorld app({}, Configure);
  ASSERT_TRUE(app.Boot());
  Msg::Send(MsgID::ShowScoreTip, 12);
  auto* title = dynamic_cast<toolkit::TextField*>(UIRoot::inst->UIRoot_->Find("TipWnd/tips/title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Text(), "Passed rank 12!");
  auto* tips = Find("TipWnd/tips");
  ASSERT_NE(tips, nullptr);
  // The tip window serves achievements and ranks; page 1 of its "Model" controller is the one a
  // rank tip selects.
  EXPECT_EQ(tips->GetController("Model")->SelectedIndex(), 1);
  EXPECT_EQ(Achievements(app).Tips.Presented(), std::vector<std::string>{"rank 12"});
}

TEST(TaskApp, ACompletedWaterLevelIsReportedAndItsRankBecomesKnown) {
  AppWorld app({}, Configure);
  ASSERT_TRUE(app.Boot());
  // The game service signs in during this time, before the board is opened and a score is
  // reported.
  app.Seconds(2.5);
  Msg::Send(MsgID::BeginRealTimePhb, "lb.water");
  app.Seconds(0.5);
  EXPECT_EQ(Msg::Send(MsgID::GetMyRank)->L(), 0);  // no score stored yet
  WaterSort::GameParams::CurLv = 7;
  // UpdateLv reports the level set just above as the score. No time passes before the checks, so
  // the score and the rank have to be known when it returns.
  WaterSort::GameParams::UpdateLv();
  EXPECT_EQ(devices::PlayGames::Get().BestScore("lb.water"), 7);
  EXPECT_GT(Msg::Send(MsgID::GetMyRank)->L(), 0);
}

TEST(TaskApp, TheAchievementWindowShowsClaimedLevelsAndGreysTheRest) {
  AppWorld app({}, Configure);
  ASSERT_TRUE(app.Boot());
  Msg::Send(MsgID::CompleteTask, TaskType::CompleteLv, 20, true);
  // Progress 20 makes two levels claimable, and both are claimed because the window shows claimed
  // levels, not reached ones. Kinds without a claim are listed as -1 and greyed.
  Tasks(app).DataMgr.Claim(Row(app, 281));
  Tasks(app).DataMgr.Claim(Row(app, 282));
  Msg::Send(MsgID::OpenChengjiu);
  auto levels = ChengjiuWnd::Levels();
  ASSERT_EQ(levels.size(), 14u);
  int shown = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    auto* b = dynamic_cast<toolkit::Button*>(
        UIRoot::inst->UIRoot_->Find("ChengjiuWnd/Panel/" + std::to_string(i)));
    ASSERT_NE(b, nullptr) << i;
    bool water = levels[i].first == "水落石出";
    EXPECT_EQ(levels[i].second, water ? 2 : -1) << levels[i].first;
    EXPECT_EQ(b->Grayed(), !water) << i;
    if (water) {
      ++shown;
      EXPECT_EQ(b->Get<toolkit::TextField>("_LvLab")->Text(), "Lv.2");
    }
  }
  // Without this count the loop would pass even if the water achievement were absent from the
  // list.
  EXPECT_EQ(shown, 1);
}

TEST(TaskApp, TheBackKeyClosesTheTopTaskOrAchievementWindowOnly) {
  AppWorld app({}, Configure);
  ASSERT_TRUE(app.Boot());
  auto open = [](const char* name) { return UIRoot::inst->UIRoot_->Find(name) != nullptr; };
  Msg::Send(MsgID::OpenTaskWnd, 1);
  // Opened second, the achievement window is on top, so the first press has to close it and leave
  // the task window for the next press.
  Msg::Send(MsgID::OpenChengjiu);
  app.Seconds(0.5);
  ASSERT_TRUE(open("TaskWnd") && open("ChengjiuWnd"));
  app.world->Player().PressBack();
  // The wait lets the closing finish, since the check looks for the window in the tree and would
  // still find one that is on its way out.
  app.Seconds(0.6);
  EXPECT_FALSE(open("ChengjiuWnd"));
  EXPECT_TRUE(open("TaskWnd"));
  app.world->Player().PressBack();
  app.Seconds(0.6);
  EXPECT_FALSE(open("TaskWnd"));
}

}  // namespace
