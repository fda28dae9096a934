// Turns the tree into triangle batches and flat spans for an IRenderer. Masks are
// convex polygons clipped here on the CPU, so every renderer draws the same picture.
#pragma once

#include <span>
#include <vector>

#include "platform/toolkit/Render.h"

namespace toolkit {

class DrawContext {
 public:
  DrawContext();

  void Begin(IRenderer& renderer, IRasterizer* rasterizer, Rect viewport, float contentScale, uint32_t scaleEpoch);
  void End();

  IRasterizer* Rasterizer() const { return rasterizer_; }
  float ContentScale() const { return contentScale_; }
  uint32_t ScaleEpoch() const { return scaleEpoch_; }
  float Time() const { return time_; }
  void SetTime(float t) { time_ = t; }

  // A texture (or flat colour for id 0) stretched over `local` with texture coordinates `uv`.
  void Quad(TextureId texture, const Affine& world, Rect local, Rect uv, Color color);
  // The same for a caller that has culled it already: `screen` is TransformBounds(world, local).
  void Quad(TextureId texture, const Affine& world, Rect local, Rect uv, Color color, Rect screen);
  // A convex polygon in local units, filled with one colour.
  void Polygon(std::span<const Vector2> local, const Affine& world, Color color);
  // The band between two closed outlines with the same number of points (a stroke).
  void Ring(std::span<const Vector2> outer, std::span<const Vector2> inner, const Affine& world, Color color);
  // A filled rectangle, rounded when corner > 0, or an ellipse; drawn as spans when
  // nothing turns or clips it, else as triangles.
  void FlatRect(const Affine& world, Rect local, float corner, Color color);
  void FlatEllipse(const Affine& world, Rect local, Color color);

  // Children drawn between Push and Pop are clipped to this convex polygon (and to
  // the masks outside it).
  void PushClip(std::span<const Vector2> local, const Affine& world);
  void PopClip();
  // True when nothing of `local` would reach the screen (or the current clip).
  bool Culled(const Affine& world, Rect local) const { return Culled(TransformBounds(world, local)); }
  // The same for bounds on the screen already known.
  bool Culled(Rect screen) const;

  int DrawCalls() const { return drawCalls_; }

  // Outline points of a rounded rectangle or an ellipse in local units.
  static void RoundRectOutline(Rect r, float corner, int segments, std::vector<Vector2>& out);
  static void EllipseOutline(Rect r, int segments, std::vector<Vector2>& out);

 private:
  void Flush();
  void FlushSpans();
  void Emit(TextureId texture, std::span<const ClipVertex> poly, Color color);
  void QuadPiece(TextureId texture, const Affine& world, Rect local, Rect uv, Color color);
  void Spans(const std::vector<Rect>& rects, Color color);
  int Segments(const Affine& world, float radius) const;

  IRenderer* renderer_ = nullptr;
  IRasterizer* rasterizer_ = nullptr;
  Rect viewport_;
  float contentScale_ = 1;
  uint32_t scaleEpoch_ = 0;
  float time_ = 0;

  TextureId batchTexture_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  Color spanColor_;
  std::vector<Rect> spans_;
  std::vector<Rect> spanScratch_;

  std::vector<std::vector<Vector2>> clips_;
  std::vector<Rect> clipBounds_;
  int clipDepth_ = 0;

  std::vector<ClipVertex> poly_, clipped_, scratch_;
  std::vector<Vector2> points_, points2_;
  int drawCalls_ = 0;
};

}  // namespace toolkit
