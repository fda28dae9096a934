/*
 * Plays the tap, drag and ring hints in a fresh EffectsWorld and reads Finger's static objects
 * while the world's clock advances. Calls to OnTouch, OnTouchMove and PlayQuanTx start a hint,
 * Seconds or Frames moves it on, and Stop cuts it short. Finger's state is static, so it belongs
 * to the process and not to the fixture.
 */
#include <gtest/gtest.h>

#include "framework/effects/Finger.h"
#include "framework/ui/UIRoot.h"
#include "platform/toolkit/Transition.h"
#include "tests/framework/effects/EffectsWorld.h"

namespace {

using engine::Vector2;

class FingerHint : public ::testing::Test {
 protected:
  EffectsWorld fx;
  int calls = 0;
};

TEST_F(FingerHint, TapsTheGivenNumberOfTimesAndShowsTheRingEachTime) {
  Finger::OnTouch(
      {200, 300}, [this] { ++calls; }, 3, 1);
  ASSERT_NE(Finger::Yindao, nullptr);
  ASSERT_NE(Finger::Dianji1, nullptr);
  // std::function::target gives null unless the stored callable is exactly a plain function
  // pointer, so a lambda wrapped around Stop would fail here.
  auto* hook = UIRoot::StopFingerHint.target<void (*)()>();
  ASSERT_NE(hook, nullptr) << "the window layer can stop it";
  EXPECT_EQ(*hook, &Finger::Stop);
  EXPECT_FALSE(Finger::Yindao->Touchable());
  fx.Seconds(0.35);
  EXPECT_TRUE(Finger::Dianji1->Playing());
  EXPECT_EQ(Finger::Yindao->XY(), (Vector2{200, 300}));
  fx.Seconds(4);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Finger::Quan->XY(), (Vector2{200, 300}));
}

TEST_F(FingerHint, StopDuringTheMoveCancelsTheTapAndTheCallback) {
  Finger::OnTouch(
      {400, 500}, [this] { ++calls; }, 5, 1);
  fx.Seconds(0.1);
  Finger::Stop();
  // Checking after every single frame catches a tap that would start and finish between two
  // coarser looks.
  for (int i = 0; i < 120; ++i) {
    fx.Frames(1);
    ASSERT_FALSE(Finger::Dianji1->Playing());
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Finger::Yindao->XY(), (Vector2{-5000, -5000}));
  // A new hint after the stop runs as usual; the old one stays dead.
  Finger::OnTouch(
      {100, 100}, [this] { ++calls; }, 1, 2);
  fx.Seconds(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(FingerHint, StopAfterTheTapStartedStopsTheRepeats) {
  Finger::OnTouch(
      {100, 100}, [this] { ++calls; }, 9999, 3);
  fx.Seconds(0.4);
  ASSERT_TRUE(Finger::Dianji3->Playing());
  Finger::Stop();
  EXPECT_FALSE(Finger::Dianji3->Playing());
  fx.Seconds(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(FingerHint, DragHintTapsThenSlidesCountTimes) {
  Finger::OnTouchMove({100, 800}, {500, 400}, 0.5f, 2, true, 1);
  // The sum is 1.0 s, a moment when x must lie strictly between 100 and 500.
  fx.Seconds(0.3 + 0.45 + 0.25);
  // Sliding: between the two points.
  EXPECT_GT(Finger::Yindao->X(), 100);
  EXPECT_LT(Finger::Yindao->X(), 500);
  fx.Seconds(5);
  EXPECT_EQ(Finger::Yindao->XY(), (Vector2{500, 400}));
  EXPECT_FALSE(Finger::Dianji1->Playing());
}

TEST_F(FingerHint, RingAloneReplaysOnlyWhenItHasFinished) {
  Finger::PlayQuanTx({50, 60});
  ASSERT_NE(Finger::QuanTx, nullptr);
  EXPECT_TRUE(Finger::QuanTx->Playing());
  Finger::PlayQuanTx({70, 80});
  EXPECT_EQ(Finger::Quan->XY(), (Vector2{70, 80}));
  EXPECT_TRUE(Finger::QuanTx->Playing());
  // This must hold even when earlier tests in the same process made a finger.
  EXPECT_EQ(Finger::Yindao, nullptr) << "the ring alone makes no finger";
}

}  // namespace
