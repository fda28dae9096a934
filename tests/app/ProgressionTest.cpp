#include <gtest/gtest.h>

#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/SqlitePrefs.h"
#include "progression/level/SignWnd.h"
#include "tests/app/AppWorld.h"
#include "tests/support/BusSpy.h"

namespace {

class Progression : public ::testing::Test {
 protected:
  Progression() { EXPECT_TRUE(app.Boot()); }
  AppWorld app;
};

TEST_F(Progression, ExperienceCanRaiseSeveralLevelsAtOnce) {
  BusSpy spy;
  // The table asks 10 points for level 1 and 14 for level 2.
  Msg::Send(MsgID::UpLv, 25);
  EXPECT_EQ(Msg::Send(MsgID::GetLv)->I(), 3);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("ExpSys_CurExp", -1), 1);
  EXPECT_EQ(spy.Count(MsgID::CompleteTask), 2);
  EXPECT_TRUE(spy.Saw("CompleteTask 21 3 0"));
  Msg::Send(MsgID::UpLv, 8);  // 9 of the 18 needed at level 3
  EXPECT_FLOAT_EQ(Msg::Send(MsgID::GetExp)->F(), 0.5f);
}

TEST_F(Progression, CoinsAreSpentOnlyWhenThereAreEnough) {
  BusSpy spy;
  EXPECT_EQ(Msg::GetCoins(), 100);  // a new installation
  EXPECT_EQ(Msg::Send(MsgID::UseCoin, 101)->I(), 0);
  EXPECT_EQ(Msg::GetCoins(), 100);
  EXPECT_EQ(Msg::Send(MsgID::UseCoin, 100)->I(), 1);
  EXPECT_EQ(Msg::GetCoins(), 0);
  EXPECT_TRUE(spy.Saw("RefashCoin 0"));
  EXPECT_TRUE(spy.Saw("CompleteTask 13 100 1"));
  Msg::InComeCoins(40);
  EXPECT_EQ(Msg::GetCoins(), 40);
  EXPECT_TRUE(spy.Saw("CompleteTask 6 40 1"));
  EXPECT_EQ(PlayerPrefsMgr::GetInt("VqCoin", -1), 40);
}

TEST_F(Progression, CoinsAndExperienceStopAtTheTopAndRefuseNegativeAmounts) {
  BusSpy spy;
  EXPECT_EQ(Msg::Send(MsgID::InCome, INT32_MAX)->I(), 1);
  EXPECT_EQ(Msg::GetCoins(), INT32_MAX);
  EXPECT_TRUE(spy.Saw("CompleteTask 6 2147483547 1"));  // the tasks count what was really added
  Msg::InComeCoins(5);  // the coin counter is full: no wrap, no pulse arithmetic past the top
  EXPECT_EQ(Msg::GetCoins(), INT32_MAX);
  EXPECT_EQ(Msg::Send(MsgID::UseCoin, 2147483547)->I(), 1);
  EXPECT_EQ(Msg::GetCoins(), 100);
  // A negative cost would pay the player, a negative gain would take coins.
  EXPECT_EQ(Msg::Send(MsgID::UseCoin, -1000)->I(), 0);
  EXPECT_EQ(Msg::Send(MsgID::InCome, -1000)->I(), 0);
  EXPECT_EQ(Msg::GetCoins(), 100);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("VqCoin", -1), 100);

  Msg::Send(MsgID::UpLv, INT32_MAX);  // past the table's last level, then the points pile up
  int32_t lv = Msg::Send(MsgID::GetLv)->I();
  Msg::Send(MsgID::UpLv, INT32_MAX);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("ExpSys_CurExp", -1), INT32_MAX);
  Msg::Send(MsgID::UpLv, -50);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("ExpSys_CurExp", -1), INT32_MAX);
  EXPECT_EQ(Msg::Send(MsgID::GetLv)->I(), lv);
}

