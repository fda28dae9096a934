// Plane geometry of the toolkit: rectangles, 2x3 affine transforms and convex clipping.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Vector2.h"

namespace toolkit {

using engine::Vector2;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return {};
    float id = 1 / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  // No rotation or shear: a rectangle stays an axis-aligned rectangle.
  bool AxisAligned() const { return std::abs(b) < 1e-6f && std::abs(c) < 1e-6f; }
  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
};

// The axis-aligned bounds of a set of points (empty for none).
Rect Bounds(std::span<const Vector2> points);
// The axis-aligned bounds of a transformed rectangle.
Rect TransformBounds(const Affine& m, const Rect& r);

// A point of a clipped shape with the attributes that are interpolated along edges.
struct ClipVertex {
  float x, y;
  float u, v;
};

// Clips `subject` (any simple polygon given in order) against the convex polygon `clip`
// (either winding) with Sutherland-Hodgman; the result goes to `out`, `scratch` is reused.
void ClipConvex(std::span<const ClipVertex> subject, std::span<const Vector2> clip, std::vector<ClipVertex>& out,
                std::vector<ClipVertex>& scratch);

// Intersection of two convex polygons, as a convex polygon.
void IntersectConvex(std::span<const Vector2> a, std::span<const Vector2> b, std::vector<Vector2>& out);

// Whether `p` lies inside the convex polygon (either winding).
bool InsideConvex(std::span<const Vector2> poly, Vector2 p);

}  // namespace toolkit
