/*
 * Stores one flat shape per object and draws and hit-tests it from that description. The Draw*
 * setters only record parameters; the later Draw call builds the outlines in the graph's current
 * size, so rectangles and ellipses follow a resize, while lines and polygons keep their given
 * points. An empty graph draws its effect instead, if it has one. Outline serves both drawing and
 * hit-testing of lines, so the two agree.
 */
#include "platform/toolkit/Graph.h"

#include <cmath>
#include <numbers>

#include "platform/toolkit/Draw.h"

namespace toolkit {

void Graph::DrawRect(float lineWidth, Color lineColor, Color fill, float corner) {
  shape_ = GraphShape::Rect;
  lineWidth_ = lineWidth;
  lineColor_ = lineColor;
  fill_ = fill;
  corner_ = corner;
}

void Graph::DrawEllipse(float lineWidth, Color lineColor, Color fill) {
  shape_ = GraphShape::Ellipse;
  lineWidth_ = lineWidth;
  lineColor_ = lineColor;
  fill_ = fill;
}

void Graph::DrawLine(Vector2 from, Vector2 to, float width, Color color) {
  shape_ = GraphShape::Line;
  points_ = {from, to};
  lineWidth_ = width;
  // A line is drawn as a filled capsule, so its colour lives in fill_, where GetColor and SetColor
  // reach it too.
  fill_ = color;
}

void Graph::DrawPolygon(std::vector<Vector2> points, Color fill) {
  shape_ = GraphShape::Polygon;
  points_ = std::move(points);
  fill_ = fill;
}

void Graph::Clear() {
  // Colours, line width and the effect stay; an effect set earlier shows again, because Draw uses
  // it only for the empty shape.
  shape_ = GraphShape::Empty;
  points_.clear();
}

void Graph::Outline(std::vector<Vector2>& out) const {
  out.clear();
  Rect r{0, 0, Width(), Height()};
  switch (shape_) {
    case GraphShape::Empty:
    // An empty graph still has an outline: its whole box with square corners.
    case GraphShape::Rect: DrawContext::RoundRectOutline(r, shape_ == GraphShape::Rect ? corner_ : 0, 6, out); break;
    case GraphShape::Ellipse: DrawContext::EllipseOutline(r, 8, out); break;
    case GraphShape::Polygon: out = points_; break;
    case GraphShape::Line: {
      if (points_.size() != 2) break;
      Vector2 a = points_[0], b = points_[1];
      Vector2 d = b - a;
      float len = d.Length();
      // A line of no length gets an arbitrary direction, so its two half circles still form a full
      // dot.
      Vector2 u = len > 1e-5f ? d / len : Vector2{1, 0};
      float base = std::atan2(u.y, u.x);
      const float pi = std::numbers::pi_v<float>;
      float rad = lineWidth_ / 2;
      constexpr int kHalf = 8;
      // Round ends: a half circle about each end point makes the capsule, which stays convex.
      for (int i = 0; i <= kHalf; ++i) {
        // Goes round `b` from -90 to +90 degrees off the line's direction, then round `a` over the
        // other half. From (0,0) to (10,0) at width 4, it runs (10,-2), (12,0), (10,2), then
        // (0,2), (-2,0), (0,-2).
        float t = base - pi / 2 + pi * i / kHalf;
        out.push_back({b.x + std::cos(t) * rad, b.y + std::sin(t) * rad});
      }
      for (int i = 0; i <= kHalf; ++i) {
        float t = base + pi / 2 + pi * i / kHalf;
        out.push_back({a.x + std::cos(t) * rad, a.y + std::sin(t) * rad});
      }
      break;
    }
  }
}

void Graph::Draw(DrawContext& ctx, const Affine& world, float alpha) {
  Rect r{0, 0, Width(), Height()};
  Color fill = fill_;
  fill.a *= alpha;
  Color line = lineColor_;
  line.a *= alpha;
  thread_local std::vector<Vector2> outer, inner;
  switch (shape_) {
    case GraphShape::Empty:
      if (effect_) effect_->Draw(ctx, world, alpha);
      break;
    case GraphShape::Rect:
      ctx.FlatRect(world, r, corner_, fill);
      if (lineWidth_ > 0 && line.a > 0) {
        // Capped at half the shorter side so the inner outline cannot turn inside out: a 10 x 40
        // box with line width 8 uses 5, and the inner width becomes 0.
        float lw = std::min(lineWidth_, std::min(r.w, r.h) / 2);
        int seg = corner_ > 0 ? 6 : 0;
        if (seg == 0) {
          DrawContext::RoundRectOutline(r, 0, 1, outer);
          DrawContext::RoundRectOutline({lw, lw, r.w - 2 * lw, r.h - 2 * lw}, 0, 1, inner);
        } else {
          DrawContext::RoundRectOutline(r, corner_, seg, outer);
          // The inner corner shrinks with the line width to keep the band even. The floor keeps it
          // above zero, so both outlines are built as rounded with the same segment count, as Ring
          // needs matching points.
          DrawContext::RoundRectOutline({lw, lw, r.w - 2 * lw, r.h - 2 * lw}, std::max(0.01f, corner_ - lw), seg, inner);
        }
        ctx.Ring(outer, inner, world, line);
      }
      break;
    case GraphShape::Ellipse:
      ctx.FlatEllipse(world, r, fill);
      if (lineWidth_ > 0 && line.a > 0) {
        float lw = std::min(lineWidth_, std::min(r.w, r.h) / 2);
        DrawContext::EllipseOutline(r, 10, outer);
        DrawContext::EllipseOutline({lw, lw, r.w - 2 * lw, r.h - 2 * lw}, 10, inner);
        ctx.Ring(outer, inner, world, line);
      }
      break;
    case GraphShape::Line:
    case GraphShape::Polygon:
      Outline(outer);
      ctx.Polygon(outer, world, fill);
      break;
  }
}

Object* Graph::HitTest(Vector2 local) {
  if (!Visible() || !Touchable()) return nullptr;
  switch (shape_) {
    case GraphShape::Polygon: return InsideConvex(points_, local) ? this : nullptr;
    case GraphShape::Line: {
      thread_local std::vector<Vector2> outline;
      Outline(outline);
      return InsideConvex(outline, local) ? this : nullptr;
    }
    case GraphShape::Ellipse: {
      if (Width() <= 0 || Height() <= 0) return nullptr;
      // Scales the ellipse to a unit circle about its centre: in a 100 x 50 graph, (100, 25) gives
      // dx = 1, dy = 0 and just hits.
      float dx = (local.x - Width() / 2) / (Width() / 2), dy = (local.y - Height() / 2) / (Height() / 2);
      return dx * dx + dy * dy <= 1 ? this : nullptr;
    }
    default: return Object::HitTest(local);
  }
}

}  // namespace toolkit
