/*
 * Checks the easing curves through their two entry points: a name parsed into an ease, and the
 * ease called with a time. Known values pin the shape of the curves, a sweep over kinds and
 * directions pins their ends, and a list of bad names pins what the parser refuses.
 */
#include <gtest/gtest.h>

#include "platform/toolkit/Ease.h"

namespace {

using toolkit::Ease;
using toolkit::EaseDir;
using toolkit::EaseKind;

TEST(Ease, ValuesAtChosenTimes) {
  struct Case {
    const char* name;
    float t;
    float expected;
  };
  // Out mirrors In, as in Bounce at 0.5: 0.234375 is 1 - 0.765625. Back and Elastic may leave the
  // range 0 to 1 on the way.
  const Case cases[] = {
      {"Linear", 0.25f, 0.25f},          {"Quad.In", 0.5f, 0.25f},        {"Quad.Out", 0.5f, 0.75f},
      {"Quad.InOut", 0.25f, 0.125f},     {"Quad.InOut", 0.75f, 0.875f},   {"Cubic.In", 0.5f, 0.125f},
      {"Cubic.Out", 0.5f, 0.875f},       {"Quart.In", 0.5f, 0.0625f},     {"Quart.Out", 0.5f, 0.9375f},
      {"Sine.In", 0.5f, 0.2928932f},     {"Sine.Out", 0.5f, 0.7071068f},  {"Sine.InOut", 0.5f, 0.5f},
      {"Circ.In", 0.5f, 0.1339746f},     {"Circ.Out", 0.5f, 0.8660254f},  {"Expo.In", 0.5f, 0.03125f},
      {"Expo.Out", 0.5f, 0.96875f},      {"Back.In", 0.5f, -0.0876975f},  {"Back.Out", 0.5f, 1.0876975f},
      {"Elastic.Out", 0.5f, 1.015625f},  {"Elastic.In", 0.5f, -0.015625f}, {"Bounce.Out", 0.5f, 0.765625f},
      {"Bounce.In", 0.5f, 0.234375f},    {"Bounce.Out", 0.9f, 0.988125f}, {"Bounce.InOut", 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    auto e = toolkit::ParseEase(c.name);
    ASSERT_TRUE(e) << c.name;
    EXPECT_NEAR((*e)(c.t), c.expected, 1e-5) << c.name << " at " << c.t;
  }
}

TEST(Ease, EndsAreExactForEveryEase) {
  // The sweep ends at Bounce, so a kind added after it would not be covered.
  for (int k = 0; k <= static_cast<int>(EaseKind::Bounce); ++k) {
    for (EaseDir d : {EaseDir::In, EaseDir::Out, EaseDir::InOut}) {
      Ease e{static_cast<EaseKind>(k), d};
      // The comparison is exact on purpose: a bare 2^(10t - 10) for Expo would start near 0.001,
      // not at 0. Times outside 0 to 1 hold the nearest end.
      EXPECT_EQ(e(0), 0.0f) << k;
      EXPECT_EQ(e(1), 1.0f) << k;
      EXPECT_EQ(e(-1), 0.0f) << k;
      EXPECT_EQ(e(2), 1.0f) << k;
    }
  }
}

TEST(Ease, NamesThatDoNotParse) {
  // Linear takes no direction, while Quad needs one.
  for (const char* bad : {"", "Quad", "Wobble.In", "Quad.Sideways", "Linear.In"}) EXPECT_FALSE(toolkit::ParseEase(bad)) << bad;
  EXPECT_EQ(toolkit::ParseEase("quad.inout"), (Ease{EaseKind::Quad, EaseDir::InOut}));
}

}  // namespace
