// A window's two opening animations and the closing ones paired with them:
// opening picks one of the present ones at random, closing plays its partner.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace toolkit {
class Transition;
}

class UITransition {
 public:
  void InitOpenTrans(std::array<toolkit::Transition*, 2> trans) { OpenTrans = trans; }
  void InitCloseTrans(std::array<toolkit::Transition*, 2> trans) { CloseTrans = trans; }

  // Draws r in [0, number of present opening transitions) and plays the one at position r, if present.
  void Show();
  // Plays the partner of the last opening and calls `cb` when it ends; at once without one.
  void Close(std::function<void()> cb);

  std::array<toolkit::Transition*, 2> OpenTrans{};
  std::array<toolkit::Transition*, 2> CloseTrans{};
  int32_t RandomNum = 0;
};
