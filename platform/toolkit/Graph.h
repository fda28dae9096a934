// Flat shapes drawn by the toolkit, and holders for effects drawn by someone else.
#pragma once

#include <vector>

#include "platform/toolkit/Object.h"

namespace toolkit {

class DrawContext;

// Something drawn inside a graph holder (a particle effect); non-owning, it must
// outlive its place in the holder. `world` maps the holder's units to pixels.
class GraphEffect {
 public:
  virtual ~GraphEffect() = default;
  virtual void Draw(DrawContext& ctx, const Affine& world, float alpha) = 0;
};

enum class GraphShape : uint8_t { Empty, Rect, Ellipse, Line, Polygon };

class Graph : public Object {
 public:
  Graph() : Object(Kind::Graph) {}

  GraphShape Shape() const { return shape_; }
  // A rectangle over the graph's size, with rounded corners of `corner` units.
  void DrawRect(float lineWidth, Color lineColor, Color fill, float corner = 0);
  void DrawEllipse(float lineWidth, Color lineColor, Color fill);
  // A line between two points of the graph with round ends.
  void DrawLine(Vector2 from, Vector2 to, float width, Color color);
  // A convex polygon in the graph's units.
  void DrawPolygon(std::vector<Vector2> points, Color fill);
  void Clear();
  const std::vector<Vector2>& Points() const { return points_; }

  Color GetColor() const override { return fill_; }
  void SetColor(Color c) override { fill_ = c; }

  // An effect shown in this holder; null removes it.
  void SetEffect(GraphEffect* effect) { effect_ = effect; }
  GraphEffect* Effect() const { return effect_; }

  // The shape's outline in local units (rect corners, polygon, a line's capsule).
  void Outline(std::vector<Vector2>& out) const;

  void Draw(DrawContext& ctx, const Affine& world, float alpha) override;
  Object* HitTest(Vector2 local) override;

 private:
  GraphShape shape_ = GraphShape::Empty;
  std::vector<Vector2> points_;
  float lineWidth_ = 0;
  Color lineColor_ = Color::Black();
  Color fill_ = Color::White();
  float corner_ = 0;
  GraphEffect* effect_ = nullptr;
};

}  // namespace toolkit
