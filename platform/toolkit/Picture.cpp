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
  exact_ = o.exact_;
  grey_ = o.grey_;
  lastW_ = o.lastW_;
  lastH_ = o.lastH_;
  still_ = o.still_;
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
  exact_ = true;
  still_ = 0;
}

namespace {

// Frames a size must rest before the picture is drawn from its exact size again.
constexpr int kSettleFrames = 30;

// The stepped size for `px`: the power of two at or above it (at least 16), so a size that
// sweeps a range meets a few textures, each drawn at most two times smaller than it is.
int Stepped(int px) {
  int s = 16;
  while (s < px && s < (1 << 14)) s *= 2;
  return std::max(s, px);
}

// Whether a stepped texture of `held` pixels still serves a drawn size of `px`.
bool Serves(int held, int px) { return px <= held && (px * 2 >= held || held == 16); }

}  // namespace

void PictureHolder::Acquire(IRasterizer* r, int w, int h, bool grey, bool exact) {
  if (texture_ && rasterizer_) rasterizer_->Release(texture_.id);
  rasterizer_ = r;
  grey_ = grey;
  exact_ = exact;
  pxW_ = exact ? w : Stepped(w);
  pxH_ = exact ? h : Stepped(h);
  texture_ = r->AcquirePicture({source_->file, pxW_, pxH_, grey, source_->origin});
}

TextureRef PictureHolder::AcquireAt(IRasterizer* r, int w, int h, bool grey) const {
  if (!r || !source_ || source_->file.empty()) return {};
  return r->AcquirePicture({source_->file, w, h, grey, source_->origin});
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
  if (w == lastW_ && h == lastH_) {
    still_ = std::min(still_ + 1, kSettleFrames + 1);
  } else {
    lastW_ = w;
    lastH_ = h;
    still_ = 0;
  }
  // The first texture is of the exact size, and kept while the size stays within a little of
  // it. A size that moves further is animating: it is drawn from stepped sizes, and from its
  // exact size again once it has rested. A picture that failed keeps its size too, so it is
  // not asked for again every frame.
  if (r != rasterizer_ || grey != grey_ || pxW_ == 0) {
    Acquire(r, w, h, grey, true);
  } else if (exact_) {
    bool near = w >= pxW_ * 0.9f && w <= pxW_ * 1.12f && h >= pxH_ * 0.9f && h <= pxH_ * 1.12f;
    if (!near) Acquire(r, w, h, grey, false);
  } else if (still_ == kSettleFrames) {
    Acquire(r, w, h, grey, true);
  } else if (!Serves(pxW_, w) || !Serves(pxH_, h)) {
    Acquire(r, w, h, grey, false);
  }
  if (!texture_) return;
  ctx.Quad(texture_.id, world, local, {0, 0, 1, 1}, color, screen);
}

}  // namespace toolkit
