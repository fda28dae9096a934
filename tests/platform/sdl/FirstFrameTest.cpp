// The first frame's pictures kept as pixels: the next start draws them without
// rasterising, the same pixels; a changed, resized or damaged entry is rasterised again,
// and only one first frame's pictures stay in the folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlRasterizer.h"
#include "platform/toolkit/Render.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

struct Start {
  long long rasterised = 0;
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
};

// One start of the program as far as pictures go: its first frame draws `file` at w x h.
Start RunFirstFrame(const fs::path& cache, const fs::path& file, int w, int h) {
  sdl::SdlRasterizer raster;
  raster.KeepFirstFrame(cache);
  std::string name = file.string();
  toolkit::PictureRequest req;
  req.file = name;
  req.widthPx = w;
  req.heightPx = h;
  auto ref = raster.AcquirePicture(req);
  Start s;
  s.rasterised = raster.PicturesRasterised();
  if (SDL_Surface* surface = raster.Surface(ref.id)) {
    s.w = surface->w;
    s.h = surface->h;
    for (int y = 0; y < surface->h; ++y) {
      auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      s.pixels.insert(s.pixels.end(), row, row + surface->w * 4);
    }
  }
  raster.Release(ref.id);
  raster.EndFirstFrame();
  return s;
}

std::vector<fs::path> Entries(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
  return out;
}

class FirstFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(WS_FIXTURE_DIR) / "Sample/images/coin.svg", svg);
  }
  TempDir dir;
  fs::path svg = dir / "coin.svg";
  fs::path cache = dir / "cache";
};

TEST_F(FirstFrame, TheNextStartDrawsTheSamePixelsWithoutRasterising) {
  Start first = RunFirstFrame(cache, svg, 64, 64);
  ASSERT_EQ(first.rasterised, 1);
  ASSERT_FALSE(first.pixels.empty());
  ASSERT_EQ(Entries(cache).size(), 1u);

  Start second = RunFirstFrame(cache, svg, 64, 64);
  EXPECT_EQ(second.rasterised, 0);
  EXPECT_EQ(second.w, first.w);
  EXPECT_EQ(second.h, first.h);
  EXPECT_EQ(second.pixels, first.pixels);
  EXPECT_EQ(Entries(cache).size(), 1u) << "a hit keeps its entry";
}

TEST_F(FirstFrame, AChangedPictureOrSizeIsRasterisedAgainAndTheOldEntryGoes) {
  Start first = RunFirstFrame(cache, svg, 64, 64);
  auto before = Entries(cache);
  ASSERT_EQ(before.size(), 1u);

  // Another size: a new entry, and the one this start did not use is pruned.
  EXPECT_EQ(RunFirstFrame(cache, svg, 48, 48).rasterised, 1);
  auto resized = Entries(cache);
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_NE(resized[0], before[0]);

  // The resource changes (an update): its new time makes the entry stale.
  fs::last_write_time(svg, fs::last_write_time(svg) + std::chrono::seconds(5));
  EXPECT_EQ(RunFirstFrame(cache, svg, 48, 48).rasterised, 1);
  EXPECT_EQ(RunFirstFrame(cache, svg, 48, 48).rasterised, 0);
  EXPECT_EQ(Entries(cache).size(), 1u);
}

TEST_F(FirstFrame, AStartEndedBeforeItsPicturedFrameLeavesTheFolderAsItIs) {
  RunFirstFrame(cache, svg, 64, 64);
  {
    // Quit, or --frames 1: the run ends on the splash's time zero, which has no picture.
    sdl::SdlRasterizer raster;
    raster.KeepFirstFrame(cache);
    raster.EndFirstFrame(false);
  }
  EXPECT_EQ(Entries(cache).size(), 1u);
  EXPECT_EQ(RunFirstFrame(cache, svg, 64, 64).rasterised, 0);
}

TEST_F(FirstFrame, ADamagedEntryIsDroppedWithALogLineAndWrittenAgain) {
  Start first = RunFirstFrame(cache, svg, 64, 64);
  auto entry = Entries(cache).at(0);
  auto whole = ReadFile(entry);
  struct Damage {
    const char* what;
    std::string bytes;
  };
  const Damage cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"longer", whole + "xx"},
      {"other magic", "XXXX" + whole.substr(4)},
      {"empty", ""},
      {"impossible size", [&] {
         std::string b = whole;
         // The width follows the magic, the format, the key's length and the key.
         uint32_t keyLen = 0;
         std::memcpy(&keyLen, b.data() + 8, 4);
         uint32_t huge = 1u << 30;
         std::memcpy(b.data() + 12 + keyLen, &huge, 4);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << c.bytes;
    LogCapture log;
    Start again = RunFirstFrame(cache, svg, 64, 64);
    EXPECT_EQ(again.rasterised, 1);
    EXPECT_EQ(again.pixels, first.pixels);
    if (!c.bytes.empty()) {
      EXPECT_TRUE(log.Contains("first-frame picture")) << "the damage is told";
    }
    EXPECT_EQ(ReadFile(entry), whole) << "the entry is written again whole";
  }
}

TEST_F(FirstFrame, AFolderThatCannotBeWrittenOnlyCostsTheRasterising) {
  // The cache's place is taken by a file: nothing can be kept, the picture is still drawn.
  std::ofstream(cache) << "not a folder";
  LogCapture log;
  Start s = RunFirstFrame(cache, svg, 64, 64);
  EXPECT_EQ(s.rasterised, 1);
  EXPECT_FALSE(s.pixels.empty());
  EXPECT_TRUE(log.Contains("first-frame pictures cannot be kept"));
}

}  // namespace
