/*
 * Draws the toolkit's triangles, quads and flat rectangles with SDL calls, keeping an SDL texture
 * for each toolkit texture id it has drawn. A texture is made from the rasteriser's surface on
 * first use and stays cached until TextureGone drops it or the renderer is destroyed. The
 * constructor registers the object as a listener and the destructor unregisters it. Draw colour
 * and blend mode are state of the shared SDL_Renderer, so a method sets what it needs before
 * drawing.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cstddef>

#include "platform/engine/Log.h"

namespace sdl {

// Spans of vertices and rectangles are handed to SDL by reinterpret_cast, so the build must stop
// when the sizes or the colour and texture offsets drift apart.
static_assert(sizeof(toolkit::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(toolkit::Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(toolkit::Vertex, u) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(toolkit::Rect) == sizeof(SDL_FRect));

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlRasterizer& rasterizer)
    : renderer_(renderer), rasterizer_(rasterizer) {
  textures_.reserve(512);
  rasterizer_.AddListener(this);
}

SdlRenderer::~SdlRenderer() {
  rasterizer_.RemoveListener(this);
  // The SDL_Renderer must still exist here, because destroying it frees its textures and would
  // leave these pointers dangling.
  for (auto& [id, t] : textures_) {
    if (t) SDL_DestroyTexture(t);
  }
}

void SdlRenderer::Begin(toolkit::Color clear) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.R8(), clear.G8(), clear.B8(), 255);
  // Null fills the current viewport: the letterbox bars keep their own colour.
  SDL_RenderFillRect(renderer_, nullptr);
}

// Erasing the entry as well lets a later use of the same id build a new texture. An id that was
// never drawn has no entry.
void SdlRenderer::TextureGone(toolkit::TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (it->second) SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

SDL_Texture* SdlRenderer::TextureFor(toolkit::TextureId id) {
  auto it = textures_.find(id);
  // A cached null is returned too: after a failure the id is not tried again until TextureGone
  // erases its entry.
  if (it != textures_.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (SDL_Surface* s = rasterizer_.Surface(id)) {
    t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    } else {
      engine::log::Warn("render: cannot make a texture: {}", SDL_GetError());
    }
  }
  textures_.emplace(id, t);
  return t;
}

void SdlRenderer::DrawTriangles(toolkit::TextureId texture, std::span<const toolkit::Vertex> vertices,
                                std::span<const int> indices) {
  SDL_Texture* t = texture ? TextureFor(texture) : nullptr;
  // Without its picture the batch is skipped, as a null texture would draw it as plain coloured
  // triangles.
  if (texture && !t) return;
  // Untextured triangles blend with the renderer's draw mode, which a solid fill may have turned off.
  if (!t) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::DrawQuad(toolkit::TextureId texture, toolkit::Rect dst, toolkit::Rect uv, toolkit::Color color) {
  SDL_Texture* t = TextureFor(texture);
  if (!t) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  // Adding 0.5 before the cast rounds to the nearest texel: 0.3 of a 64 texel width is 19.2, plus
  // 0.5 is 19.7, which gives 19.
  SDL_Rect src{static_cast<int>(uv.x * tw + 0.5f), static_cast<int>(uv.y * th + 0.5f), static_cast<int>(uv.w * tw + 0.5f),
               static_cast<int>(uv.h * th + 0.5f)};
  SDL_SetTextureColorMod(t, color.R8(), color.G8(), color.B8());
  SDL_SetTextureAlphaMod(t, color.A8());
  SDL_RenderCopyF(renderer_, t, &src, reinterpret_cast<const SDL_FRect*>(&dst));
}

void SdlRenderer::FillRects(toolkit::Color color, std::span<const toolkit::Rect> rects) {
  // An alpha of 1 hides what lies below, so the fill can overwrite it without blending.
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_RenderFillRectsF(renderer_, reinterpret_cast<const SDL_FRect*>(rects.data()), static_cast<int>(rects.size()));
}

}  // namespace sdl
