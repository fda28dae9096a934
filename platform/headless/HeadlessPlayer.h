// The deterministic backend: every frame advances exactly 1000/60 ms, nothing is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Player.h"

namespace engine {

class HeadlessPlayer final : public Player {
 public:
  static constexpr int kFramesPerSecond = 60;

  HeadlessPlayer(int screenWidth = 720, int screenHeight = 1280);

  double FrameTime() const override { return static_cast<double>(frame_) / kFramesPerSecond; }
  double DeltaTime() const override { return frame_ == 0 ? 0.0 : 1.0 / kFramesPerSecond; }
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }

  // Advances the clock by one frame and runs the scene.
  void Step();
  // Runs frames until `ms` of frame time have passed.
  void RunFor(double ms);

  // Input for the next frame, in screen pixels (at the default 720 x 1280 these are design coordinates).
  void FingerDown(Vector2 screenPos) { Input().PushPointer(PointerEvent::Kind::Down, screenPos); }
  void FingerMove(Vector2 screenPos) { Input().PushPointer(PointerEvent::Kind::Move, screenPos); }
  void FingerUp(Vector2 screenPos) { Input().PushPointer(PointerEvent::Kind::Up, screenPos); }
  void PressBack() { Input().PushBack(); }

  int64_t Frame() const { return frame_; }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 protected:
  void OpenAllowedURL(std::string_view url) override { openedUrls_.emplace_back(url); }

 private:
  int64_t frame_ = 0;
  int width_;
  int height_;
  std::vector<std::string> openedUrls_;
};

}  // namespace engine
