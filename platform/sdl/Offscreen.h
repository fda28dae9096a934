// Drawing without a display: an RGB888 surface with SDL's software renderer, saved as PNG.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/sdl/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace toolkit {
class Stage;
}

namespace sdl {

class OffscreenCanvas {
 public:
  OffscreenCanvas(int width, int height, SdlRasterizer& rasterizer);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  bool Ok() const { return renderer_ != nullptr; }

  // Draws the stage at this canvas's size (the stage's screen size is set to it).
  void Draw(toolkit::Stage& stage);
  // 0xRRGGBB of one pixel.
  uint32_t Pixel(int x, int y) const;
  bool SavePng(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> backend_;
};

// Renders the stage at width x height into a PNG; false (with a log line) when it cannot.
bool Screenshot(toolkit::Stage& stage, SdlRasterizer& rasterizer, const std::filesystem::path& file, int width = 720,
                int height = 1280);

}  // namespace sdl
