// The root scales the 720 x 1280 design into the screen and maps pixels back.
#include <gtest/gtest.h>

#include "tests/platform/toolkit/ToolkitWorld.h"

namespace {

using toolkit::ScreenMatch;

// WidthOrHeight takes the smaller of width / 720 and height / 1280, so the whole design fits, and
// the root becomes the screen divided by that scale. At 1080 x 1280 the ratios are 1.5 and 1, so
// the scale is 1 and the root is 1080 wide. With Width, 360 / 720 gives 0.5 and the root is 1280 /
// 0.5 = 2560 high.
TEST(Scaling, MatchWidthOrHeight) {
  struct Case {
    int w, h;
    ScreenMatch match;
    float scale;
    float rootW, rootH;
  };
  const Case cases[] = {
      {720, 1280, ScreenMatch::WidthOrHeight, 1, 720, 1280},
      {1440, 2560, ScreenMatch::WidthOrHeight, 2, 720, 1280},
      {1080, 1280, ScreenMatch::WidthOrHeight, 1, 1080, 1280},  // wider: height decides
      {720, 1600, ScreenMatch::WidthOrHeight, 1, 720, 1600},    // taller: width decides
      {450, 800, ScreenMatch::WidthOrHeight, 0.625f, 720, 1280},
      {360, 1280, ScreenMatch::Width, 0.5f, 720, 2560},
      {1440, 1280, ScreenMatch::Height, 1, 1440, 1280},
  };
  for (const auto& c : cases) {
    ToolkitWorld w;
    w.stage->SetDesignSize(720, 1280, c.match);
    w.stage->SetScreenSize(c.w, c.h);
    EXPECT_FLOAT_EQ(w.stage->ContentScale(), c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(w.Root().Width(), c.rootW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(w.Root().Height(), c.rootH) << c.w << "x" << c.h;
  }
}

TEST(Scaling, ScreenPixelsMapToDesignUnits) {
  ToolkitWorld w;
  w.stage->SetScreenSize(1440, 2560);
  EXPECT_EQ(w.stage->ScreenToDesign({800, 1000}), (engine::Vector2{400, 500}));
  auto* box = w.AddBox(350, 450, 100, 100);
  box->MakeFullScreen();
  EXPECT_EQ(box->Size(), (engine::Vector2{720, 1280}));
  // MakeFullScreen changed the box, so its old rectangle is restored; its centre is (400, 500),
  // where the pixel (800, 1000) lands at scale 2.
  box->SetSize(100, 100);
  box->SetXY(350, 450);
  int clicks = 0;
  box->OnClick([&](toolkit::EventContext& c) {
    ++clicks;
    EXPECT_EQ(c.Position(), (engine::Vector2{400, 500}));
  });
  w.stage->PointerDown({800, 1000});
  w.stage->PointerUp({800, 1000});
  EXPECT_EQ(clicks, 1);
}

TEST(Scaling, LocalAndGlobalCoordinates) {
  ToolkitWorld w;
  auto* outer = w.AddBox(100, 200, 400, 400);
  outer->SetScale(2, 2);
  auto* inner = w.AddBox(0, 0, 100, 50, outer);
  // The third argument makes XY place the pivot instead of the corner. The pivot is then at 100 +
  // 50 x 2 = 200 and 200 + 50 x 2 = 300 on the stage.
  inner->SetPivot(0.5f, 0.5f, true);
  inner->SetXY(50, 50);
  inner->SetRotation(90);
  // The pivot sits at (50, 50) of outer, scaled by 2 from outer's corner.
  EXPECT_EQ(inner->LocalToGlobal({50, 25}), (engine::Vector2{200, 300}));
  // This point is 50 to the right of the pivot. The turn makes that 50 downwards and the outer
  // scale makes it 100, which gives (200, 400).
  auto g = inner->LocalToGlobal({100, 25});  // the right edge turns downwards
  EXPECT_NEAR(g.x, 200, 1e-3);
  EXPECT_NEAR(g.y, 400, 1e-3);
  auto back = inner->GlobalToLocal(g);
  EXPECT_NEAR(back.x, 100, 1e-3);
  EXPECT_NEAR(back.y, 25, 1e-3);
  auto r = inner->GlobalRect();
  EXPECT_NEAR(r.w, 100, 1e-3);
  EXPECT_NEAR(r.h, 200, 1e-3);
}

}  // namespace
