/*
 * Starts the application's spine with recording managers in place of real ones and checks the
 * order in which they are built, initialised and ticked. Building the test world creates the first
 * batch at once; the main batch waits for the InitMgrCtrl message. The probes write to one global
 * event list, which the fixture empties before each world. The later tests cover the screen
 * report, focus changes and the device clock.
 */
#include <gtest/gtest.h>

#include "framework/app/AppParam.h"
#include "framework/app/MgrCtrl.h"
#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/LoadTableMgr.h"
#include "tests/support/BusSpy.h"
#include "tests/support/TestWorld.h"

namespace {

// Shared by all probes, so the order across different managers can be compared as one list.
std::vector<std::string> gEvents;

// A manager that records its construction, initialisation and ticks.
class Probe final : public MessagerBase, public IMgr, public ITime {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) { gEvents.push_back("new " + name_); }
  void InitMgr() override { gEvents.push_back("init " + name_); }
  bool OnUpdate(int32_t tick) override {
    ticks += tick;
    ++calls;
    return true;
  }
  int ticks = 0;
  int calls = 0;

 private:
  std::string name_;
};

class PlainProbe final : public IMgr {
 public:
  void InitMgr() override { gEvents.push_back("init plain"); }
};

// Plain pointers to probes that are handed over as unique_ptr. They are valid only while the world
// that took the probes lives, and gMainA is set only once the main batch is built.
Probe* gFirst = nullptr;
Probe* gMainA = nullptr;

// The used slots 0, 5 and 31 leave gaps on purpose: a slot without a factory must stay null and be
// passed over, and the batch must still run in slot order up to the last one.
AppComposition ProbeComposition() {
  AppComposition c;
  c.firstManagers[0] = {"UIRoot", [] {
                          auto p = std::make_unique<Probe>("first");
                          gFirst = p.get();
                          return p;
                        }};
  c.mainManagers[0] = {"A", [] {
                         auto p = std::make_unique<Probe>("A");
                         gMainA = p.get();
                         return p;
                       }};
  c.mainManagers[5] = {"plain", [] { return std::make_unique<PlainProbe>(); }};
  c.mainManagers[31] = {"B", [] { return std::make_unique<Probe>("B"); }};
  return c;
}

class Spine : public ::testing::Test {
 protected:
  Spine() {
    // The list must be emptied before the world is made, because making it already records "new
    // first" and "init first".
    gEvents.clear();
    TestWorldOptions o;
    o.composition = ProbeComposition();
    world = std::make_unique<TestWorld>(std::move(o));
  }
  std::unique_ptr<TestWorld> world;
};

TEST_F(Spine, StartAttachesClockAndStoreAndBuildsTheFirstBatchInOrder) {
  auto* main = world->Player().GetScene().Find("main");
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main->GetComponent<TimeMgr>(), nullptr);
  EXPECT_NE(main->GetComponent<PlayerPrefsMgr>(), nullptr);
  EXPECT_FALSE(world->Player().MultiTouch());
  EXPECT_TRUE(world->Player().NeverSleep());
  EXPECT_EQ(world->Player().TargetFrameRate(), world->Player().RefreshRate());

  MgrCtrl& ctrl = *world->Main().Root->MgrCtrl_;
  EXPECT_EQ(ctrl.FirstData[0], static_cast<IMgr*>(MessageCenter::Inst));
  EXPECT_NE(dynamic_cast<LoadTableMgr*>(ctrl.FirstData[1]), nullptr);
  // The bus and the table loader take the first two places, so slot 0 of the composition lands at
  // index 2.
  EXPECT_EQ(ctrl.FirstData[2], static_cast<IMgr*>(gFirst));
  EXPECT_EQ(ctrl.FirstData[3], nullptr);  // not built yet
  EXPECT_EQ(gEvents, (std::vector<std::string>{"new first", "init first"}));
  // Registered on the bus: the table loader, the probe, then MgrCtrl itself.
  EXPECT_EQ(MessageCenter::Inst->Msgr.back(), static_cast<IMessager*>(&ctrl));
  EXPECT_TRUE(Msg::Send(MsgID::GetTableStatus)->B());
}

