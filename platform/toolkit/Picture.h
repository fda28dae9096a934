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

// Holds the texture of one picture at the pixel size it is drawn at. A picture whose size
// keeps changing (a pulse, a liquid that rises) is drawn from textures of a few stepped
// sizes instead of one rasterising per frame, and from its exact size again once it rests.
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

  // The texture held now: who made it, the size it was asked for at, and whether that size
  // is a stepped one (the picture is resizing). Null `HeldBy` when nothing is held.
  IRasterizer* HeldBy() const { return texture_ ? rasterizer_ : nullptr; }
  int HeldWidth() const { return pxW_; }
  int HeldHeight() const { return pxH_; }
  bool HeldStepped() const { return !exact_; }
  bool HeldGrey() const { return grey_; }
  // A texture of this picture at a size another holder took, for a caller that expects to
  // need it; the holder's own texture and choice of size are untouched.
  TextureRef AcquireAt(IRasterizer* r, int w, int h, bool grey) const;

 private:
  const PictureSource* source_ = nullptr;
  IRasterizer* rasterizer_ = nullptr;
  void Acquire(IRasterizer* r, int w, int h, bool grey, bool exact);
  TextureRef texture_;
  int pxW_ = 0, pxH_ = 0;  // the size the held texture was asked for at
  bool exact_ = true;      // asked for at the drawn size, not a stepped one
  bool grey_ = false;
  int lastW_ = 0, lastH_ = 0;  // the drawn size of the last frame
  int still_ = 0;              // frames the drawn size has not changed
};

}  // namespace toolkit
