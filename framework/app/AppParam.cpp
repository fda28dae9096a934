/*
 * Fits the 720 x 1280 design into the screen by the smaller of the two ratios, and gives the
 * screen's size in the resulting UI units.
 */
#include "framework/app/AppParam.h"

#include <algorithm>

// A 1080 x 2400 screen gives min(1.5, 1.875) = 1.5 and so a base of 720 x 1600. A size of zero
// falls back to 1, which keeps the divisions below valid.
float AppParam::ContentScaleFactor() {
  float sx = static_cast<float>(ScreenWidth) / kDesignWidth;
  float sy = static_cast<float>(ScreenHeight) / kDesignHeight;
  float s = std::min(sx, sy);
  return s > 0 ? s : 1.0f;
}

int32_t AppParam::GUIBaseWidth() { return static_cast<int32_t>(ScreenWidth / ContentScaleFactor()); }
int32_t AppParam::GUIBaseHeight() { return static_cast<int32_t>(ScreenHeight / ContentScaleFactor()); }
