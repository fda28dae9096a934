#include "platform/toolkit/Picture.h"

#include <cmath>

#include "platform/toolkit/Draw.h"

namespace toolkit {

PictureHolder& PictureHolder::operator=(PictureHolder&& o) noexcept {
  if (this == &o) return *this;
  Reset();
  source_ = o.source_;
  rasterizer_ = o.rasterizer_;
  texture_ = o.texture_;
  pxW_ = o.pxW_;
  pxH_ = o.pxH_;
  grey_ = o.grey_;
  o.rasterizer_ = nullptr;
  o.texture_ = {};
  return *this;
}

void PictureHolder::SetSource(const PictureSource* source) {
  if (source == source_) return;
  Reset();
  source_ = source;
}

void PictureHolder::Reset() {
  if (texture_ && rasterizer_) rasterizer_->Release(texture_.id);
  texture_ = {};
  rasterizer_ = nullptr;
  pxW_ = pxH_ = 0;
}

void PictureHolder::Draw(DrawContext& ctx, const Affine& world, Rect local, Color color, bool grey) {
  if (!source_ || source_->file.empty() || local.w <= 0 || local.h <= 0) return;
  IRasterizer* r = ctx.Rasterizer();
  if (!r) return;
  Rect screen = TransformBounds(world, local);
  if (ctx.Culled(screen)) return;
  float sx = std::sqrt(world.a * world.a + world.b * world.b);
  float sy = std::sqrt(world.c * world.c + world.d * world.d);
  int w = std::max(1, static_cast<int>(std::ceil(local.w * sx)));
  int h = std::max(1, static_cast<int>(std::ceil(local.h * sy)));
  // Re-rasterise only when the drawn size moved by more than a little: a scale pulse
  // must not cost one SVG rendering per frame.
  // A picture that failed keeps its size too, so it is not asked for again every frame.
  bool sizeOk = pxW_ > 0 && w >= pxW_ * 0.9f && w <= pxW_ * 1.12f && h >= pxH_ * 0.9f && h <= pxH_ * 1.12f;
  if (r != rasterizer_ || grey != grey_ || !sizeOk) {
    if (texture_ && rasterizer_) rasterizer_->Release(texture_.id);
    rasterizer_ = r;
    grey_ = grey;
    pxW_ = w;
    pxH_ = h;
    texture_ = r->AcquirePicture({source_->file, w, h, grey, source_->origin});
  }
  if (!texture_) return;
  ctx.Quad(texture_.id, world, local, {0, 0, 1, 1}, color, screen);
}

}  // namespace toolkit
