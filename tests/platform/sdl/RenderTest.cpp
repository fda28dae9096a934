// The sample window drawn off-screen: a few pixels prove backgrounds, spans, masks,
// rotation and pictures land where the package puts them; the PNGs are for people.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/toolkit/Component.h"
#include "platform/toolkit/Graph.h"
#include "tests/platform/sdl/SdlWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

bool Near(SdlWorld::Rgb p, int r, int g, int b, int tol = 12) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

TEST(Render, SampleWindowPixels) {
  SdlWorld w;
  auto* main = w.Show("Main");
  ASSERT_NE(main, nullptr);
  w.stage->Update(0);
  w.Draw();
  // Background and panel (flat spans), inside and outside the rounded corner.
  EXPECT_TRUE(Near(w.At(10, 10), 0x1e, 0x2a, 0x44));
  EXPECT_TRUE(Near(w.At(600, 800), 0x2b, 0x3a, 0x5e));
  EXPECT_TRUE(Near(w.At(42, 302), 0x1e, 0x2a, 0x44)) << "the panel's rounded corner is cut";
  // Bottle A's bottom layer is red inside the mask, and the 500-wide layer is cut at the mask's edge.
  EXPECT_TRUE(Near(w.At(150 + 43, 520 + 280), 0xe8, 0x45, 0x3c, 20));
  EXPECT_FALSE(Near(w.At(150 - 30, 520 + 280), 0xe8, 0x45, 0x3c, 60)) << "the mask clips the layer";
  // The coin picture of the play button is drawn (SVG, gold).
  auto coin = w.At(210 + 18 + 32, 1030 + 18 + 40);
  EXPECT_GT(coin.r, 180);
  EXPECT_GT(coin.g, 100);
  EXPECT_LT(coin.b, 120);
  // The progress bar shows 65 %: filled at 60 % of its width, empty at 80 %.
  EXPECT_TRUE(Near(w.At(160 + 240, 960 + 20), 0x39, 0xc0, 0xff, 25));
  EXPECT_TRUE(Near(w.At(160 + 330, 960 + 34), 0x16, 0x21, 0x3e, 25));
}

TEST(Render, MaskFollowsRotation) {
  // The same bottle turned by 90 degrees: its liquid lies sideways and stays inside the glass.
  SdlWorld w;
  ASSERT_TRUE(toolkit::Package::Load("Sample"));
  auto bottle = toolkit::Package::Create<toolkit::Component>("Sample", "Bottle");
  ASSERT_NE(bottle, nullptr);
  bottle->SetPivot(0.5f, 0.5f, true);
  bottle->SetXY(360, 640);
  bottle->SetRotation(90);
  w.stage->Root().Add(std::move(bottle));
  w.stage->SetClearColor(engine::Color::Black());
  w.Draw();
  // Unrotated, the bottom layer is at local y ~280; turned clockwise it lies to the left of the centre.
  EXPECT_TRUE(Near(w.At(360 - 120, 640), 0xe8, 0x45, 0x3c, 20));
  // Far above the turned bottle nothing is drawn, though the layer is 500 units wide.
  EXPECT_TRUE(Near(w.At(360 - 120, 640 - 100), 0, 0, 0, 10));
}

TEST(Screenshots, SampleWindowInThreeLanguages) {
  std::filesystem::create_directories(WS_SCREENSHOT_DIR);
  for (const char* lang : {"English", "Arabic", "ChineseSimplified"}) {
    SdlWorld w;
    auto* main = w.Show("Main");
    ASSERT_NE(main, nullptr);
    main->GetController("lang")->SetSelectedPage(lang);
    w.stage->Update(0);
    auto file = std::filesystem::path(WS_SCREENSHOT_DIR) / (std::string("sample-") + lang + ".png");
    ASSERT_TRUE(sdl::Screenshot(*w.stage, w.raster, file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
  }
}

// Files that are no pictures are refused with a line each and drawn empty; under the leak
// checker this test also fails when a refused file leaves memory behind.
TEST(Render, GarbagePictureFilesAreRefusedWithoutALeak) {
  SdlWorld w;
  TempDir dir;
  const std::pair<const char*, const char*> files[] = {
      {"noise.png", "\x89PNG\r\n\x1a\n garbage after a PNG signature"},
      {"words.png", "not a picture at all"},
      {"broken.svg", "<svg width=\"0\" height=\"0\"><path d=\"M 0 0 L"},
      {"text.svg", "plain text with no markup"},
      {"empty.svg", ""},
  };
  LogCapture log;
  for (const auto& [name, content] : files) {
    auto path = dir.Write(name, content).string();
    toolkit::PictureRequest req;
    req.file = path;
    req.widthPx = 40;
    req.heightPx = 40;
    EXPECT_FALSE(w.raster.AcquirePicture(req)) << name;
    EXPECT_FALSE(w.raster.AcquirePicture(req)) << name << " (asked again)";
  }
  EXPECT_EQ(log.CountContaining("cannot be read"), 5);
}

}  // namespace
