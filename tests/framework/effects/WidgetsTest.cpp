/*
 * Checks three display helpers: the shine effect on images, the tip label with its fade
 * transition, and a flight that has to drop its icon when the stage goes away. The shine test
 * swaps the static ShaderUtils::OsVersion, which the whole process shares, and puts it back to
 * null at its end. The other two build small toolkit objects by hand and watch what the helper
 * does to them.
 */
#include <gtest/gtest.h>

#include "framework/effects/Beizer.h"
#include "framework/effects/ShaderUtils.h"
#include "framework/effects/TipsLabel.h"
#include "platform/headless/HeadlessPlayer.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/TextField.h"
#include "tests/framework/effects/EffectsWorld.h"

namespace {

TEST(ShaderUtils, ShinesOnlyFromOsVersion24) {
  toolkit::Image img;
  img.SetSize(300, 100);
  // A missing version function and an answer of -1 both count as no shine; 23 and 24 sit on either
  // side of the limit.
  struct Case {
    std::function<int32_t()> version;
    bool shines;
  } cases[] = {{nullptr, false}, {[] { return -1; }, false}, {[] { return 23; }, false}, {[] { return 24; }, true}};
  for (const auto& c : cases) {
    ShaderUtils::OsVersion = c.version;
    img.ClearShine();
    ShaderUtils::SetFlash(&img, 135, 0.05f, 3.3f, 3);
    EXPECT_EQ(img.HasShine(), c.shines);
  }
  ShaderUtils::ResetShader(&img);
  EXPECT_FALSE(img.HasShine());
  // A main colour tints the picture by its alpha; the five-argument form leaves it white.
  ShaderUtils::SetFlash(&img, engine::Color{1, 0, 0, 1}, 135, 0.05f, 3.3f, 3);
  EXPECT_EQ(img.GetColor(), (engine::Color{1, 0, 0, 1}));
  FlashMaterial m = ShaderUtils::GetFlashMat(engine::Color::White(), {1, 1, 1, 0}, 135, 0.05f, 3.3f, 3);
  EXPECT_EQ(m.shader, "TamselStudio/ButtonFlash");
  EXPECT_FLOAT_EQ(m.LoopTime, 3.3f);
  // Passes by not crashing: a null image must be accepted.
  ShaderUtils::SetFlash(nullptr, 135, 0.05f, 3.3f, 3);
  ShaderUtils::OsVersion = nullptr;
}

TEST(TipsLabel, ShowsTranslatedTipsAndHidesOnEmpty) {
  EffectsWorld fx;
  toolkit::Component com;
  auto* title = com.Add(std::make_unique<toolkit::TextField>());
  title->SetName("title");
  auto* img = com.Add(std::make_unique<toolkit::Image>());
  img->SetName("bgimg");
  toolkit::TransitionItem fade;
  // The transition finds its part by name, so this must equal the name given to the image above.
  fade.target = "bgimg";
  fade.action = toolkit::TransitionAction::Alpha;
  fade.tween = true;
  fade.duration = 0.5f;
  fade.end = {1};
  com.AddTransition("show", {fade});
  TipsLabel tip(&com);
  ASSERT_NE(tip.Show, nullptr);
  tip.SetTip("", false);
  EXPECT_EQ(title->Text(), "");
  EXPECT_FLOAT_EQ(img->Alpha(), 0);
  EXPECT_FALSE(tip.Show->Playing());
  // With true the label jumps to its end state; with false it plays the half-second fade.
  tip.SetTip("x", true);
  EXPECT_FLOAT_EQ(img->Alpha(), 1);
  EXPECT_FALSE(tip.Show->Playing()) << "a long tip shows at once";
  tip.SetTip("x", false);
  EXPECT_TRUE(tip.Show->Playing());
  // A component without the parts is logged and left alone.
  toolkit::Component bare;
  TipsLabel none(&bare);
  none.SetTip("x");
}

TEST(Beizer, AFlightOutlivingItsStageForgetsItsIcon) {
  engine::HeadlessPlayer player;
  player.Res().SetRoot(TestWorld::ProjectResources());
  // Declared outside the block so that it outlives the stage, whose end must clear Go instead of
  // leaving it pointing at a destroyed object.
  Beizer flight;
  {
    toolkit::NullRasterizer raster;
    toolkit::Stage stage(&raster);
    flight.SetValue({0, 0}, {100, 0}, nullptr, 0, 0, nullptr, 1, "");
    flight.OnUpdate(16);
    ASSERT_NE(flight.Go, nullptr);
  }
  EXPECT_EQ(flight.Go, nullptr);
  toolkit::Package::RemoveAll();
}

}  // namespace
