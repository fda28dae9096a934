// Screen parameters every window uses, set once when the device reports its screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Vector2.h"

class AppParam {
 public:
  static constexpr int32_t kDesignWidth = 720;
  static constexpr int32_t kDesignHeight = 1280;

  static inline int32_t ScreenWidth = kDesignWidth;    // usable width in pixels
  static inline int32_t ScreenHeight = kDesignHeight;  // usable height: reported minus the cut-out
  static inline engine::Vector2 offxy{kDesignWidth * 0.5f, kDesignHeight * 0.5f};  // centre of every full-screen window
  static constexpr int32_t CoinTopLayer = 8;
  static constexpr int32_t UILayer = 5;
  static constexpr int32_t UITopLayer = 9;
  static inline std::string PrivacyURL = "https://example.org/privacy";

  // The UI content scale: the design size fitted into the screen, matching width or height.
  static float ContentScaleFactor();
  static int32_t GUIBaseWidth();
  static int32_t GUIBaseHeight();
};
