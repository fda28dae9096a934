// What the automation driver gets from the headless view: clicks by path, the tree of a
// window, screenshots, and the finger at design coordinates through the frame loop.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessView.h"
#include "platform/toolkit/Button.h"
#include "tests/platform/sdl/SdlWorld.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(HeadlessView, ClickTreeScreenshotAndFinger) {
  SdlWorld w;
  auto* main = w.Show("Main");
  ASSERT_NE(main, nullptr);
  headless::HeadlessView view(w.player, *w.stage, w.raster);
  int clicks = 0;
  main->Get<toolkit::Button>("_PlayBtn")->OnClick([&](toolkit::EventContext&) { ++clicks; });

  EXPECT_EQ(view.Click("Main/_PlayBtn"), "");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(view.Click("Main/nope"), "no object Main/nope");
  EXPECT_EQ(view.Click("Main/check/tick"), "Main/check/tick is hidden");

  std::string error;
  std::string tree = view.Tree("Main", error);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(tree.rfind("Main component 0 0 720 1280 visible touchable\n", 0), 0u) << tree;
  EXPECT_NE(tree.find("  _PlayBtn button 210 1030 300 100 visible touchable"), std::string::npos);
  view.Tree("Nope", error);
  EXPECT_EQ(error, "no window Nope");

  TempDir dir;
  EXPECT_EQ(view.Screenshot(dir / "shot.png"), "");
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
  EXPECT_NE(view.Screenshot(dir / "shot.bmp"), "");
  EXPECT_NE(view.Screenshot(dir / "missing" / "shot.png"), "");

  // The finger goes through the player's frame: input first, then the toolkit.
  w.player.SetFrameListener(w.stage.get());
  view.FingerDown({360, 1080});
  w.player.Step();
  view.FingerUp({360, 1080});
  w.player.Step();
  EXPECT_EQ(clicks, 2);
  view.Back();
  w.player.Step();
  EXPECT_TRUE(w.player.Input().BackPressed());
  w.player.SetFrameListener(nullptr);
}

}  // namespace
