// Every particle resource draws on the software renderer. Each test renders a sheet of
// moments of one effect to a PNG under the build folder, for a person to look at, and
// checks that the effect put colour on the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "framework/effects/Finger.h"
#include "framework/effects/ParticleEffect.h"
#include "framework/effects/PooledEffects.h"
#include "framework/effects/PopTxt.h"
#include "platform/headless/HeadlessPlayer.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/Transition.h"
#include "tests/framework/effects/EffectsWorld.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Colours are written as 0xRRGGBB, the same form that the canvas pixels are compared in.
constexpr uint32_t kDark = 0x24305E, kLight = 0xEAF4FF;

// One row of the parameter table: an effect, the ages to show it at and where to put it. A grid
// sheet must list six times, because the test reads indices 0 to 5 without checking; a full sheet
// may list any number.
struct Sheet {
  const char* resource;
  // Six moments in seconds, shown in a 2 x 3 grid (left column on dark, right on light),
  // or three full-screen moments when `full`.
  std::vector<float> times;
  float scale;         // placement scale (the file's unitScale shows its drawn size)
  engine::Vector2 at;  // place in a cell (grid) or on the screen (full)
  bool full = false;
  bool move = false;  // flies across the cell during the moments, as FlareStar does
};

// GoogleTest finds this by argument lookup and uses it to print the parameter, so it has to stay
// in the namespace of Sheet.
void PrintTo(const Sheet& s, std::ostream* os) {
  *os << s.resource;
}

// A slash would name a subfolder, so it becomes an underscore: Box/star_tx gives Box_star_tx.png,
// and part 1 of Effect/Victory_Left gives Effect_Victory_Left_1.png.
std::string FileName(const Sheet& s, int part = -1) {
  std::string n = s.resource;
  for (auto& c : n) {
    if (c == '/') c = '_';
  }
  return part < 0 ? n + ".png" : n + "_" + std::to_string(part) + ".png";
}

class EffectPictures : public ::testing::TestWithParam<Sheet> {
 protected:
  EffectPictures() {
    player.Res().SetRoot(TestWorld::ProjectResources());
    std::filesystem::create_directories(WS_SCREENSHOT_DIR);
  }

  // Splits the colour into bytes, so 0x24305E becomes 0x24, 0x30 and 0x5E. The top byte is not
  // masked, so the value must fit in 24 bits. The stage owns the graph; the returned pointer is
  // only borrowed.
  toolkit::Graph* Backdrop(float x, float y, float w, float h, uint32_t rgb) {
    auto g = std::make_unique<toolkit::Graph>();
    g->SetXY(x, y);
    g->SetSize(w, h);
    g->DrawRect(0, engine::Color::Clear(), engine::Color::FromRGBA8(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff));
    return stage.Root().Add(std::move(g));
  }

  // Adds an effect and runs it by hand to age t instead of updating the stage, so effects of
  // different ages can stand side by side in one picture. The seed makes the run repeatable.
  ParticleEffect* Place(const Sheet& s, engine::Vector2 at, float t, uint64_t seed) {
    auto* fx = stage.Root().Add(ParticleEffect::Create(s.resource));
    fx->SetXY(at);
    fx->SetPlacementScale(s.scale, s.scale);
    fx->Play(seed);
    engine::Vector2 from = at + engine::Vector2{-120, 110}, to = at + engine::Vector2{120, -110};
    // Time moves in whole frames and rounds up: an age of 0.04 takes three frames and ends at
    // 0.05.
    for (float done = 0; done < t; done += kFrame) {
      // The effect moves before it advances, so each frame is simulated at its new place. The
      // crossing takes 0.9 seconds, after which the clamp holds it at the end point.
      if (s.move) fx->SetXY(engine::Vector2::Lerp(from, to, std::min(1.0f, (done + kFrame) / 0.9f)));
      fx->Advance(kFrame);
    }
    return fx;
  }

