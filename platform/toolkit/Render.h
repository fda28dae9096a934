// The seams between the toolkit and a drawing backend: a renderer of textured
// triangles and flat spans, and a rasteriser that turns text and pictures into
// textures. platform/sdl implements both; the toolkit never sees SDL.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/toolkit/Geometry.h"

namespace toolkit {

using engine::Color;

// Laid out like SDL_Vertex, so a backend can hand a batch over without copying.
struct Vertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

using TextureId = uint32_t;  // 0 = no texture (flat colour)

// A texture owned by the rasteriser; width and height in pixels.
struct TextureRef {
  TextureId id = 0;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return id != 0; }
};

// Draws in screen pixels. Calls between Begin and End; the renderer does not keep the spans it is given.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void Begin(Color clear) = 0;
  // Triangles as index triples into `vertices`; texture 0 draws the vertex colours alone.
  virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
  // Axis-aligned rectangles of one colour (blended when translucent).
  virtual void FillRects(Color color, std::span<const Rect> rects) = 0;
  // An upright texture stretched over `dst`, `uv` in 0..1, tinted by `color`. Backends with
  // a faster path for unturned pictures (plain blits) override it; by default it is two triangles.
  virtual void DrawQuad(TextureId texture, Rect dst, Rect uv, Color color);
  virtual void End() = 0;
};

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

// One run of text in one colour (rich text gives several).
struct TextRun {
  std::string_view text;
  Color color;
};

struct TextRequest {
  std::span<const TextRun> runs;
  std::string_view font;  // family name; empty means the default font
  int sizePx = 24;
  HAlign align = HAlign::Left;
  int maxWidthPx = 0;  // wrap at this width; 0 = break only at '\n'
  int lineSpacingPx = 0;
  int strokePx = 0;
  Color strokeColor = Color::Black();
  std::string_view origin;  // "Package/Component/child", for log lines
};

struct PictureRequest {
  std::string_view file;  // path of an .svg or .png
  int widthPx = 0;        // the drawn size; SVG is rasterised at it, PNG keeps its own
  int heightPx = 0;
  bool grey = false;
  std::string_view origin;
};

// Textures are reference-counted: every Acquire is matched by one Release.
// Both may be called during drawing; results are cached by request.
class IRasterizer {
 public:
  virtual ~IRasterizer() = default;
  virtual TextureRef AcquireText(const TextRequest& request) = 0;
  virtual TextureRef AcquirePicture(const PictureRequest& request) = 0;
  virtual void Release(TextureId id) = 0;
};

}  // namespace toolkit
