/*
 * Checks the engine's base pieces one by one: frame time and the device clock under the headless
 * player, colour parsing, resource lookup and creation of the data folder. The file tests build
 * small trees in a temporary folder, so they do not depend on the project's own resources.
 */
#include <gtest/gtest.h>

#include "platform/engine/Color.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Resources.h"
#include "platform/headless/HeadlessPlayer.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(HeadlessPlayer, EveryFrameIsExactlyASixtiethOfASecond) {
  engine::HeadlessPlayer p;
  EXPECT_EQ(p.FrameTime(), 0.0);
  for (int i = 0; i < 600; ++i) p.Step();
  EXPECT_DOUBLE_EQ(p.FrameTime(), 10.0);
  EXPECT_DOUBLE_EQ(p.DeltaTime(), 1.0 / 60);
  // The argument is in milliseconds: 1000 ms adds 60 frames to the 600 already stepped, giving
  // 660.
  p.RunFor(1000);
  EXPECT_EQ(p.Frame(), 660);
}

TEST(HeadlessPlayer, PinnedDeviceClockMovesWithTheFrames) {
  engine::HeadlessPlayer p;
  // SetFixed sets a starting point and does not freeze the clock: 60 frames later it has gained
  // 1000 ms.
  p.Clock().SetFixed(1'000'000);
  for (int i = 0; i < 60; ++i) p.Step();
  EXPECT_EQ(p.Clock().UnixMs(), 1'001'000);
}

// Eight digits put alpha first, so "#80FF0000" is red with alpha 0x80 = 128, and three digits are
// doubled, so "#f00" reads as FF0000. Surrounding blanks are ignored, but a missing "#", a non-hex
// digit or a length of five gives no colour.
TEST(Color, HtmlColoursWithAlphaFirst) {
  struct {
    const char* text;
    std::optional<engine::Color> color;
  } cases[] = {
      {"#FF0000", engine::Color::FromRGBA8(255, 0, 0)},
      {"#80FF0000", engine::Color::FromRGBA8(255, 0, 0, 128)},
      {"#f00", engine::Color::FromRGBA8(255, 0, 0)},
      {" #00ff00 ", engine::Color::FromRGBA8(0, 255, 0)},
      {"FF0000", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#12345", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ParseHtmlColor(c.text), c.color) << c.text;
}

TEST(Resources, FindsByPathWithOrWithoutExtensionAndStaysInsideItsRoot) {
  TempDir dir;
  dir.Write("cfg/Color.txt", "a");
  dir.Write("sounds/click.wav", "RIFF");
  dir.Write("secret.txt", "s");
  engine::Resources res(dir / "cfg");
  EXPECT_EQ(res.LoadText("Color"), "a");
  EXPECT_EQ(res.LoadText("Color.txt"), "a");
  EXPECT_FALSE(res.LoadText("Missing").has_value());
  // secret.txt does exist one level above this root, so an empty result here and for the absolute
  // path means the lookup was refused.
  EXPECT_FALSE(res.LoadText("../secret").has_value());
  EXPECT_FALSE(res.LoadText((dir / "secret.txt").string()).has_value());
  engine::Resources top(dir.Path());
  const engine::AudioClip* clip = top.LoadClip("sounds/click");
  ASSERT_NE(clip, nullptr);
  // A repeated load must return the same pointer, not a second copy of the clip.
  EXPECT_EQ(top.LoadClip("sounds/click"), clip);
  EXPECT_EQ(top.LoadClip("cfg/Color"), nullptr);
}

TEST(Resources, LocatedNextToTheProgramOrInTheInstalledShareFolder) {
  TempDir dir;
  dir.Write("bin/resources/cfg/x.txt", "1");
  dir.Write("usr/share/watersort/resources/cfg/x.txt", "1");
  std::filesystem::create_directories(dir / "usr/bin");
  EXPECT_TRUE(engine::Resources::Locate({}, dir / "bin", "watersort").has_value());
  EXPECT_TRUE(engine::Resources::Locate({}, dir / "usr/bin", "watersort").has_value());
  EXPECT_FALSE(engine::Resources::Locate({}, dir.Path(), "watersort").has_value());
  // An explicitly given folder that does not exist fails outright, although bin has resources
  // beside it that could be found.
  EXPECT_FALSE(engine::Resources::Locate(dir / "nope", dir / "bin", "watersort").has_value());
}

TEST(DataDir, CreatesTheFolderOrExplainsWhyNot) {
  TempDir dir;
  auto ok = engine::PrepareDataDir(dir / "a/b", "watersort");
  EXPECT_TRUE(ok.error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
  dir.Write("file", "x");
  // "file" is a regular file, so no folder can be created beneath it, and the error must name the
  // path.
  auto bad = engine::PrepareDataDir(dir / "file/sub", "watersort");
  EXPECT_FALSE(bad.error.empty());
  EXPECT_NE(bad.error.find("file/sub"), std::string::npos);
}

}  // namespace
