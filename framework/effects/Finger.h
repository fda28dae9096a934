// The pointing-finger hint of the tutorials: the "Guide" finger of "UtilsPkg" taps a point
// (or drags from one point to another) a number of times, and the "fasan" ring shows
// where it tapped. One hint at a time; Stop ends every pending step of the running one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Vector2.h"

namespace toolkit {
class Component;
class Transition;
}  // namespace toolkit

class Finger {
 public:
  static inline toolkit::Component* Yindao = nullptr;   // the finger
  static inline toolkit::Component* Quan = nullptr;     // the ring
  static inline toolkit::Transition* QuanTx = nullptr;  // the ring's "show"
  static inline const std::string PkgName = "UtilsPkg";
  static inline toolkit::Transition* Dianji1 = nullptr;  // "play1"
  static inline toolkit::Transition* Dianji2 = nullptr;  // "play2"
  static inline toolkit::Transition* Dianji3 = nullptr;  // "play3"
  static inline int32_t GuideIndex = 0;                  // generation: a step of an older hint sees it changed
  static inline bool isStop = false;

  // Moves the finger to `start` in 0.3 s and taps there (type 1 "play1", 2 "play2", any
  // other "play3"), PlayCount times; after each tap the ring shows, then `callback` runs.
  static void OnTouch(engine::Vector2 start, std::function<void()> callback, int32_t PlayCount, int32_t DianjiType);
  // Taps at `start`, then slides to `end` in `duration` seconds, `count` times.
  static void OnTouchMove(engine::Vector2 start, engine::Vector2 end, float duration, int32_t count, bool isStart,
                          int32_t dianji_type);
  static void Stop();
  // The ring alone at `xy` (a tool's tap feedback).
  static void PlayQuanTx(engine::Vector2 xy);
  // True when a step remembered at generation `tmpIndex` belongs to a stopped hint.
  static bool IsStop(int32_t tmpIndex) { return tmpIndex != GuideIndex; }

 private:
  static bool EnsureFinger();
  static bool EnsureRing();
};
