// What the device stand-ins show on the picture itself: a short shake when the
// machine cannot vibrate, and a dimming overlay for the screen brightness.
#pragma once

#include <cstdint>

namespace toolkit {
class Graph;
class Stage;
}  // namespace toolkit

class ScreenEffects {
 public:
  explicit ScreenEffects(toolkit::Stage& stage) : stage_(stage) {}
  ~ScreenEffects();
  void Shake(int64_t ms);
  // 1 as the system has it, towards 0 darker.
  void SetBrightness(float value);

 private:
  toolkit::Stage& stage_;
  toolkit::Graph* dim_ = nullptr;
};
