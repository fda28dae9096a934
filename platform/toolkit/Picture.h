// A picture file of a package (or a file:// address) and the texture drawn from it.
#pragma once

#include <string>

#include "platform/toolkit/Render.h"

namespace toolkit {

class DrawContext;

struct PictureSource {
  std::string file;  // empty when the picture is missing
  float width = 0;   // natural size in design units
  float height = 0;
  std::string origin;  // "Package/name", for log lines
};

// Holds the texture of one picture at the pixel size it was last drawn at; an SVG is
// asked for again when that size changes (the rasteriser caches every size).
class PictureHolder {
 public:
  PictureHolder() = default;
  ~PictureHolder() { Reset(); }
  PictureHolder(const PictureHolder&) = delete;
  PictureHolder& operator=(const PictureHolder&) = delete;
  PictureHolder(PictureHolder&& o) noexcept { *this = std::move(o); }
  PictureHolder& operator=(PictureHolder&& o) noexcept;

  void SetSource(const PictureSource* source);
  const PictureSource* Source() const { return source_; }
  // Draws the picture stretched over `local` (in the units `world` maps to pixels).
  void Draw(DrawContext& ctx, const Affine& world, Rect local, Color color, bool grey);
  void Reset();

 private:
  const PictureSource* source_ = nullptr;
  IRasterizer* rasterizer_ = nullptr;
  TextureRef texture_;
  int pxW_ = 0, pxH_ = 0;
  bool grey_ = false;
};

}  // namespace toolkit
