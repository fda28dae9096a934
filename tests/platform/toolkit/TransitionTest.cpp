// Transitions as data: keyframes over children, play count, delay, stop and completion.
#include <gtest/gtest.h>

#include "platform/engine/Audio.h"
#include "platform/toolkit/TextField.h"
#include "tests/platform/toolkit/ToolkitWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using toolkit::TransitionAction;
using toolkit::TransitionItem;

// A positive duration makes a tween between the two values. Without one the item is a single
// keyframe that applies its first value at its time. The linear ease lets the tests work out
// positions by simple proportion.
TransitionItem Item(float time, const char* target, TransitionAction a, toolkit::TweenValue from,
                    toolkit::TweenValue to = {}, float duration = 0) {
  TransitionItem it;
  it.time = time;
  it.target = target;
  it.action = a;
  it.tween = duration > 0;
  it.duration = duration;
  it.ease = toolkit::Ease::Linear();
  it.start = from;
  it.end = to;
  return it;
}

// The world is declared first because the initialisers of both boxes use it. The transition lasts
// 0.5 s, or 30 frames: x runs from 0 to 100, alpha changes at 0.25 s and visibility at 0.4 s.
struct Panel {
  ToolkitWorld w;
  toolkit::Component* panel = w.AddBox(0, 0, 400, 400);
  toolkit::Component* a = w.AddBox(0, 0, 50, 50, panel);
  Panel() {
    // The name has to be set before the transition is added, since AddTransition already looks for
    // its targets and logs those it cannot find.
    a->SetName("a");
    panel->AddTransition("show", {Item(0, "a", TransitionAction::XY, {0, 0}, {100, 0}, 0.5f),
                                  Item(0.25f, "a", TransitionAction::Alpha, {0.5f}),
                                  Item(0.4f, "a", TransitionAction::Visible, {0})});
  }
};

TEST(Transition, KeyframesFollowTheClock) {
  Panel p;
  int done = 0;
  ASSERT_TRUE(p.panel->PlayTransition("show", [&] { ++done; }));
  EXPECT_FALSE(p.panel->PlayTransition("nope"));
  p.w.Frames(15);  // 0.25 s
  EXPECT_NEAR(p.a->X(), 50, 0.01);
  EXPECT_FLOAT_EQ(p.a->Alpha(), 0.5f);
  EXPECT_TRUE(p.a->Visible());
  p.w.Frames(15);  // 0.5 s
  EXPECT_FLOAT_EQ(p.a->X(), 100);
  EXPECT_FALSE(p.a->Visible());
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(p.panel->GetTransition("show")->Playing());
}

TEST(Transition, PlayCountDelayAndStop) {
  Panel p;
  auto* t = p.panel->GetTransition("show");
  int done = 0;
  t->Play([&] { ++done; }, 2, 0.1f);
  p.w.Frames(6);  // the delay: nothing moved
  EXPECT_NEAR(p.a->X(), 0, 0.5);
  // 39 frames are 0.65 s. Less the delay of 0.1 s and a first round of 0.5 s, the second round is
  // 0.05 s old, so x is near 10.
  p.w.Frames(30 + 3);  // into the second round, which starts over
  EXPECT_LT(p.a->X(), 20);
  EXPECT_EQ(done, 0);
  p.w.Frames(27);  // 0.1 + 2 x 0.5 s
  EXPECT_EQ(done, 1);

  // Forever, until stopped: Stop applies the end and runs the callback only when asked.
  t->Play([&] { ++done; }, -1);
  // 200 frames are about 3.3 s, more than six rounds, so a transition that is still playing is not
  // bound by a count.
  p.w.Frames(200);
  EXPECT_TRUE(t->Playing());
  t->Stop(true, false);
  EXPECT_FLOAT_EQ(p.a->X(), 100);
  EXPECT_EQ(done, 1);
  t->Play([&] { ++done; });
  p.w.Frames(3);
  // The flags are the reverse of the first Stop: x stays near 10, where three frames brought it,
  // and the callback runs, taking done from 1 to 2.
  t->Stop(false, true);
  EXPECT_LT(p.a->X(), 100);
  EXPECT_EQ(done, 2);
}

TEST(Transition, FromThePackageWithSoundShakeAndNested) {
  ToolkitWorld w;
  auto* main = w.ShowSample();
  ASSERT_NE(main, nullptr);
  auto* title = main->Get<toolkit::TextField>("title");
  auto* bottle = main->GetChild("bottleA");
  ASSERT_TRUE(title && bottle);
  auto& audio = static_cast<engine::SilentAudio&>(w.player.Audio());
  int done = 0;
  ASSERT_TRUE(main->PlayTransition("up_in", [&] { ++done; }));
  // No frame has run yet, so Play itself must apply the items due at time 0; otherwise the title
  // would show at its old place for a frame.
  EXPECT_FLOAT_EQ(title->Y(), -100) << "the first keyframe applies at once";
  EXPECT_FLOAT_EQ(title->Alpha(), 0);
  w.Frames(6);
  ASSERT_EQ(audio.Calls().size(), 1u);
  EXPECT_EQ(audio.Calls()[0].what, "clip");
  EXPECT_EQ(audio.Calls()[0].clip, "sounds/open");
  EXPECT_FLOAT_EQ(audio.Calls()[0].volume, 0.8f);
  w.Frames(12);
  EXPECT_FLOAT_EQ(title->Y(), 120);
  EXPECT_EQ(done, 1);

  engine::Vector2 home = bottle->XY();
  main->PlayTransition("shake");
  w.Frames(3);
  EXPECT_NE(bottle->XY(), home);
  w.Frames(30);
  EXPECT_EQ(bottle->XY(), home) << "a shake ends where it began";

  // A transition that plays another one by name.
  TransitionItem nested = Item(0.1f, "", TransitionAction::Transition, {1});
  // The text names the transition to play, and the empty target means the component that owns this
  // one.
  nested.text = "down_out";
  main->AddTransition("chain", {nested});
  main->PlayTransition("chain");
  // Seven frames are 0.117 s, just past the item's time of 0.1 s, so "down_out" has begun and is
  // still running.
  w.Frames(7);
  EXPECT_TRUE(main->GetTransition("down_out")->Playing());
}

TEST(Transition, MissingTargetIsLoggedAndSkipped) {
  ToolkitWorld w;
  auto* panel = w.AddBox(0, 0, 10, 10);
  // The origin is the name the log line gives for the panel.
  panel->SetOrigin("Pkg/Panel");
  LogCapture log;
  panel->AddTransition("t", {Item(0, "ghost", TransitionAction::XY, {0, 0}, {1, 1}, 0.1f)});
  EXPECT_TRUE(log.Contains("transition 't' of 'Pkg/Panel' names no child 'ghost'"));
  // The only item has no target, yet the transition still has to finish and call back, or code
  // waiting for its end would hang.
  int done = 0;
  panel->PlayTransition("t", [&] { ++done; });
  w.Frames(10);
  EXPECT_EQ(done, 1);
}

}  // namespace