  // Pixels of the canvas that are not the given backdrop colour, in a rectangle.
  int Changed(int x0, int y0, int x1, int y1, uint32_t bg) {
    // Looks at every second pixel in both directions, so the count is about a quarter of the
    // changed area.
    int n = 0;
    for (int y = y0; y < y1; y += 2) {
      for (int x = x0; x < x1; x += 2) {
        if (canvas.Pixel(x, y) != bg) ++n;
      }
    }
    return n;
  }

  engine::HeadlessPlayer player;
  // The stage and the canvas both use the rasterizer, so it is declared before them and destroyed
  // after them.
  sdl::SdlRasterizer raster;
  toolkit::Stage stage{&raster};
  // The canvas is half the size of the 720 x 1280 layout, so stage coordinates are halved when
  // pixels are read.
  sdl::OffscreenCanvas canvas{360, 640, raster};
};

TEST_P(EffectPictures, DrawsItsMoments) {
  const Sheet& s = GetParam();
  ASSERT_NE(EffectLibrary::Find(s.resource), nullptr) << s.resource;
  if (!s.full) {
    for (int c = 0; c < 6; ++c) {
      float x = (c % 2) * 360.0f, y = (c / 2) * 426.0f;
      // Three rows of 426 reach only 1278, so the last row is 428 high. Without that, a strip at
      // the bottom would show no backdrop and count as changed.
      Backdrop(x, y, 360, c / 2 == 2 ? 428 : 426, c % 2 ? kLight : kDark);
    }
    // The effects go in after all six backdrops, so particles that spill into a neighbouring cell
    // are not painted over.
    for (int c = 0; c < 6; ++c) {
      engine::Vector2 cell{(c % 2) * 360.0f, (c / 2) * 426.0f};
      // All six cells use the same seed, so they show one run of the effect at six ages.
      Place(s, cell + s.at, s.times[static_cast<size_t>(c)], 42);
    }
    canvas.Draw(stage);
    ASSERT_TRUE(canvas.SavePng(std::filesystem::path(WS_SCREENSHOT_DIR) / FileName(s)));
    // Each half of the canvas is compared with its own column's backdrop; columns 360 wide on the
    // stage are 180 wide here.
    EXPECT_GT(Changed(0, 0, 180, 640, kDark) + Changed(180, 0, 360, 640, kLight), 100) << s.resource;
    return;
  }
  Backdrop(0, 0, 720, 1280, kDark);
  for (size_t i = 0; i < s.times.size(); ++i) {
    // Every moment starts from an empty stage and plays the effect again from the beginning, so
    // nothing of the previous picture remains.
    stage.Root().RemoveChildren();
    Backdrop(0, 0, 720, 1280, i % 2 ? kLight : kDark);
    Place(s, s.at, s.times[i], 42);
    canvas.Draw(stage);
    ASSERT_TRUE(canvas.SavePng(std::filesystem::path(WS_SCREENSHOT_DIR) / FileName(s, static_cast<int>(i))));
    EXPECT_GT(Changed(0, 0, 360, 640, i % 2 ? kLight : kDark), 100) << s.resource << " at " << s.times[i];
  }
}

