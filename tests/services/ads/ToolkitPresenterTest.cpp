/*
 * Shows ad cards and banner strips through the toolkit presenter on a stage whose rasterizer is a
 * null one, and checks outcomes, touches and sizes. Each test builds its own PresenterWorld, hands
 * it a card or a strip and moves the stage and the presenter forward together with Seconds. Card
 * results come back through a callback, while banners are looked up by name under AdLayer. The
 * last test also changes the shared settings and AdsData, so it reloads both from an empty
 * document at the end.
 */
#include <gtest/gtest.h>

#include "platform/devices/Settings.h"
#include "platform/headless/HeadlessPlayer.h"
#include "platform/toolkit/NullRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "services/ads/AdsData.h"
#include "services/ads/ToolkitAdPresenter.h"
#include "tests/support/TestWorld.h"

namespace {

using Outcome = devices::ads::AdPresenter::Outcome;

struct PresenterWorld {
  PresenterWorld() { player.Res().SetRoot(TestWorld::ProjectResources()); }
  ~PresenterWorld() { toolkit::Package::RemoveAll(); }
  // Frames of 1/60 s: the stage's clock and the presenter's tick.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
      // The presenter gets absolute milliseconds and the stage a step in seconds; now is kept
      // between calls, so time runs on without a jump.
      now += 1000.0 / 60;
      stage.Update(1.0f / 60);
      ads.Tick(now);
    }
  }
  engine::HeadlessPlayer player;
  toolkit::NullRasterizer raster;
  // Declaration order matters: the stage needs the rasterizer and the presenter needs the stage,
  // and destruction runs the other way round.
  toolkit::Stage stage{&raster};
  ToolkitAdPresenter ads{stage};
  double now = 0;
};

devices::ads::AdCard Card(bool rewarded) {
  devices::ads::AdCard c;
  c.format = rewarded ? devices::ads::Format::Rewarded : devices::ads::Format::Interstitial;
  c.ad = {"dice", "Dice Master", "Merge the dice!"};
  c.seconds = 3;
  c.rewarded = rewarded;
  return c;
}

TEST(ToolkitAdPresenter, WatchedToTheEndTheCardClosesByItselfOnce) {
  PresenterWorld w;
  std::vector<Outcome> outcomes;
  ASSERT_TRUE(w.ads.ShowCard(Card(true), [&](Outcome o) { outcomes.push_back(o); }));
  EXPECT_FALSE(w.ads.ShowCard(Card(false), [&](Outcome o) { outcomes.push_back(o); }));  // one card at a time
  EXPECT_TRUE(outcomes.empty());
  // The card blocks the game: a tap in the middle lands on it.
  toolkit::Object* hit = w.stage.HitTest({360, 640});
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(w.stage.Root().Find("AdLayer/AdCard")->IsAncestorOf(hit) || hit->Name() == "AdCard");
  // 2.5 s is short of the 3 s countdown; the next 1.5 s bring the total to 4 s, so the card must
  // have closed without a press.
  w.Seconds(2.5);
  EXPECT_TRUE(outcomes.empty());
  w.Seconds(1.5);
  EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Watched}));
  EXPECT_FALSE(w.ads.CardUp());
}

TEST(ToolkitAdPresenter, ClosingEarlyForfeitsAndAfterTheCountdownStillCounts) {
  PresenterWorld w;
  std::vector<Outcome> outcomes;
  w.ads.ShowCard(Card(true), [&](Outcome o) { outcomes.push_back(o); });
  w.Seconds(1);
  w.ads.PressClose();
  // The second press finds no card up and must not add another outcome.
  w.ads.PressClose();
  EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::ClosedEarly}));
  w.ads.ShowCard(Card(false), [&](Outcome o) { outcomes.push_back(o); });
  // 186 frames take the card past its 3 s, so closing now counts as Watched, and the size check
  // allows it just one outcome.
  w.Seconds(3.1);
  w.ads.PressClose();
  EXPECT_EQ(outcomes.back(), Outcome::Watched);
  EXPECT_EQ(outcomes.size(), 2u);
}

TEST(ToolkitAdPresenter, BannersAreStripsThatTakeNoTouches) {
  PresenterWorld w;
  devices::ads::BannerStrip strip;
  strip.id = 7;
  strip.edge = devices::ads::Edge::Bottom;
  strip.ad = {"water", "Water Sort", ""};
  w.ads.ShowBanner(strip);
  toolkit::Object* banner = w.stage.Root().Find("AdLayer/Banner7");
  ASSERT_NE(banner, nullptr);
  EXPECT_FLOAT_EQ(banner->GlobalRect().y + banner->GlobalRect().h, 1280);
  // Getting the root back means that no child took the touch.
  EXPECT_EQ(w.stage.HitTest({360, 1250}), &w.stage.Root());
  w.ads.HideBanner(7);
  // An id that was never shown must be ignored.
  w.ads.HideBanner(99);
  w.Seconds(0.1);
  EXPECT_EQ(w.stage.Root().Find("AdLayer/Banner7"), nullptr);
}

// The strip is sized by the settings' device scale, fractional ones too.
TEST(ToolkitAdPresenter, BannersAreSizedByTheDeviceScale) {
  // The expected size is the 320 by 50 standard banner times the scale: 1.5 gives 480 by 75.
  struct Case {
    double scale;
    float w, h;
  } cases[] = {{1.5, 480, 75}, {2.0, 640, 100}, {1.0, 320, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    auto& settings = devices::Settings::Get();
    settings.LoadText("{}");
    settings.Set("ads.deviceScale", c.scale);
    // Has to follow the Set above, since the scale reaches AdsData only when it is loaded.
    AdsData::Load();
    PresenterWorld w;
    devices::ads::BannerStrip strip;
    strip.id = 3;
    strip.size = devices::ads::StandardBanner();
    w.ads.ShowBanner(strip);
    toolkit::Object* banner = w.stage.Root().Find("AdLayer/Banner3");
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->GlobalRect().w, c.w);
    EXPECT_FLOAT_EQ(banner->GlobalRect().h, c.h);
  }
  devices::Settings::Get().LoadText("{}");
  AdsData::Load();
}

}  // namespace
