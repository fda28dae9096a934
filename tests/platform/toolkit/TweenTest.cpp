// Tweens and delayed calls on the stage's clock, stepped by exact 1/60 s frames.
#include <gtest/gtest.h>

#include "tests/platform/toolkit/ToolkitWorld.h"

namespace {

using toolkit::Ease;
using toolkit::TweenProp;

TEST(Tween, MovesOverItsDurationAndCompletesOnce) {
  ToolkitWorld w;
  auto* box = w.AddBox(0, 0, 10, 10);
  int updates = 0, completes = 0;
  box->TweenMove({120, 60}, 0.5f)
      .SetEase(Ease::Linear())
      .OnUpdate([&](const toolkit::Tweener&) { ++updates; })
      .OnComplete([&] { ++completes; });
  w.Frames(15);
  EXPECT_NEAR(box->X(), 60, 0.01);
  EXPECT_NEAR(box->Y(), 30, 0.01);
  EXPECT_EQ(completes, 0);
  w.Frames(15);
  EXPECT_FLOAT_EQ(box->X(), 120);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 30);
  w.Frames(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(w.stage->Tweens().ActiveCount(), 0u);
}

TEST(Tween, DelayRepeatYoyoAndSeveralAtOnce) {
  ToolkitWorld w;
  auto* box = w.AddBox(0, 0, 10, 10);
  box->TweenFade(0, 0.2f).SetEase(Ease::Linear()).SetDelay(0.1f);
  box->TweenRotate(90, 0.2f).SetEase(Ease::Linear()).SetRepeat(1, true);
  w.Frames(6);  // 0.1 s: the fade has not started, the rotation is half way
  EXPECT_FLOAT_EQ(box->Alpha(), 1);
  EXPECT_NEAR(box->Rotation(), 45, 0.01);
  w.Frames(6);  // 0.2 s
  EXPECT_NEAR(box->Alpha(), 0.5, 0.01);
  EXPECT_NEAR(box->Rotation(), 90, 0.01);
  w.Frames(6);  // 0.3 s: the rotation comes back
  EXPECT_NEAR(box->Alpha(), 0, 0.01);
  EXPECT_NEAR(box->Rotation(), 45, 0.01);
  w.Frames(6);
  EXPECT_NEAR(box->Rotation(), 0, 0.01);
  EXPECT_FALSE(w.stage->Tweens().IsTweening(box));
}

TEST(Tween, KillWithOrWithoutCompletion) {
  ToolkitWorld w;
  auto* box = w.AddBox(0, 0, 10, 10);
  int done = 0;
  auto& a = box->TweenScale({2, 2}, 1).OnComplete([&] { ++done; });
  auto handle = toolkit::TweenManager::HandleOf(a);
  w.Frames(3);
  handle.Kill(true);
  w.Frames(1);
  EXPECT_EQ(box->Scale(), (engine::Vector2{2, 2}));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(handle.Active());

  box->TweenMove({100, 0}, 1).SetEase(Ease::Linear()).OnComplete([&] { ++done; });
  w.Frames(30);
  box->KillTweens();
  w.Frames(30);
  EXPECT_NEAR(box->X(), 50, 0.1);
  EXPECT_EQ(done, 1);
}

TEST(Tween, DelayedCallsShareTheClock) {
  ToolkitWorld w;
  std::vector<int> fired;
  w.stage->DelayedCall(0.2f, [&] {
    fired.push_back(1);
    // A call made from a call runs on a later frame, never in the same pass.
    w.stage->DelayedCall(0, [&] { fired.push_back(2); });
  });
  auto cancelled = w.stage->DelayedCall(0.1f, [&] { fired.push_back(3); });
  w.Frames(5);
  cancelled.Kill();
  w.Frames(6);
  EXPECT_TRUE(fired.empty());
  w.Frames(1);  // frame 12 = 0.2 s
  EXPECT_EQ(fired, std::vector<int>{1});
  w.Frames(1);
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST(Tween, TargetDestroyedMidTween) {
  ToolkitWorld w;
  auto* box = w.AddBox(0, 0, 10, 10);
  int done = 0;
  box->TweenMove({100, 0}, 0.5f).OnComplete([&] { ++done; });
  w.Frames(5);
  box->Dispose();
  EXPECT_TRUE(box->IsDisposed());
  w.Frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(w.Root().NumChildren(), 0);
  // A plain number tween with no target reports through its update callback.
  float seen = 0;
  w.stage->Tweens().Numbers({0}, {10}, 0.1f).SetEase(Ease::Linear()).OnUpdate([&](const toolkit::Tweener& t) {
    seen = t.Value().x;
  });
  w.Frames(3);
  EXPECT_NEAR(seen, 5, 0.01);
}

}  // namespace
