// The committed block tables: a colour for every exponent, neighbouring values apart at a glance
// for normal vision and simulated protanopia, deuteranopia and tritanopia, and a short label
// that fits a block for every exponent a block can reach.
#include <gtest/gtest.h>

#include <set>

#include "framework/tables/TableManagers.h"
#include "games/blockmerge/model/LaunchBox.h"
#include "tests/games/watersort/ColourVision.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace colour_vision;

// Two blocks side by side are large patches: values one step apart must read as different colours
// (CIEDE2000 above 20), two steps apart still clearly (above 12), for every vision simulated.
constexpr double kNeighbourDeltaE = 20.0;
constexpr double kSecondDeltaE = 12.0;

class BlockTables : public ::testing::Test {
 protected:
  TestWorld world;
};

Rgb ColourOf(int exponent) {
  const engine::Color c = BoxColorManager::GetColor(BigData(exponent, false));
  return {c.R8() / 255.0, c.G8() / 255.0, c.B8() / 255.0};
}

TEST_F(BlockTables, ColoursAreKeyedFromZeroAndAllParse) {
  const auto& records = BoxColorManager::GetDatas();
  ASSERT_GE(records.size(), 6u);
  for (size_t i = 0; i < records.size(); ++i) {
    BoxColor* r = BoxColorManager::GetSingleData(static_cast<int32_t>(i));
    ASSERT_NE(r, nullptr) << i;
    auto c = engine::ParseHtmlColor(r->Value);
    ASSERT_TRUE(c.has_value()) << r->Value;
    EXPECT_EQ(c->A8(), 255) << r->Value;
  }
}

TEST_F(BlockTables, NeighbouringValuesDifferInColourForEveryVision) {
  const std::pair<Vision, const char*> visions[] = {{Vision::Normal, "normal vision"},
                                                   {Vision::Protanopia, "protanopia"},
                                                   {Vision::Deuteranopia, "deuteranopia"},
                                                   {Vision::Tritanopia, "tritanopia"}};
  for (const auto& [vision, name] : visions) {
    for (int e = 1; e < BigData::kMaxExponent; ++e) {
      double next = DeltaE2000(Seen(ColourOf(e), vision), Seen(ColourOf(e + 1), vision));
      EXPECT_GE(next, kNeighbourDeltaE) << "2^" << e << " and 2^" << e + 1 << " under " << name;
      if (e + 2 > BigData::kMaxExponent) continue;
      double second = DeltaE2000(Seen(ColourOf(e), vision), Seen(ColourOf(e + 2), vision));
      EXPECT_GE(second, kSecondDeltaE) << "2^" << e << " and 2^" << e + 2 << " under " << name;
    }
  }
}

TEST_F(BlockTables, EveryReachableValueHasAShortDistinctLabel) {
  static const char* kSuffix[] = {"", "K", "M", "B", "T", "Q", "Qi", "Sx", "Sp", "Oc", "Oz", "tz", "Ud"};
  std::set<std::string> labels;
  for (int e = 1; e <= BigData::kMaxExponent; ++e) {
    const std::string label = BoxNumManager::GetValue(BigData(e, false));
    ASSERT_FALSE(label.empty()) << "no label for 2^" << e;
    EXPECT_LE(label.size(), 5u) << label;  // five characters still fit a 120-wide block
    EXPECT_TRUE(labels.insert(label).second) << label << " twice";
    // Up to 512 the number itself, then powers of 1024 named by the score's suffixes.
    const std::string want = e < 10 ? std::to_string(1 << e) : std::to_string(1 << (e % 10)) + kSuffix[e / 10];
    EXPECT_EQ(label, want) << e;
  }
  EXPECT_EQ(BoxNumManager::GetValue(BigData(20, false)), "1M");
  EXPECT_EQ(BoxNumManager::GetValue(LaunchDrop2048::LaunchBox::kTopValue), "4Ud");
}

}  // namespace
