/*
 * Turns quads, polygons, rounded rectangles and ellipses into batched renderer calls while keeping
 * the drawing order. Shapes are placed on the screen, culled, cut by the current clip polygon and
 * collected in one of two pending lists: triangles sharing a texture, or rectangles sharing a
 * colour. Adding to one list first sends the other, so later shapes land on top. Drawing belongs
 * between Begin and End, which sends what is left, and each PushClip needs a PopClip. The scratch
 * vectors are members reused by successive calls.
 */
#include "platform/toolkit/Draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit {

// Serves renderers without a blit of their own: two triangles share the diagonal from the top left
// to the bottom right corner.
void IRenderer::DrawQuad(TextureId texture, Rect dst, Rect uv, Color color) {
  uint8_t r = color.R8(), g = color.G8(), b = color.B8(), a = color.A8();
  const Vertex v[4] = {{dst.x, dst.y, r, g, b, a, uv.x, uv.y},
                       {dst.x + dst.w, dst.y, r, g, b, a, uv.x + uv.w, uv.y},
                       {dst.x + dst.w, dst.y + dst.h, r, g, b, a, uv.x + uv.w, uv.y + uv.h},
                       {dst.x, dst.y + dst.h, r, g, b, a, uv.x, uv.y + uv.h}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, idx);
}

namespace {

constexpr int kMaxClipDepth = 8;
constexpr float kTilePx = 48;

}  // namespace

DrawContext::DrawContext() {
  // Clearing a vector keeps its capacity, so space reserved here is reused from frame to frame.
  vertices_.reserve(4096);
  indices_.reserve(8192);
  spans_.reserve(2048);
  spanScratch_.reserve(2048);
  clips_.resize(kMaxClipDepth);
  for (auto& c : clips_) c.reserve(64);
  clipBounds_.resize(kMaxClipDepth);
  poly_.reserve(128);
  clipped_.reserve(128);
  scratch_.reserve(128);
  points_.reserve(256);
  points2_.reserve(256);
}

void DrawContext::Begin(IRenderer& renderer, IRasterizer* rasterizer, Rect viewport, float contentScale,
                        uint32_t scaleEpoch) {
  renderer_ = &renderer;
  rasterizer_ = rasterizer;
  viewport_ = viewport;
  contentScale_ = contentScale;
  scaleEpoch_ = scaleEpoch;
  // Resetting the depth keeps a mask left pushed in one frame from clipping the next.
  clipDepth_ = 0;
  drawCalls_ = 0;
  batchTexture_ = 0;
  vertices_.clear();
  indices_.clear();
  spans_.clear();
}

void DrawContext::End() {
  Flush();
  FlushSpans();
  renderer_ = nullptr;
}

void DrawContext::Flush() {
  if (indices_.empty()) return;
  renderer_->DrawTriangles(batchTexture_, vertices_, indices_);
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

void DrawContext::FlushSpans() {
  if (spans_.empty()) return;
  renderer_->FillRects(spanColor_, spans_);
  ++drawCalls_;
  spans_.clear();
}

// Cuts a convex polygon into a fan around its first point: five points give 0-1-2, 0-2-3 and
// 0-3-4. A polygon that clipping reduced to fewer than three points is dropped.
void DrawContext::Emit(TextureId texture, std::span<const ClipVertex> poly, Color color) {
  if (poly.size() < 3) return;
  FlushSpans();
  // A batch has a single texture, so the pending triangles must go out before batchTexture_
  // changes. Size also ends a batch: 59,998 vertices plus 4 would pass 60,000.
  if (texture != batchTexture_ || vertices_.size() + poly.size() > 60000) {
    Flush();
    batchTexture_ = texture;
  }
  int base = static_cast<int>(vertices_.size());
  uint8_t r = color.R8(), g = color.G8(), b = color.B8(), a = color.A8();
  for (const auto& p : poly) vertices_.push_back({p.x, p.y, r, g, b, a, p.u, p.v});
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + static_cast<int>(i));
    indices_.push_back(base + static_cast<int>(i) + 1);
  }
}