TEST_F(Spine, InitMgrCtrlCreatesTheMainBatchThenInitialisesIt) {
  IMsgRst* r = Msg::Send(MsgID::InitMgrCtrl);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->I(), 1);
  // Both recorded constructions come before any main initialisation, so a manager's InitMgr can
  // count on the others being there. PlainProbe records no construction, hence no "new plain".
  EXPECT_EQ(gEvents, (std::vector<std::string>{"new first", "init first", "new A", "new B", "init A", "init plain", "init B"}));
  MgrCtrl& ctrl = *world->Main().Root->MgrCtrl_;
  EXPECT_EQ(ctrl.Data[0], static_cast<IMgr*>(gMainA));
  EXPECT_NE(ctrl.Data[5], nullptr);
  EXPECT_EQ(ctrl.Data[1], nullptr);
  // A second InitMgrCtrl must not build a second set of managers.
  Msg::Send(MsgID::InitMgrCtrl);
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "new A"), 1);
}

TEST_F(Spine, TicksReachFirstManagersAlwaysAndMainManagersOnceTheyExist) {
  world->Frames(60);
  EXPECT_EQ(gFirst->calls, 60);
  EXPECT_NEAR(gFirst->ticks, 1000, 16);
  Msg::Send(MsgID::InitMgrCtrl);
  world->Frames(6);
  EXPECT_EQ(gMainA->calls, 6);
  EXPECT_NEAR(gMainA->ticks, 100, 16);
  // Ticks come in whole steps of 16 ms: six frames last 100 ms, which holds 6 full steps, or 96
  // ms, and the remainder is carried on.
  EXPECT_EQ(gMainA->ticks % 16, 0);
}

TEST_F(Spine, ScreenReportSetsTheScreenOnceAndOpensTheSplash) {
  BusSpy spy;
  // The third value is taken off the height: 2040 - 120 = 1920. The scale is 1080 / 720 = 1.5,
  // which gives a base of 720 x 1280. The centre is 360, 640, and y moves down by 120 / 1.5 = 80.
  world->Main().GameMain({1080, 2040, 120});
  EXPECT_EQ(AppParam::ScreenWidth, 1080);
  EXPECT_EQ(AppParam::ScreenHeight, 1920);
  EXPECT_FLOAT_EQ(AppParam::ContentScaleFactor(), 1.5f);
  EXPECT_EQ(AppParam::GUIBaseWidth(), 720);
  EXPECT_EQ(AppParam::GUIBaseHeight(), 1280);
  EXPECT_FLOAT_EQ(AppParam::offxy.x, 360.0f);
  EXPECT_FLOAT_EQ(AppParam::offxy.y, 640.0f + 80.0f);
  EXPECT_EQ(spy.Count(MsgID::OpenSplash), 1);
  // A second report is ignored as a whole: the size stays and no second splash opens.
  world->Main().GameMain({720, 1280, 0});
  EXPECT_EQ(AppParam::ScreenWidth, 1080);
  EXPECT_EQ(spy.Count(MsgID::OpenSplash), 1);
}

TEST_F(Spine, GainingFocusAsksForTheMoreGamesRefreshAndLosingItFlushes) {
  BusSpy spy;
  PlayerPrefsMgr::SetInt("coin", 5);
  world->Player().NotifyFocus(false);
  EXPECT_EQ(spy.Count(MsgID::RefashMoreGame), 0);
  // Reads the backend rather than PlayerPrefsMgr, to prove that the value was really written out
  // when the focus went.
  EXPECT_EQ(world->Backend().GetInt("coin"), 5);
  world->Player().NotifyFocus(true);
  EXPECT_EQ(spy.Count(MsgID::RefashMoreGame), 1);
}

TEST_F(Spine, ClockTimestampFollowsTheDeviceClock) {
  TestWorldOptions o;
  o.clockMs = 1797940800000LL;
  // The fixture's world has to go before another is made, since the framework reaches its parts
  // through statics such as MessageCenter::Inst.
  world.reset();
  TestWorld pinned(std::move(o));
  EXPECT_EQ(pinned.Clock().ms, 1797940800000LL);
  pinned.Frames(120);
  // 120 frames last two seconds, so 1797940800 becomes 1797940802.
  EXPECT_EQ(pinned.Clock().sTimestamp(), 1797940802);
}

}  // namespace
