/*
 * Ticks a clock by hand and checks what each kind of event receives. Index events get whole 16-ms
 * steps, Float events the exact time, Share events a long frame in portions, and interval timers a
 * call when their period is over. Events of one kind hang in a linked chain whose head is in _mgr,
 * and Tick walks the chains.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "framework/app/TimeMgr.h"
#include "tests/support/LogCapture.h"

namespace {

// A clock walked by hand: Tick takes the frame time in seconds.
class Clock : public ::testing::Test {
 protected:
  Clock() { clock.Start(); }
  // Takes the absolute time since the start, not the length of a frame: At(10) then At(20) are two
  // frames of 10 ms.
  void At(double ms) { clock.Tick(ms / 1000.0); }
  TimeMgr clock;
};

TEST_F(Clock, IndexTicksCarryTheRemainder) {
  std::vector<int> ticks;
  clock.AddEvent(TimeState::Index, [&](int32_t t, float f) {
    ticks.push_back(t);
    EXPECT_EQ(f, 0.0f);
  });
  At(10);
  At(20);
  // The first 10 ms hold no full step and give 0; with the next 10 there are 20, which give 16 and
  // leave 4.
  EXPECT_EQ(ticks, (std::vector<int>{0, 16}));
}

TEST_F(Clock, SteadySixtyFramesGiveWholeStepsThatAddUp) {
  std::vector<int> ticks;
  clock.AddEvent(TimeState::Index, [&](int32_t t, float) { ticks.push_back(t); });
  for (int frame = 1; frame <= 600; ++frame) At(frame * 1000.0 / 60.0);
  int sum = std::accumulate(ticks.begin(), ticks.end(), 0);
  EXPECT_NEAR(sum, 10000, 16);  // 10 s in whole 16-ms steps
  for (int t : ticks) EXPECT_TRUE(t == 16 || t == 32) << t;
  // Each frame of 16.67 ms leaves about 0.67 over, so roughly every 24th frame has a second step
  // to give.
  EXPECT_GT(std::count(ticks.begin(), ticks.end(), 32), 0);
}

TEST_F(Clock, ShareSpreadsAStallAndPaysALongOneAtOnce) {
  std::vector<float> values;
  clock.AddEvent(TimeState::Share, [&](int32_t, float v) { values.push_back(v); });
  // The backlog after each call is 1000 - 80 = 920, then 920 + 16 - 80 = 856, then 792. From there
  // it shrinks by 64 a frame until 40 is left, which is paid in one go.
  At(1000);
  At(1016);
  At(1032);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], 80.0f);
  EXPECT_EQ(values[1], 80.0f);
  EXPECT_EQ(values[2], 80.0f);
  // Keep frames coming until the backlog falls below 96 ms: then the rest is paid at once.
  double t = 1032;
  while (values.back() == 80.0f) {
    t += 16;
    At(t);
  }
  EXPECT_LT(values.back(), 96.0f);
  values.clear();
  At(t + 5000);
  ASSERT_EQ(values.size(), 1u);
  // A stall of 5000 ms is not spread like the one of 1000 ms.
  EXPECT_NEAR(values[0], 5000.0f, 0.01f);
}

TEST_F(Clock, FloatGivesTheExactElapsedTime) {
  std::vector<float> values;
  clock.AddEvent(TimeState::Float, [&](int32_t t, float v) {
    EXPECT_EQ(t, 0);
    values.push_back(v);
  });
  At(10);
  At(35.5);
  EXPECT_EQ(values, (std::vector<float>{10.0f, 25.5f}));
}

TEST_F(Clock, IntervalTimerFiresItsLoopCountThenLeavesTheChain) {
  int calls = 0;
  TimeEvent* timer = TimeMgr::AddInterEvent([&](int32_t, float) { ++calls; }, 16, 3);
  TimeEvent* head = clock._mgr[0];
  for (int frame = 1; frame <= 3; ++frame) At(frame * 16.0);
  EXPECT_EQ(calls, 3);
  // The third call uses up the count, but the node is unlinked only when it comes due a fourth
  // time, at 64 ms.
  EXPECT_EQ(head->Next, timer);
  At(64);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(head->Next, nullptr);
}

TEST_F(Clock, DestroyedTimerStopsAndIsUnlinkedAtItsNextDueTime) {
  int a = 0, b = 0;
  TimeEvent* first = TimeMgr::AddInterEvent([&](int32_t, float) { ++a; }, 100, -1);
  TimeMgr::AddInterEvent([&](int32_t, float) { ++b; }, 100, -1);
  At(100);
  // Destroy only marks the node. The second timer stands behind it in the chain, so b == 2 shows
  // that unlinking a node in mid-walk does not skip its follower.
  first->Destroy();
  At(150);
  EXPECT_EQ(clock._mgr[0]->Next, first);  // not due yet: still linked
  At(200);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_NE(clock._mgr[0]->Next, first);
}

TEST_F(Clock, TimerCatchesUpOnePeriodPerFrame) {
  int calls = 0;
  TimeMgr::AddInterEvent([&](int32_t, float) { ++calls; }, 100, -1);
  At(1000);
  // Ten periods have passed, yet a frame pays only one; the following frames catch up even though
  // they are 1 ms long.
  EXPECT_EQ(calls, 1);
  At(1001);
  At(1002);
  EXPECT_EQ(calls, 3);
}

TEST_F(Clock, NodesAddedDuringTheWalkRunInTheSameWalk) {
  std::vector<std::string> order;
  clock.AddEvent(TimeState::Index, [&](int32_t, float) {
    order.push_back("first");
    if (order.size() == 1) clock.AddEvent(TimeState::Index, [&](int32_t, float) { order.push_back("late"); });
  });
  At(16);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(Clock, ChainsAreOnePerKindInOrderOfCreation) {
  clock.AddEvent(TimeState::Share, [](int32_t, float) {});
  clock.AddEvent(TimeState::Index, [](int32_t, float) {});
  clock.AddEvent(TimeState::Share, [](int32_t, float) {});
  // Two kinds were added but there are three chains: the one for interval timers is there from the
  // start, at index 0.
  ASSERT_EQ(clock._mgr.size(), 3u);
  EXPECT_EQ(clock._mgr[0]->Type, TimeState::InterTimer);
  EXPECT_EQ(clock._mgr[1]->Type, TimeState::Share);
  EXPECT_NE(clock._mgr[1]->Next, nullptr);
  EXPECT_EQ(clock._mgr[2]->Type, TimeState::Index);
  LogCapture log;
  clock.AddEvent(TimeState::InterTimer, [](int32_t, float) {});
  EXPECT_TRUE(log.Contains("AddInterEvent"));
}

TEST(TimeEvent, LoopTestCountsUp) {
  // A loop count of -1 means no limit.
  TimeEvent unlimited(nullptr, TimeState::InterTimer, 10, -1, 0);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(unlimited.CanRun());
  TimeEvent twice(nullptr, TimeState::InterTimer, 10, 2, 0);
  EXPECT_TRUE(twice.CanRun());
  EXPECT_TRUE(twice.CanRun());
  EXPECT_FALSE(twice.CanRun());
}

}  // namespace
