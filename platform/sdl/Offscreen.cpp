/*
 * Draws a stage into a surface in memory through SDL's software renderer, so that single pixels
 * can be read or the picture saved. The surface, the renderer on it and the backend on that are
 * built in this order and released in reverse. Screenshot runs the whole path once: create, check
 * Ok, draw, save.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/sdl/MediaLibraries.h"
#include "platform/toolkit/Stage.h"

namespace sdl {

OffscreenCanvas::OffscreenCanvas(int width, int height, SdlRasterizer& rasterizer) : width_(width), height_(height) {
  // RGB888: an ARGB target would keep alpha below 255 where translucent shapes blend.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Catches both failures, as `renderer_` also stays null when there is no surface.
  if (!renderer_) {
    engine::log::Error("render: no off-screen renderer: {}", SDL_GetError());
    return;
  }
  backend_ = std::make_unique<SdlRenderer>(renderer_, rasterizer);
}

OffscreenCanvas::~OffscreenCanvas() {
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::Draw(toolkit::Stage& stage) {
  if (!Ok()) return;
  auto before = stage.ScreenSize();
  bool resize = static_cast<int>(before.x) != width_ || static_cast<int>(before.y) != height_;
  if (resize) stage.SetScreenSize(width_, height_);
  stage.Draw(*backend_);
  // SDL may queue draw calls; without the flush, Pixel and SavePng could read the surface before
  // they have reached it.
  SDL_RenderFlush(renderer_);
  // Gives the stage its former size back, so a screenshot does not leave the window's layout
  // changed.
  if (resize) stage.SetScreenSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

uint32_t OffscreenCanvas::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
  // to 32-bit pixels.
  auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return row[x] & 0xFFFFFF;
}

bool OffscreenCanvas::SavePng(const std::filesystem::path& file) const {
  if (!surface_) return false;
  if (Images().SavePNG(surface_, file.string().c_str()) != 0) {
    engine::log::Error("screenshot {} cannot be written: {}", file.string(), IMG_GetError());
    return false;
  }
  return true;
}

bool Screenshot(toolkit::Stage& stage, SdlRasterizer& rasterizer, const std::filesystem::path& file, int width,
                int height) {
  OffscreenCanvas canvas(width, height, rasterizer);
  if (!canvas.Ok()) return false;
  canvas.Draw(stage);
  return canvas.SavePng(file);
}

}  // namespace sdl