// The kit's components of "UtilsPkg": the flying coin, the four text styles, the finger at
// rest and mid-tap, and the tap ring as it spreads.
TEST(UtilsPkgPictures, ComponentsDraw) {
  engine::HeadlessPlayer player;
  player.Res().SetRoot(TestWorld::ProjectResources());
  sdl::SdlRasterizer raster;
  toolkit::Stage stage{&raster};
  stage.SetDefaultFont("DOSIS-SEMIBOLD");
  sdl::OffscreenCanvas canvas{360, 640, raster};
  ASSERT_NE(toolkit::Package::Load("UI/UtilsPkg"), nullptr);
  auto add = [&](const char* item, float x, float y) {
    auto c = toolkit::Package::Create<toolkit::Component>("UtilsPkg", item);
    EXPECT_NE(c, nullptr) << item;
    // The cast gives both return statements the same type, which the lambda needs to deduce its
    // result.
    if (!c) return static_cast<toolkit::Component*>(nullptr);
    c->SetXY(x, y);
    return stage.Root().Add(std::move(c));
  };
  auto bg = std::make_unique<toolkit::Graph>();
  bg->SetSize(720, 1280);
  bg->DrawRect(0, engine::Color::Clear(), engine::Color::FromRGBA8(0x7A, 0xB8, 0xF5));
  stage.Root().Add(std::move(bg));
  add("iconfly_Nolight", 40, 40);
  add("iconfly_Nolight", 130, 40)->SetScale(1.6f, 1.6f);
  const char* styles[] = {"title1", "title2", "title3", "title4"};
  for (int i = 0; i < 4; ++i) {
    auto* t = add("HitTxt", 180, 160 + i * 110.0f);
    // The shift doubles the number for each style: +16, +32, +64 and +128.
    t->GetChild(styles[i])->SetText("+" + std::to_string(16 << i));
  }
  add("Guide", 120, 700);
  auto* tapping = add("Guide", 360, 700);
  tapping->GetTransition("play1")->Play();
  add("fasan", 600, 760)->GetTransition("show")->Play();
  auto* ring2 = add("fasan", 600, 1000);
  ring2->GetTransition("show")->Play();
  auto* pressing = add("Guide", 240, 1000);
  pressing->GetTransition("play2")->Play();
  for (int i = 0; i < 7; ++i) stage.Update(kFrame);
  // Seven updates bring both rings to about 0.12 seconds; the extra step takes this one to about
  // 0.27, so the picture shows two stages of the spread.
  ring2->GetTransition("show")->Advance(0.15f);
  canvas.Draw(stage);
  std::filesystem::create_directories(WS_SCREENSHOT_DIR);  // each test may be the first to run
  ASSERT_TRUE(canvas.SavePng(std::filesystem::path(WS_SCREENSHOT_DIR) / "UtilsPkg.png"));
  // The finger's white glove shows at rest.
  uint32_t p = canvas.Pixel(68, 360);
  // Canvas point (68, 360) is stage point (136, 720), just inside the resting finger placed at
  // (120, 700). The value compared is the blue of the background.
  EXPECT_NE(p, 0x7AB8F5u);
}

// The kit at work on a game screen: coins flying to the counter, a score text, the finger
// hint tapping, a star burst and the ribbons over a filled bottle.
TEST(KitPictures, AGameScreenWithTheEffectsAtWork) {
  // Declared before the world, which keeps a pointer to it for drawing.
  sdl::SdlRasterizer raster;
  EffectsWorld fx({}, &raster);
  fx.stage->SetDefaultFont("DOSIS-SEMIBOLD");
  Random::Seed(4);
  auto bg = std::make_unique<toolkit::Graph>();
  bg->SetSize(720, 1280);
  bg->DrawRect(0, engine::Color::Clear(), engine::Color::FromRGBA8(0xEA, 0xF4, 0xFF));
  fx.stage->Root().Add(std::move(bg));
  auto bar = std::make_unique<toolkit::Graph>();
  bar->SetXY(470, 30);
  bar->SetSize(220, 70);
  bar->DrawRect(0, engine::Color::Clear(), engine::Color::FromRGBA8(0x2B, 0x3A, 0x67), 35);
  fx.stage->Root().Add(std::move(bar));
  auto counter = std::make_unique<toolkit::Image>();
  counter->SetPicture(toolkit::Package::FindPicture("ui://UtilsPkg/coin"));
  counter->SetXY(480, 35);
  counter->SetSize(60, 60);
  auto* target = fx.stage->Root().Add(std::move(counter));
  // The flights end at (510, 65), the middle of the 60 x 60 counter placed at (480, 35).
  Msg::Send(MsgID::PlayBeizer, engine::Vector2{360, 900}, engine::Vector2{510, 65}, nullptr, target, 1, "");
  // The coins get a head start before the shorter effects begin. The picture is taken at about
  // 0.87 seconds, while some of them are still flying.
  fx.Seconds(0.45);
  EndCaidai::Get({180, -760}, 200, 200);
  PopTxt::Get({360, 640}, "+128", 0.5f, 3, nullptr, true);
  StarEffect::Get({560, -420}, 100, 100);
  Finger::OnTouch({180, 1060}, nullptr, 3, 1);
  fx.Seconds(0.42);
  sdl::OffscreenCanvas canvas{360, 640, raster};
  canvas.Draw(*fx.stage);
  std::filesystem::create_directories(WS_SCREENSHOT_DIR);
  ASSERT_TRUE(canvas.SavePng(std::filesystem::path(WS_SCREENSHOT_DIR) / "GameScreen.png"));
  EXPECT_FALSE(fx.Beizers()->Data.empty()) << "coins still in the air";
}

