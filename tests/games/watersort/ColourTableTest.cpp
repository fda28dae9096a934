// The committed colour table: transparent 0 and 17 liquid colours that stay apart side by side,
// for normal vision and simulated protanopia, deuteranopia and tritanopia.
#include <gtest/gtest.h>

#include "framework/tables/TableManagers.h"
#include "tests/games/watersort/ColourVision.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace colour_vision;

// A CIEDE2000 difference of about 2 is just noticeable; at 10 two colours read as different
// colours at a glance, not as shades of one. Liquid layers are small patches pressed against each
// other, so every pair must clear 10 for every vision simulated.
constexpr double kMinDeltaE = 10.0;
constexpr int kColours = 17;

TEST(ColourVisionHelpers, DeltaE2000MatchesPublishedPairs) {
  // Pairs 1, 7, 17, 25 and 34 of Sharma, Wu and Dalal (2005).
  struct Pair {
    Lab a, b;
    double expected;
  };
  const Pair pairs[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
  };
  for (const Pair& p : pairs) EXPECT_NEAR(DeltaE2000(p.a, p.b), p.expected, 1e-4);
  // White stays white under every simulation; pure red and green merge for a deuteranope.
  for (Vision v : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
    EXPECT_NEAR(Seen({1, 1, 1}, v)[0], 100.0, 0.5);
  }
  EXPECT_GT(DeltaE2000(Seen({1, 0, 0}, Vision::Normal), Seen({0, 0.5, 0}, Vision::Normal)), 40.0);
  EXPECT_LT(DeltaE2000(Seen({1, 0, 0}, Vision::Deuteranopia), Seen({0.6, 0.55, 0}, Vision::Deuteranopia)), 10.0);
}

class ColourTable : public ::testing::Test {
 protected:
  TestWorld world;
};

TEST_F(ColourTable, TransparentZeroAndSeventeenOpaqueColours) {
  ASSERT_EQ(BottleColorManager::GetDatas().size(), static_cast<size_t>(kColours + 1));
  ASSERT_NE(BottleColorManager::GetSingleData(0), nullptr);
  EXPECT_EQ(BottleColorManager::GetSingleData(0)->GetColor(), engine::Color::Clear());
  for (int id = 1; id <= kColours; ++id) {
    BottleColor* c = BottleColorManager::GetSingleData(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_TRUE(c->IsValidColor()) << id;
    // "#RRGGBB": it also goes into the guide's "[color=…]" markup.
    EXPECT_EQ(c->Value.size(), 7u) << id;
    EXPECT_EQ(c->GetColor().A8(), 255) << id;
  }
}

TEST_F(ColourTable, ColoursStayApartForCommonColourBlindness) {
  std::vector<Rgb> colours;
  for (int id = 1; id <= kColours; ++id) {
    const engine::Color c = BottleColorManager::GetSingleData(id)->GetColor();
    colours.push_back({c.R8() / 255.0, c.G8() / 255.0, c.B8() / 255.0});
  }
  const std::pair<Vision, const char*> visions[] = {{Vision::Normal, "normal vision"},
                                                   {Vision::Protanopia, "protanopia"},
                                                   {Vision::Deuteranopia, "deuteranopia"},
                                                   {Vision::Tritanopia, "tritanopia"}};
  for (const auto& [vision, name] : visions) {
    for (int i = 0; i < kColours; ++i) {
      for (int j = i + 1; j < kColours; ++j) {
        const double d = DeltaE2000(Seen(colours[i], vision), Seen(colours[j], vision));
        EXPECT_GE(d, kMinDeltaE) << "colours " << i + 1 << " and " << j + 1 << " under " << name;
      }
    }
  }
}

}  // namespace
