/*
 * Turns flash parameters into the toolkit's shine on an image. Both SetFlash overloads build a
 * FlashMaterial with a white band and pass it to Apply, which checks the OS version, converts the
 * units, sets the shine and then blends the main colour into the image's own.
 */
#include "framework/effects/ShaderUtils.h"

#include <algorithm>

#include "platform/toolkit/Image.h"

using engine::Color;

bool ShaderUtils::ShineSupported() {
  // An unset function tests false and is not called, which would throw; the -1 of an unknown
  // version fails the comparison.
  return OsVersion && OsVersion() >= 24;
}

void ShaderUtils::SetFlash(toolkit::Image* image, float FlashAngle, float FlashWidth, float LoopTime_,
                           float TimeInterval) {
  Apply(image, GetFlashMat(Color::White(), {1, 1, 1, 0}, FlashAngle, FlashWidth, LoopTime_, TimeInterval));
}

void ShaderUtils::SetFlash(toolkit::Image* image, Color MainColor_, float FlashAngle, float FlashWidth,
                           float LoopTime_, float TimeInterval) {
  Apply(image, GetFlashMat(Color::White(), MainColor_, FlashAngle, FlashWidth, LoopTime_, TimeInterval));
}

FlashMaterial ShaderUtils::GetFlashMat(Color Color_, Color MainColor_, float FlashAngle, float FlashWidth,
                                       float LoopTime_, float TimeInterval) {
  FlashMaterial m;
  m.FlashColor = Color_;
  m.MainColor = MainColor_;
  m.Angle = FlashAngle;
  m.Width = FlashWidth;
  m.LoopTime = LoopTime_;
  m.Interval = TimeInterval;
  return m;
}

void ShaderUtils::Apply(toolkit::Image* image, const FlashMaterial& mat) {
  if (!image || !ShineSupported()) return;
  toolkit::Image::Shine s;
  s.color = mat.FlashColor;
  s.angle = mat.Angle;
  // The shader measured the band across the picture (0.05 is a slim glint); the toolkit
  // measures it in design units.
  float side = std::max(image->Width(), image->Height());
  // On a 400 by 200 picture a Width of 0.05 gives 0.05 * 400 = 20 units; on a 100 by 50 one the
  // product 5 is raised to 6.
  s.width = mat.Width <= 1 ? std::max(6.0f, mat.Width * side) : mat.Width;
  s.loopSeconds = std::max(0.05f, mat.LoopTime);
  s.intervalSeconds = std::max(0.0f, mat.Interval);
  image->SetShine(s);
  if (mat.MainColor.a > 0) {
    Color c = image->GetColor();
    float t = std::min(1.0f, mat.MainColor.a);
    // A red of 1 with a target of 0 and t = 0.5 becomes 0.5; the image keeps its own alpha.
    image->SetColor(
        {c.r + (mat.MainColor.r - c.r) * t, c.g + (mat.MainColor.g - c.g) * t, c.b + (mat.MainColor.b - c.b) * t, c.a});
  }
}

void ShaderUtils::ResetShader(toolkit::Image* img) {
  if (img) img->ClearShine();
}