// The middle of a 360 x 426 grid cell.
const engine::Vector2 kMid{180, 213};

// In grid rows the position is relative to a cell. In full rows it is a stage position, so {0,
// 640} and {720, 640} are the left and right edges at half height.
INSTANTIATE_TEST_SUITE_P(
    Resources, EffectPictures,
    ::testing::Values(Sheet{"Box/star_tx", {0.05f, 0.12f, 0.25f, 0.4f, 0.6f, 0.8f}, 100, kMid},
                      Sheet{"Box/smallstar_tx", {0.05f, 0.12f, 0.25f, 0.4f, 0.6f, 0.8f}, 100, kMid},
                      Sheet{"Box/lipao", {0.05f, 0.15f, 0.3f, 0.5f, 0.75f, 1.0f}, 100, {180, 380}},
                      Sheet{"Effect/fx_end_caidai", {0.05f, 0.15f, 0.3f, 0.45f, 0.65f, 0.85f}, 200, {180, 360}},
                      Sheet{"Effect/shootPop", {0.03f, 0.08f, 0.14f, 0.2f, 0.28f, 0.36f}, 0.04f, kMid},
                      Sheet{"Effect/dropPop", {0.03f, 0.08f, 0.14f, 0.22f, 0.32f, 0.45f}, 0.04f, kMid},
                      Sheet{"Effect/flareStar", {0.1f, 0.2f, 0.35f, 0.5f, 0.7f, 0.9f}, 4, kMid, false, true},
                      Sheet{"Effect/Block", {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, 1, kMid},
                      Sheet{"Effect/Color", {0.04f, 0.1f, 0.2f, 0.3f, 0.45f, 0.6f}, 1, kMid},
                      Sheet{"Effect/Color5", {0.04f, 0.1f, 0.2f, 0.3f, 0.45f, 0.6f}, 2, kMid},
                      Sheet{"Effect/Huang", {0.04f, 0.1f, 0.2f, 0.3f, 0.45f, 0.6f}, 1, kMid},
                      Sheet{"Effect/Min_Lan", {0.04f, 0.1f, 0.2f, 0.3f, 0.45f, 0.6f}, 1, kMid},
                      Sheet{"Effect/suipian", {0.05f, 0.15f, 0.3f, 0.45f, 0.6f, 0.8f}, 1, {180, 120}},
                      Sheet{"UIDice/Dice_Boom_Effect_Light", {0.05f, 0.12f, 0.25f, 0.45f, 0.7f, 1.0f}, 60, kMid},
                      Sheet{"Smoky/RocketDice", {0.1f, 0.3f, 0.6f, 0.9f, 1.2f, 1.5f}, 60, {300, 213}},
                      Sheet{"Effect/Victory_Left", {0.2f, 0.7f, 1.6f}, 100, {0, 640}, true},
                      Sheet{"Effect/Victory_Right", {0.2f, 0.7f, 1.6f}, 100, {720, 640}, true},
                      Sheet{"Box/fire_work", {1.1f, 1.6f, 2.4f}, 1, {20, 64}, true}),
    [](const ::testing::TestParamInfo<Sheet>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and requires them
      // to be unique, so the slash is replaced and the folder part is kept.
      std::string n = info.param.resource;
      for (auto& c : n) {
        if (c == '/') c = '_';
      }
      return n;
    });

}  // namespace
