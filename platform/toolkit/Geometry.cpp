/*
 * Computes bounds of points and clips convex shapes against each other. Clipping and the inside
 * test both rest on the sign of a cross product per edge, corrected by the polygon's winding so
 * that inside is positive whichever way the points run. Work buffers come from the caller or are
 * kept per thread, so repeated calls reuse their memory.
 */
#include "platform/toolkit/Geometry.h"

#include <algorithm>

namespace toolkit {

Rect Bounds(std::span<const Vector2> points) {
  if (points.empty()) return {};
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (const auto& q : points) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect TransformBounds(const Affine& m, const Rect& r) {
  // All four corners are needed, since a rotation can make any of them the extreme one.
  const Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                        m.Apply({r.x, r.y + r.h})};
  return Bounds(p);
}

namespace {

float Winding(std::span<const Vector2> poly) {
  // The shoelace sum is twice the signed area; only its sign is used, and zero counts as positive.
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto& p = poly[i];
    const auto& q = poly[(i + 1) % poly.size()];
    area += p.x * q.y - q.x * p.y;
  }
  return area >= 0 ? 1.0f : -1.0f;
}

// Positive on the inner side of edge a->b for a polygon of winding `w`.
float Side(Vector2 a, Vector2 b, float px, float py, float w) {
  return w * ((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x));
}

}  // namespace

void ClipConvex(std::span<const ClipVertex> subject, std::span<const Vector2> clip, std::vector<ClipVertex>& out,
                std::vector<ClipVertex>& scratch) {
  // `subject` is read while `out` is written, so it must not view `out`.
  out.assign(subject.begin(), subject.end());
  // An empty clip (masks that do not overlap) hides everything.
  if (clip.size() < 3) {
    out.clear();
    return;
  }
  float w = Winding(clip);
  for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
    Vector2 a = clip[e], b = clip[(e + 1) % clip.size()];
    scratch.clear();
    for (size_t i = 0; i < out.size(); ++i) {
      const ClipVertex& p = out[i];
      const ClipVertex& q = out[(i + 1) % out.size()];
      float sp = Side(a, b, p.x, p.y, w), sq = Side(a, b, q.x, q.y, w);
      if (sp >= 0) scratch.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        // The signs differ here, so the divisor is never zero: sp = 3 and sq = -1 cut the edge at
        // t = 0.75.
        float t = sp / (sp - sq);
        scratch.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t});
      }
    }
    out.swap(scratch);
  }
}

void IntersectConvex(std::span<const Vector2> a, std::span<const Vector2> b, std::vector<Vector2>& out) {
  // Reused buffers: a shine drawn every frame must not allocate.
  thread_local std::vector<ClipVertex> subject, result, scratch;
  subject.clear();
  for (const auto& p : a) subject.push_back({p.x, p.y, 0, 0});
  ClipConvex(subject, b, result, scratch);
  // Cleared only after the clipping, so `out` may be the vector behind `a` or `b`.
  out.clear();
  for (const auto& v : result) out.push_back({v.x, v.y});
}

bool InsideConvex(std::span<const Vector2> poly, Vector2 p) {
  if (poly.size() < 3) return false;
  float w = Winding(poly);
  for (size_t i = 0; i < poly.size(); ++i) {
    // Zero passes, so a point on an edge counts as inside.
    if (Side(poly[i], poly[(i + 1) % poly.size()], p.x, p.y, w) < 0) return false;
  }
  return true;
}

}  // namespace toolkit
