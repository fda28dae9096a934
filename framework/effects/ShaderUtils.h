// The button shine: a band of light sweeping over a picture, drawn by the toolkit. Shown
// only on devices whose OS version is 24 or more, as the bridge reports it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/IMgr.h"
#include "platform/engine/Color.h"

namespace toolkit {
class Image;
}

// The parameters of the shine, named as the shader's properties.
struct FlashMaterial {
  std::string shader = "TamselStudio/ButtonFlash";
  engine::Color FlashColor = engine::Color::White();
  engine::Color MainColor{1, 1, 1, 0};
  float Angle = 0;     // degrees
  float Width = 0;     // up to 1: a fraction of the picture's longer side; more: design units
  float LoopTime = 1;  // seconds of one sweep
  float Interval = 0;  // seconds of rest after it
};

class ShaderUtils final : public IMgr {
 public:
  void InitMgr() override {}

  // The OS version number of the device (the bridge's VersionNum, -1 while unknown). The
  // framework cannot reach the bridge; the application sets this. Unset means unknown.
  static inline std::function<int32_t()> OsVersion;
  static bool ShineSupported();

  // White flash over the picture as it is (main colour (1, 1, 1, 0)).
  static void SetFlash(toolkit::Image* image, float FlashAngle, float FlashWidth, float LoopTime_,
                       float TimeInterval);
  // White flash; `MainColor_` tints the picture by its alpha.
  static void SetFlash(toolkit::Image* image, engine::Color MainColor_, float FlashAngle, float FlashWidth,
                       float LoopTime_, float TimeInterval);
  static FlashMaterial GetFlashMat(engine::Color Color_, engine::Color MainColor_, float FlashAngle, float FlashWidth,
                                   float LoopTime_, float TimeInterval);
  // Gives the picture the material; nothing below OS version 24.
  static void Apply(toolkit::Image* image, const FlashMaterial& mat);
  // Back to the plain picture: the shine goes (a tint set by a main colour stays).
  static void ResetShader(toolkit::Image* img);
};
