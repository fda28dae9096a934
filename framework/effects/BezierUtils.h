// Points of a quadratic Bezier curve, the path of every flying icon.
#pragma once

#include <vector>

#include "platform/engine/Vector2.h"

class BezierUtils {
 public:
  // The segmentNum points at t = i / segmentNum for i = 1 ... segmentNum: the start
  // point is left out and the last point is the end point.
  static std::vector<engine::Vector2> GetBeizerList(engine::Vector2 startPoint, engine::Vector2 controlPoint,
                                                    engine::Vector2 endPoint, int segmentNum);
  // The same into a list the caller keeps, so a pooled flight reuses its storage.
  static void GetBeizerList(engine::Vector2 startPoint, engine::Vector2 controlPoint, engine::Vector2 endPoint,
                            int segmentNum, std::vector<engine::Vector2>& out);
  // (1 - t)^2 p0 + 2 t (1 - t) p1 + t^2 p2. Named "cubic" by habit; the curve is quadratic.
  static engine::Vector2 CalculateCubicBezierPoint(float t, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
};
