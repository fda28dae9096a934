// The real player: a portrait window (letterboxed to 9:16, high-DPI aware, F11 for
// full screen), a vsync frame loop, one finger from mouse or touch, the back key,
// focus changes, SDL2_mixer audio, the system language and web addresses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Player.h"
#include "platform/toolkit/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace sdl {

class SdlPlayer final : public engine::Player {
 public:
  struct Options {
    std::string title = "Water Sort Puzzle";
    int width = 450;
    int height = 800;
    bool audio = true;
  };
  // Null when no window can be opened (no display); `error` says why.
  static std::unique_ptr<SdlPlayer> Create(const Options& options, std::string& error);
  ~SdlPlayer() override;

  double FrameTime() const override { return frameTime_; }
  double DeltaTime() const override { return deltaTime_; }
  int RefreshRate() const override { return refreshRate_; }
  int ScreenWidth() const override { return static_cast<int>(viewport_.w); }
  int ScreenHeight() const override { return static_cast<int>(viewport_.h); }

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // The drawn 9:16 area inside the window, in pixels.
  toolkit::Rect Viewport() const { return viewport_; }
  // Told when the drawn area changes size.
  void OnResize(std::function<void(int, int)> cb) { onResize_ = std::move(cb); }

  // One frame: events, the clock, the frame's work and drawing, present. False once quitting.
  bool Frame();
  // Runs frames until quit, or `maxFrames` of them when that is not negative.
  void Run(int64_t maxFrames = -1);
  int64_t FramesDrawn() const { return framesDrawn_; }

  // Handles one SDL event as the loop would (tests feed synthetic events through it).
  void HandleEvent(const SDL_Event& e);
  void ToggleFullScreen();

 protected:
  void OpenAllowedURL(std::string_view url) override;

 private:
  SdlPlayer() = default;
  void UpdateViewport();
  engine::Vector2 WindowToScreen(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  toolkit::Rect viewport_{0, 0, 450, 800};
  float pixelsPerPoint_ = 1;
  double frameTime_ = 0;
  double deltaTime_ = 0;
  uint64_t startCounter_ = 0;
  uint64_t lastCounter_ = 0;
  int64_t framesDrawn_ = 0;
  int refreshRate_ = 60;
  bool vsync_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = -1;
  std::function<void(int, int)> onResize_;
};

// The system language from SDL's preferred locales, as one of the 13 names or "Unknown".
std::string SystemLanguageFromSdl();

}  // namespace sdl