void DrawContext::Spans(const std::vector<Rect>& rects, Color color) {
  if (rects.empty()) return;
  Flush();
  // FillRects takes one colour for the whole list, so another colour starts a new one.
  if (!spans_.empty() && !(spanColor_ == color)) FlushSpans();
  spanColor_ = color;
  spans_.insert(spans_.end(), rects.begin(), rects.end());
}

// Tests against the box around the clip polygon, so false means possibly visible and the exact cut
// comes later. Depths past the limit use the deepest stored mask: depth 10 reads entry 7.
bool DrawContext::Culled(Rect screen) const {
  if (!screen.Overlaps(viewport_)) return true;
  return clipDepth_ > 0 && !screen.Overlaps(clipBounds_[std::min(clipDepth_, kMaxClipDepth) - 1]);
}

void DrawContext::Quad(TextureId texture, const Affine& world, Rect local, Rect uv, Color color) {
  if (color.a <= 0.002f) return;
  Quad(texture, world, local, uv, color, TransformBounds(world, local));
}

// The screen rectangle must be the bounds of local under world, as the blit uses it as its
// destination.
void DrawContext::Quad(TextureId texture, const Affine& world, Rect local, Rect uv, Color color, Rect screen) {
  if (color.a <= 0.002f || Culled(screen)) return;
  // A negative scale is kept out because the bounds no longer tell that the picture is mirrored.
  if (texture != 0 && clipDepth_ == 0 && world.AxisAligned() && world.a > 0 && world.d > 0) {
    // Upright and unclipped: a plain blit is far cheaper than triangles on the software renderer.
    Flush();
    FlushSpans();
    renderer_->DrawQuad(texture, screen, uv, color);
    ++drawCalls_;
    return;
  }
  if (!world.AxisAligned()) {
    // A turned picture in tiles: the software rasteriser walks each triangle's bounding box,
    // and for a long thin turned quad that box is several times the picture.
    float sx = std::sqrt(world.a * world.a + world.b * world.b) * local.w;
    float sy = std::sqrt(world.c * world.c + world.d * world.d) * local.h;
    // The column lengths of the matrix give the scale of each side whatever the angle, so sx and
    // sy are side lengths on screen. A side of 200 makes 200 / 48 = 4 tiles, one below 96 stays
    // whole, and 16 is the most.
    int nx = std::clamp(static_cast<int>(sx / kTilePx), 1, 16), ny = std::clamp(static_cast<int>(sy / kTilePx), 1, 16);
    if (nx * ny > 1) {
      for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
          Rect l{local.x + local.w * i / nx, local.y + local.h * j / ny, local.w / nx, local.h / ny};
          if (clipDepth_ > 0 && Culled(world, l)) continue;
          // The texture area is split in the same proportions, so the picture runs on from tile to
          // tile.
          Rect u{uv.x + uv.w * i / nx, uv.y + uv.h * j / ny, uv.w / nx, uv.h / ny};
          QuadPiece(texture, world, l, u, color);
        }
      }
      return;
    }
  }
  QuadPiece(texture, world, local, uv, color);
}

// Corners are listed in order around the quad; crossing them would break both the clipping and the
// fan in Emit.
void DrawContext::QuadPiece(TextureId texture, const Affine& world, Rect local, Rect uv, Color color) {
  poly_.clear();
  Vector2 p0 = world.Apply({local.x, local.y}), p1 = world.Apply({local.x + local.w, local.y});
  Vector2 p2 = world.Apply({local.x + local.w, local.y + local.h}), p3 = world.Apply({local.x, local.y + local.h});
  poly_.push_back({p0.x, p0.y, uv.x, uv.y});
  poly_.push_back({p1.x, p1.y, uv.x + uv.w, uv.y});
  poly_.push_back({p2.x, p2.y, uv.x + uv.w, uv.y + uv.h});
  poly_.push_back({p3.x, p3.y, uv.x, uv.y + uv.h});
  if (clipDepth_ > 0) {
    ClipConvex(poly_, clips_[std::min(clipDepth_, kMaxClipDepth) - 1], clipped_, scratch_);
    Emit(texture, clipped_, color);
  } else {
    Emit(texture, poly_, color);
  }
}

