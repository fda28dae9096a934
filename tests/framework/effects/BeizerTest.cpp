/*
 * Sends burst messages through the bus and follows the resulting flights from start to target. The
 * manager holds the active flights in Data, each moves an object on the stage as time advances,
 * and finished ones return to a pool for later bursts. The tests either let the world's clock run
 * them or step flights by hand to read their positions before they are recycled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "framework/effects/Beizer.h"
#include "platform/toolkit/Image.h"
#include "tests/framework/effects/EffectsWorld.h"

namespace {

using engine::Vector2;

class Bursts : public ::testing::Test {
 protected:
  Bursts() {
    // A fixed seed makes the random parts of the flights repeat from run to run.
    Random::Seed(11);
    target = fx.stage->Root().Add(std::make_unique<toolkit::Image>());
    target->SetSize(40, 40);
  }
  void Burst(toolkit::Image* img, Vector2 from = {0, 0}, Vector2 to = {100, 0}) {
    Msg::Send(
        MsgID::PlayBeizer, from, to, [this] { ++arrived; }, img, 1, "");
  }
  int Sounds() const {
    int n = 0;
    for (const auto& s : fx.spy->sent) n += s.text == "PlayClipSound 通用-钻石获得";
    return n;
  }
  EffectsWorld fx;
  toolkit::Image* target = nullptr;
  int arrived = 0;
};

TEST_F(Bursts, EveryFlightOfABurstEndsOnTheTargetAndOnlyTheLastCallsBack) {
  Burst(target);
  BeizerMgr* mgr = fx.Beizers();
  ASSERT_NE(mgr, nullptr);
  ASSERT_EQ(mgr->Data.size(), 21u);
  // Fly them by hand, so each one's last position can be read before it goes back.
  std::vector<Beizer*> flights = mgr->Data;
  // The manager gives up its list, so the flights are stepped and returned to the pool only by
  // this loop.
  mgr->Data.clear();
  for (size_t i = 0; i < flights.size(); ++i) {
    int before = arrived;
    bool done = false;
    // The limit of 400 steps of 16 ms, 6.4 seconds, makes a flight that never lands fail instead
    // of hang.
    for (int step = 0; step < 400 && !done; ++step) done = flights[i]->OnUpdate(16);
    ASSERT_TRUE(done) << "flight " << i;
    ASSERT_NE(flights[i]->Go, nullptr);
    EXPECT_NEAR(flights[i]->Go->X(), 100, 1e-3) << "flight " << i;
    EXPECT_NEAR(flights[i]->Go->Y(), 0, 1e-3) << "flight " << i;
    // A burst has 21 flights, and only the one at index 20 carries the callback.
    EXPECT_EQ(arrived - before, i == 20 ? 1 : 0) << "flight " << i;
    PoolsMgr::Reset(flights[i]);
  }
}

TEST_F(Bursts, EachArrivalPulsesTheTargetBuzzesAndChimes) {
  Burst(target);
  fx.Seconds(3);
  EXPECT_TRUE(fx.Beizers()->Data.empty());
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(fx.spy->Count(MsgID::SetVibrator), 21);
  EXPECT_TRUE(fx.spy->Saw("SetVibrator 15 170"));
  EXPECT_EQ(Sounds(), 21);
  EXPECT_FLOAT_EQ(target->Scale().x, 1);
}

TEST_F(Bursts, ATargetThatIsMissingOrGoesAwayGetsNoPulseButTheSoundsStillPlay) {
  Burst(nullptr);
  fx.Seconds(3);
  EXPECT_EQ(fx.spy->Count(MsgID::SetVibrator), 0);
  EXPECT_EQ(Sounds(), 21);
  fx.spy->Clear();
  // The counter's window closes while the coins are in the air.
  Burst(target);
  fx.Seconds(0.05);
  target->Dispose();
  fx.Seconds(3);
  EXPECT_EQ(fx.spy->Count(MsgID::SetVibrator), 0);
  EXPECT_EQ(Sounds(), 21);
  // One callback for each burst: losing the target stops the pulse and the buzz but not the
  // completion.
  EXPECT_EQ(arrived, 2);
}

TEST_F(Bursts, AnotherBurstReusesThePooledFlightsAndIcons) {
  Burst(target);
  fx.Seconds(3);
  PoolBase* pool = PoolsMgr::inst().Find(PoolType::Beizer);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->CreateCount(), 21);
  int objects = fx.stage->Root().NumChildren();
  Burst(target);
  fx.Seconds(3);
  Msg::Send(
      MsgID::PlayLoopBeizer, Vector2{0, 0}, Vector2{300, 300}, [this] { ++arrived; }, target, 1.5f, "");
  fx.Seconds(3);
  // The later bursts need 21 and 9 flights, so the 21 already pooled cover both.
  EXPECT_EQ(pool->CreateCount(), 21);
  EXPECT_EQ(fx.stage->Root().NumChildren(), objects);
  EXPECT_EQ(arrived, 3);
}

TEST_F(Bursts, ALoopBurstStartsNineFlightsAHundredMillisecondsApart) {
  Msg::Send(MsgID::PlayLoopBeizer, Vector2{0, 0}, Vector2{300, 0}, nullptr, target, 1, "");
  const auto& data = fx.Beizers()->Data;
  ASSERT_EQ(data.size(), 9u);
  for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(data[i]->WaitTime, static_cast<int32_t>(i) * 100);
}

TEST(Flight, AtScaleTwoItShrinksToOneOverTheLastTwoHundredUnits) {
  EffectsWorld fx;
  Beizer* b = Beizer::Get({0, 0}, {400, 0}, nullptr, 0, 0, nullptr, 2, "");
  bool sawMiddle = false;
  for (int step = 0; step < 200; ++step) {
    bool done = b->OnUpdate(16);
    ASSERT_NE(b->Go, nullptr);
    // The flight is straight along x with no bend, so the distance left is simply 400 minus x.
    float r = 400 - b->Go->X();
    float s = b->Go->Scale().x;
    if (r >= 200) {
      EXPECT_FLOAT_EQ(s, 2) << "at " << r;
    } else if (r >= 100) {
      // In this band the scale follows the distance: at 150 units left it is 1.5, which meets 2 at
      // 200 and 1 at 100.
      EXPECT_NEAR(s, r * 0.01f, 1e-4) << "at " << r;
      sawMiddle = true;
    } else {
      EXPECT_FLOAT_EQ(s, 1) << "at " << r;
    }
    if (done) break;
  }
  EXPECT_TRUE(sawMiddle);
  PoolsMgr::Reset(b);
}

}  // namespace
