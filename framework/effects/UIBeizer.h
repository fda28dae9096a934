// Moves one object through a list of points, one linear tween per segment.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Vector2.h"

namespace toolkit {
class Object;
}

class UIBeizer {
 public:
  // Tweens `go` to points[index] in `sp` seconds, then on to the next point; after the
  // last one `cb` runs. A flight that cannot go on (no object, no stage, an index off the
  // list) is logged and ends there without the callback. If the object is destroyed on
  // the way its tweens die with it and the flight ends quietly.
  static void FlySigle(toolkit::Object* go, std::vector<engine::Vector2> points, int index, std::function<void()> cb,
                       float sp);
};
