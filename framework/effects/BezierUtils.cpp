/*
 * Samples a quadratic curve at equal steps of t, not of distance, so the points lie closer
 * together where the curve is slow.
 */
#include "framework/effects/BezierUtils.h"

using engine::Vector2;

std::vector<Vector2> BezierUtils::GetBeizerList(Vector2 startPoint, Vector2 controlPoint, Vector2 endPoint,
                                                int segmentNum) {
  std::vector<Vector2> out;
  GetBeizerList(startPoint, controlPoint, endPoint, segmentNum, out);
  return out;
}

void BezierUtils::GetBeizerList(Vector2 startPoint, Vector2 controlPoint, Vector2 endPoint, int segmentNum,
                                std::vector<Vector2>& out) {
  out.clear();
  // Leaves the list empty, and keeps `back()` below from being called on an empty list.
  if (segmentNum <= 0) return;
  for (int i = 1; i <= segmentNum; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    out.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
  }
  // Exactly the end point, whatever the rounding of the last step.
  out.back() = endPoint;
}

// The weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so 0, 40 and 100 give 45.
Vector2 BezierUtils::CalculateCubicBezierPoint(float t, Vector2 p0, Vector2 p1, Vector2 p2) {
  float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}
