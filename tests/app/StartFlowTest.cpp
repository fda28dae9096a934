/*
 * Starts the whole application repeatedly on one store file, to check what depends on earlier
 * starts and on what the player did in them. The inner blocks end one run, which quits the
 * program, before the next opens the same file. A spy shows which window each start offers. The
 * last test needs no store and compares the created managers with the composition list.
 */
#include <gtest/gtest.h>

#include "framework/store/PlayerPrefsMgr.h"
#include "tests/app/AppWorld.h"
#include "tests/support/BusSpy.h"

namespace {

// Starts the program on a store file and records what the start sends.
struct Start {
  explicit Start(const std::filesystem::path& prefs) : app(prefs) {}
  AppWorld app;
  // Made once app is built but before the test calls Boot(), so it is already listening when the
  // splash is opened.
  BusSpy spy;
};

TEST(StartFlow, FirstStartGoesStraightIntoWaterSortAndLaterStartsOfferRatingOrSharing) {
  TempDir dir;
  auto prefs = dir / "prefs.db";
  {
    Start first(prefs);
    ASSERT_TRUE(first.app.Boot());
    EXPECT_EQ(first.spy.Count(MsgID::OpenSplash), 1);
    EXPECT_EQ(first.spy.Count(MsgID::InitMgrCtrl), 1);
    EXPECT_EQ(first.spy.Count(MsgID::OpenWaterSort), 1);
    EXPECT_EQ(first.spy.Count(MsgID::OpenGoodWnd), 0);
    EXPECT_EQ(first.spy.Count(MsgID::OpenShareFriend), 0);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("FirstLogin", 0), 1);
    EXPECT_EQ(PlayerPrefsMgr::GetInt("AutoFirst", 0), 1);
  }
  {
    Start second(prefs);
    ASSERT_TRUE(second.app.Boot());
    EXPECT_EQ(second.spy.Count(MsgID::OpenWaterSort), 0);
    EXPECT_TRUE(second.spy.Saw("OpenGoodWnd 1"));  // the player never went to the store
    EXPECT_EQ(second.spy.Count(MsgID::OpenShareFriend), 0);
  }
  {
    Start third(prefs);
    ASSERT_TRUE(third.app.Boot());
    EXPECT_EQ(third.spy.Count(MsgID::OpenGoodWnd), 0);
    EXPECT_EQ(third.spy.Count(MsgID::OpenShareFriend), 1);
    // The counter rises by one with each start: 1 after the first, 3 here.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("AutoFirst", 0), 3);
  }
}

TEST(StartFlow, AfterRatingTheShareWindowIsOfferedInstead) {
  TempDir dir;
  auto prefs = dir / "prefs.db";
  {
    Start first(prefs);
    ASSERT_TRUE(first.app.Boot());
    Msg::Send(MsgID::SendGood);
  }
  Start second(prefs);
  ASSERT_TRUE(second.app.Boot());
  EXPECT_TRUE(Msg::Send(MsgID::CanReview)->B());
  EXPECT_EQ(second.spy.Count(MsgID::OpenGoodWnd), 0);
  EXPECT_EQ(second.spy.Count(MsgID::OpenShareFriend), 1);
}

TEST(StartFlow, TheMainWindowFillsItsPanelsOncePerOpening) {
  TempDir dir;
  auto prefs = dir / "prefs.db";
  {
    Start first(prefs);  // the first start goes into the water game instead
    ASSERT_TRUE(first.app.Boot());
  }
  Start second(prefs);
  ASSERT_TRUE(second.app.Boot());
  // Filling the panels again would repeat these queries, so a count of 1 each stands for a single
  // filling.
  for (MsgID id : {MsgID::GetExp, MsgID::LaunchScore}) EXPECT_EQ(second.spy.Count(id), 1) << static_cast<int>(id);
}

TEST(StartFlow, TheMainManagersAreTheListedOnesInOrder) {
  AppWorld app;
  ASSERT_TRUE(app.Boot());
  MgrCtrl& ctrl = *app.world->Main().Root->MgrCtrl_;
  AppComposition c = MakeAppComposition();
  // A row without a factory must leave its slot null, so presence is compared index by index.
  for (size_t i = 0; i < MgrCtrl::kMainCount; ++i) {
    EXPECT_EQ(ctrl.Data[i] != nullptr, static_cast<bool>(c.mainManagers[i].make)) << c.mainManagers[i].name;
  }
}

}  // namespace