// The points must form a convex polygon, since the clipping and the fan rely on it. Texture 0
// marks the batch as untextured.
void DrawContext::Polygon(std::span<const Vector2> local, const Affine& world, Color color) {
  if (color.a <= 0.002f || local.size() < 3) return;
  poly_.clear();
  for (const auto& p : local) {
    Vector2 s = world.Apply(p);
    poly_.push_back({s.x, s.y, 0, 0});
  }
  if (clipDepth_ > 0) {
    ClipConvex(poly_, clips_[std::min(clipDepth_, kMaxClipDepth) - 1], clipped_, scratch_);
    Emit(0, clipped_, color);
  } else {
    Emit(0, poly_, color);
  }
}

void DrawContext::Ring(std::span<const Vector2> outer, std::span<const Vector2> inner, const Affine& world,
                       Color color) {
  if (color.a <= 0.002f || outer.size() != inner.size() || outer.size() < 3) return;
  Vector2 quad[4];
  for (size_t i = 0; i < outer.size(); ++i) {
    // Points of the two outlines are paired by index, and the modulo joins the last to the first:
    // with four points the edges are 0-1, 1-2, 2-3 and 3-0. Each edge is its own quad because a
    // ring is not convex.
    size_t j = (i + 1) % outer.size();
    quad[0] = outer[i];
    quad[1] = outer[j];
    quad[2] = inner[j];
    quad[3] = inner[i];
    Polygon(quad, world, color);
  }
}

int DrawContext::Segments(const Affine& world, float radius) const {
  // The root of the determinant is the mean scale: 2 across and 8 down give 4, so a radius of 10
  // yields 40 / 3 = 13 segments per quarter turn.
  float scale = std::sqrt(std::abs(world.a * world.d - world.b * world.c));
  int n = static_cast<int>(radius * scale / 3);
  return std::clamp(n, 3, 24);
}

void DrawContext::RoundRectOutline(Rect r, float corner, int segments, std::vector<Vector2>& out) {
  out.clear();
  // Opposite arcs may not overlap, so a 100 by 20 rectangle with corner 30 gets 10.
  corner = std::min({corner, r.w / 2, r.h / 2});
  if (corner <= 0) {
    out.push_back({r.x, r.y});
    out.push_back({r.x + r.w, r.y});
    out.push_back({r.x + r.w, r.y + r.h});
    out.push_back({r.x, r.y + r.h});
    return;
  }
  const float pi = std::numbers::pi_v<float>;
  const Vector2 centres[4] = {{r.x + r.w - corner, r.y + corner},
                              {r.x + r.w - corner, r.y + r.h - corner},
                              {r.x + corner, r.y + r.h - corner},
                              {r.x + corner, r.y + corner}};
  for (int k = 0; k < 4; ++k) {
    // The arcs start at -90, 0, 90 and 180 degrees, which runs clockwise from the top right with y
    // pointing down. Each adds segments + 1 points, so 3 segments make 16 in total, and the
    // straight sides appear between the arcs.
    float a0 = -pi / 2 + k * pi / 2;
    for (int i = 0; i <= segments; ++i) {
      float a = a0 + (pi / 2) * i / segments;
      out.push_back({centres[k].x + std::cos(a) * corner, centres[k].y + std::sin(a) * corner});
    }
  }
}

void DrawContext::EllipseOutline(Rect r, int segments, std::vector<Vector2>& out) {
  out.clear();
  const float pi = std::numbers::pi_v<float>;
  // Segments count a quarter turn, as in the rounded corners. The first point is not repeated at
  // the end.
  int n = segments * 4;
  float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (int i = 0; i < n; ++i) {
    float a = 2 * pi * i / n;
    out.push_back({cx + std::cos(a) * r.w / 2, cy + std::sin(a) * r.h / 2});
  }
}

