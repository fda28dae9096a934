// The toolkit's renderer on an SDL_Renderer: triangle batches through SDL_RenderGeometry
// and flat spans through SDL_RenderFillRectsF, with textures made from the rasteriser's surfaces.
#pragma once

#include <memory_resource>
#include <unordered_map>

#include "platform/sdl/SdlRasterizer.h"
#include "platform/toolkit/Render.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class SdlRenderer final : public toolkit::IRenderer, public SdlRasterizer::Listener {
 public:
  // Both are non-owning; the rasteriser must outlive this renderer.
  SdlRenderer(SDL_Renderer* renderer, SdlRasterizer& rasterizer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Begin(toolkit::Color clear) override;
  void DrawTriangles(toolkit::TextureId texture, std::span<const toolkit::Vertex> vertices,
                     std::span<const int> indices) override;
  void FillRects(toolkit::Color color, std::span<const toolkit::Rect> rects) override;
  void DrawQuad(toolkit::TextureId texture, toolkit::Rect dst, toolkit::Rect uv, toolkit::Color color) override;
  void End() override {}

  void TextureGone(toolkit::TextureId id) override;

 private:
  SDL_Texture* TextureFor(toolkit::TextureId id);
  SDL_Renderer* renderer_;
  SdlRasterizer& rasterizer_;
  // The map's nodes come from a pool that keeps the nodes of textures gone, so the texture
  // of a picture first drawn in a steady frame costs no heap block.
  std::pmr::unsynchronized_pool_resource nodes_;
  std::pmr::unordered_map<toolkit::TextureId, SDL_Texture*> textures_{&nodes_};
};

}  // namespace sdl