// Stored counters out of their range are damage: clamped on load, and the counters that go up
// at every start stop at the top instead of overflowing.
TEST(ProgressionAcrossStarts, StoredCountersOutOfRangeAreClampedOnLoad) {
  struct Case {
    int32_t signDay, dayIndex;
    int32_t wantSignDay, wantDayIndex;
  } cases[] = {
      {355, -4, 355, 0},      // claimed yesterday, with a cycle index below the table
      {INT32_MAX, 9, 366, 6}, // a day and an index past their ends
  };
  for (const auto& c : cases) {
    TempDir dir;
    {
      auto prefs = engine::SqlitePrefs::Open(dir / "prefs.db");
      prefs->Begin();
      for (auto [key, value] : std::initializer_list<std::pair<const char*, int32_t>>{
               {"VqCoin", -50}, {"ExpSys_CurLv", 0}, {"ExpSys_CurExp", -3}, {"AutoFirst", INT32_MAX},
               {"OpenScreenNum", INT32_MAX}, {"_SignDay", c.signDay}, {"_DayIndex", c.dayIndex}}) {
        prefs->SetInt(key, value);
      }
      ASSERT_TRUE(prefs->Commit());
    }
    AppWorld app(dir / "prefs.db");
    ASSERT_TRUE(app.Boot());
    EXPECT_EQ(Msg::GetCoins(), 0);
    EXPECT_EQ(Msg::Send(MsgID::GetLv)->I(), 1);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("ExpSys_CurExp", -1), 0);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("AutoFirst", -1), INT32_MAX);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("OpenScreenNum", -1), INT32_MAX);
    Msg::Send(MsgID::OpenSignWnd);  // reads the sign-in state and builds today's gift from it
    app.Seconds(1);
    EXPECT_EQ(SignWnd::SignDay, c.wantSignDay);
    EXPECT_EQ(SignWnd::DayIndex, c.wantDayIndex);
    int32_t position = SignWnd::TodayPosition(356);
    EXPECT_GE(position, 0);
    EXPECT_LT(position, 7);
  }
}

TEST(ProgressionAcrossStarts, FirstLaunchDayIsKnownOnlyDuringTheFirstLaunch) {
  TempDir dir;
  {
    AppWorld first(dir / "prefs.db");
    ASSERT_TRUE(first.Boot());
    EXPECT_EQ(Msg::Send(MsgID::GetFirstLoginDay)->I(), 356);
  }
  AppWorld second(dir / "prefs.db");
  ASSERT_TRUE(second.Boot());
  EXPECT_EQ(Msg::Send(MsgID::GetFirstLoginDay)->I(), 0);
}

TEST_F(Progression, SignInCycleWalksDaysAndAMissedDayRestartsIt) {
  struct {
    int signDay, dayIndex, today, position;
  } cases[] = {
      {0, 0, 10, 0},     // first claim
      {9, 0, 10, 1},     // claimed yesterday on day 1 of the cycle
      {9, 6, 10, 0},     // after day 7 the cycle starts over
      {8, 3, 10, 0},     // a missed day restarts it
      {365, 2, 1, 0},    // a new year restarts it too
  };
  for (const auto& c : cases) {
    SignWnd::SignDay = c.signDay;
    SignWnd::DayIndex = c.dayIndex;
    EXPECT_EQ(SignWnd::TodayPosition(c.today), c.position) << c.signDay << "/" << c.dayIndex << " -> " << c.today;
  }
}

TEST_F(Progression, TheCoinGainWindowsPiecesVanishOnTheCounter) {
  bool answered = false;
  Msg::Send(MsgID::OpenShowCoin, [&](bool) { answered = true; }, "+100");
  app.Seconds(2.2);  // the last piece lands at 2.1 s; the window is still open
  ASSERT_NE(UIRoot::inst->UIRoot_->Find("ShowCoinWnd"), nullptr);
  EXPECT_FALSE(answered);
  for (const char* name : {"ShowCoinWnd/Good1", "ShowCoinWnd/Good2", "ShowCoinWnd/Good3"}) {
    auto* piece = UIRoot::inst->UIRoot_->Find(name);
    ASSERT_NE(piece, nullptr) << name;
    EXPECT_EQ(piece->Width(), 0) << name;
    EXPECT_EQ(piece->Height(), 0) << name;
  }
}

TEST_F(Progression, ShareCopiesTheTextAndCountsTheTask) {
  BusSpy spy;
  Msg::Send(MsgID::OnShare);
  EXPECT_FALSE(devices::Environment::Get().lastClipboard.empty());
  EXPECT_TRUE(spy.Saw("CompleteTask 3 1 1"));
  std::vector<std::string> opened;
  devices::Environment::Get().hooks.openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  Msg::Send(MsgID::OnYoutube);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(spy.Saw("CompleteTask 7 1 1"));
  EXPECT_TRUE(spy.Saw("UmengLog youtube 任务点击跳转YOUTUBE"));
}

}  // namespace