void DrawContext::FlatRect(const Affine& world, Rect local, float corner, Color color) {
  if (color.a <= 0.002f) return;
  Rect s = TransformBounds(world, local);
  if (Culled(s)) return;
  // Spans cannot be turned or cut by a polygon, so the other cases go through Polygon below.
  if (clipDepth_ == 0 && world.AxisAligned()) {
    spanScratch_.clear();
    float rx = std::min(corner * std::abs(world.a), s.w / 2);
    float ry = std::min(corner * std::abs(world.d), s.h / 2);
    // Such small corners are drawn square, which also keeps a zero ry out of the division below.
    if (rx <= 0.5f || ry <= 0.5f) {
      spanScratch_.push_back(s);
    } else {
      // Corner rows one pixel high, the middle as one block: few spans, no overdraw.
      int rows = static_cast<int>(std::ceil(ry));
      for (int i = 0; i < rows; ++i) {
        // The last row is cut short when ry is not whole: 2.5 gives three rows, the last half a
        // pixel high.
        float y0 = s.y + i, y1 = std::min(s.y + i + 1, s.y + ry);
        // Measures from the middle of the row to the arc's centre, and the ellipse equation then
        // gives the inset. With both radii 4, row 0 has dy = 3.5 and starts about 2.06 in.
        float dy = ry - ((y0 + y1) / 2 - s.y);
        float inset = rx - rx * std::sqrt(std::max(0.0f, 1 - (dy / ry) * (dy / ry)));
        spanScratch_.push_back({s.x + inset, y0, s.w - 2 * inset, y1 - y0});
        // The same row mirrored to the bottom edge.
        spanScratch_.push_back({s.x + inset, s.y + s.h - (y1 - s.y), s.w - 2 * inset, y1 - y0});
      }
      spanScratch_.push_back({s.x, s.y + ry, s.w, s.h - 2 * ry});
    }
    Spans(spanScratch_, color);
    return;
  }
  RoundRectOutline(local, corner, Segments(world, corner), points_);
  Polygon(points_, world, color);
}

void DrawContext::FlatEllipse(const Affine& world, Rect local, Color color) {
  if (color.a <= 0.002f) return;
  Rect s = TransformBounds(world, local);
  if (Culled(s)) return;
  if (clipDepth_ == 0 && world.AxisAligned()) {
    spanScratch_.clear();
    float rx = s.w / 2, ry = s.h / 2;
    int rows = static_cast<int>(std::ceil(s.h));
    for (int i = 0; i < rows; ++i) {
      float y0 = s.y + i, y1 = std::min(s.y + i + 1, s.y + s.h);
      // For a 20 by 10 ellipse, row 0 has dy = -4.5, so half is 10 * sqrt(1 - 0.81), about 4.36.
      // The max keeps rounding from putting a negative number under the root.
      float dy = (y0 + y1) / 2 - (s.y + ry);
      float half = rx * std::sqrt(std::max(0.0f, 1 - (dy / ry) * (dy / ry)));
      if (half > 0) spanScratch_.push_back({s.x + rx - half, y0, 2 * half, y1 - y0});
    }
    Spans(spanScratch_, color);
    return;
  }
  // The longer half axis sets the segment count, so the wide side of a flat ellipse stays smooth.
  EllipseOutline(local, Segments(world, std::max(local.w, local.h) / 2), points_);
  Polygon(points_, world, color);
}

// Stores the mask already cut by those around it, so drawing needs to look at the top entry alone.
// The mask must be convex.
void DrawContext::PushClip(std::span<const Vector2> local, const Affine& world) {
  if (clipDepth_ >= kMaxClipDepth) {
    ++clipDepth_;  // deeper masks are ignored, but Pop must still balance
    return;
  }
  auto& dst = clips_[clipDepth_];
  // A nested mask is placed first and then cut by the one outside it.
  auto& placed = clipDepth_ == 0 ? dst : points2_;
  placed.clear();
  for (const auto& p : local) placed.push_back(world.Apply(p));
  // The outer mask is read from the level below while the result goes to this one, so the placed
  // points need a buffer of their own.
  if (clipDepth_ > 0) IntersectConvex(placed, clips_[clipDepth_ - 1], dst);
  clipBounds_[clipDepth_] = Bounds(dst);
  ++clipDepth_;
}

void DrawContext::PopClip() {
  // Lowering the count is enough, as the outer level is still stored and the next push overwrites
  // this one. A pop without a push is ignored.
  if (clipDepth_ > 0) --clipDepth_;
}

}  // namespace toolkit
