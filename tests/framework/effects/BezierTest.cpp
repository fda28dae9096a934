#include <gtest/gtest.h>

#include "framework/effects/Beizer.h"
#include "framework/effects/BezierUtils.h"

namespace {

using engine::Vector2;

TEST(Bezier, PointIsTheQuadraticBlendOfTheThreePoints) {
  const Vector2 p0{0, 0}, p1{50, 100}, p2{100, 0};
  struct Case {
    float t;
    Vector2 want;
  } cases[] = {{0, p0}, {1, p2}, {0.5f, {50, 50}}, {0.25f, {25, 37.5f}}};
  for (const auto& c : cases) {
    Vector2 p = BezierUtils::CalculateCubicBezierPoint(c.t, p0, p1, p2);
    EXPECT_NEAR(p.x, c.want.x, 1e-4) << c.t;
    EXPECT_NEAR(p.y, c.want.y, 1e-4) << c.t;
  }
}

TEST(Bezier, ListLeavesTheStartOutAndEndsExactlyOnTheEnd) {
  const Vector2 start{3, 7}, control{40, -90}, end{123.4f, 56.7f};
  auto pts = BezierUtils::GetBeizerList(start, control, end, 10);
  ASSERT_EQ(pts.size(), 10u);
  Vector2 first = BezierUtils::CalculateCubicBezierPoint(0.1f, start, control, end);
  EXPECT_NEAR(pts[0].x, first.x, 1e-4);
  EXPECT_NEAR(pts[0].y, first.y, 1e-4);
  EXPECT_EQ(pts.back(), end);
  EXPECT_TRUE(BezierUtils::GetBeizerList(start, control, end, 0).empty());
}

TEST(Bezier, FlightPathBendsSidewaysByTheRandomDirection) {
  EXPECT_EQ(Beizer::Rotate90({1, 0}), (Vector2{0, -1}));
  // From (0, 0) to (100, 0) with a bend of 50: the control point is (40, -50), so the
  // middle of the path lies 25 units to the side.
  Beizer b;
  b.SetValue({0, 0}, {100, 0}, nullptr, 0, 50, nullptr, 1, "");
  ASSERT_EQ(b.Points.size(), 10u);
  Vector2 mid = b.Points[4];
  Vector2 want = BezierUtils::CalculateCubicBezierPoint(0.5f, {0, 0}, {40, -50}, {100, 0});
  EXPECT_NEAR(mid.x, want.x, 1e-3);
  EXPECT_NEAR(mid.y, -25, 1e-3);
  // A flight that starts where it ends has no direction and no bend, and no NaN.
  b.SetValue({5, 5}, {5, 5}, nullptr, 0, 200, nullptr, 1, "");
  for (const auto& p : b.Points) {
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
  }
}

}  // namespace
