/*
 * Turns a string and a format into one texture and draws it aligned within the field. Changes mark
 * the field dirty; Layout swaps the texture for one rasterised at the stage's content scale and
 * may resize the field. Draw lays out again when the field is dirty or the scale epoch has moved.
 * Rich text takes the same path but splits its markup into coloured runs first.
 */
#include "platform/toolkit/TextField.h"

#include <cmath>
#include <optional>

#include "platform/toolkit/Draw.h"
#include "platform/toolkit/Stage.h"

namespace toolkit {

TextField::~TextField() {
  if (texture_ && rasterizer_) rasterizer_->Release(texture_.id);
}

void TextField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void TextField::SetFormat(TextFormat format) {
  format_ = std::move(format);
  Invalidate();
}

void TextField::SetColor(Color c) {
  if (c == format_.color) return;
  format_.color = c;
  // Tinted text is rasterised white and coloured when drawn, so a colour change costs nothing.
  if (!Tinted()) Invalidate();
}

void TextField::SetAutoSize(AutoSize a) {
  autoSize_ = a;
  Invalidate();
}

void TextField::SetSingleLine(bool on) {
  singleLine_ = on;
  Invalidate();
}

Vector2 TextField::TextSize() {
  if (dirty_) Layout();
  // The scale is 0 until a layout has found a rasteriser; dividing by 1 then gives a size of zero.
  float s = textureScale_ > 0 ? textureScale_ : 1;
  return {texture_.width / s, texture_.height / s};
}

void TextField::Invalidate() {
  dirty_ = true;
  // Auto-sized fields must know their size at once; the others wait for the next draw.
  if (autoSize_ == AutoSize::Both || autoSize_ == AutoSize::Height) Layout();
}

void TextField::OnSizeChanged() {
  // inLayout_ keeps the resize made by Layout itself from marking the field dirty again, which
  // would rasterise the text anew for the next draw.
  if (!inLayout_ && autoSize_ != AutoSize::Both) dirty_ = true;
}

void TextField::BuildRuns(std::vector<TextRun>& runs) const {
  // The run views text_ without copying it, so it is valid only until the text changes.
  runs.push_back({text_, Tinted() ? Color::White() : format_.color});
}

void TextField::Layout() {
  auto* stage = Stage::Current();
  IRasterizer* r = stage ? stage->Rasterizer() : nullptr;
  if (texture_ && rasterizer_) rasterizer_->Release(texture_.id);
  texture_ = {};
  rasterizer_ = nullptr;
  dirty_ = false;
  if (!r) return;
  float scale = stage->ContentScale();
  textureScale_ = scale;
  scaleEpoch_ = stage->ScaleEpoch();
  runs_.clear();
  if (!text_.empty()) {
    BuildRuns(runs_);
    TextRequest req;
    req.runs = runs_;
    req.font = format_.font.empty() ? std::string_view(stage->DefaultFont()) : std::string_view(format_.font);
    req.sizePx = std::max(1, static_cast<int>(std::lround(format_.size * scale)));
    req.align = format_.align;
    // Only None and Height wrap: Both takes its width from the text, and Shrink scales the
    // unwrapped text down in Placed.
    bool wrap = !singleLine_ && autoSize_ != AutoSize::Both && autoSize_ != AutoSize::Shrink && Width() > 0;
    // Rounded down so that lines never exceed the field: 101 units at a scale of 1.5 wrap at 151
    // pixels, not 152.
    req.maxWidthPx = wrap ? static_cast<int>(Width() * scale) : 0;
    req.lineSpacingPx = static_cast<int>(std::lround(format_.lineSpacing * scale));
    req.strokePx = static_cast<int>(std::lround(format_.stroke * scale));
    req.strokeColor = format_.strokeColor;
    req.origin = Origin();
    texture_ = r->AcquireText(req);
    rasterizer_ = texture_ ? r : nullptr;
  }
  inLayout_ = true;
  if (autoSize_ == AutoSize::Both) {
    // Empty text has no texture, so the field gets width 0 and a height of 1.25 times the font
    // size, 30 for size 24.
    SetSize(texture_.width / scale, texture_ ? texture_.height / scale : format_.size * 1.25f);
  } else if (autoSize_ == AutoSize::Height) {
    SetSize(Width(), texture_ ? texture_.height / scale : format_.size * 1.25f);
  }
  inLayout_ = false;
}

void TextField::Draw(DrawContext& ctx, const Affine& world, float alpha) {
  if (dirty_ || scaleEpoch_ != ctx.ScaleEpoch()) Layout();
  if (!texture_) return;
  Rect at = Placed();
  // The texture is multiplied by this colour; white leaves the colours already rasterised into it
  // unchanged.
  Color c = Tinted() ? format_.color : Color::White();
  if (Grayed()) c = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a};
  c.a *= alpha;
  ctx.Quad(texture_.id, world, at, {0, 0, 1, 1}, c);
}

// Needs a held texture, which both callers check first. Shrink keeps proportions: 300x30 text in a
// 200x40 field scales by 200/300 to 200x20, and text that fits is never enlarged.
Rect TextField::Placed() const {
  float tw = texture_.width / textureScale_, th = texture_.height / textureScale_;
  if (autoSize_ == AutoSize::Shrink && Width() > 0 && Height() > 0 && (tw > Width() || th > Height())) {
    float s = std::min(Width() / tw, Height() / th);
    tw *= s;
    th *= s;
  }
  float x = format_.align == HAlign::Left ? 0 : format_.align == HAlign::Center ? (Width() - tw) / 2 : Width() - tw;
  float y = format_.valign == VAlign::Top ? 0 : format_.valign == VAlign::Middle ? (Height() - th) / 2 : Height() - th;
  if (autoSize_ == AutoSize::Both) x = y = 0;
  return {x, y, tw, th};
}

Rect TextField::DrawnRect() {
  if (dirty_) Layout();
  if (!texture_) return {0, 0, 0, 0};
  return Placed();
}

void RichTextField::BuildRuns(std::vector<TextRun>& runs) const { ParseColorMarkup(Text(), Format().color, runs); }

namespace {

// On success `end` is just past the tag and either `open` or `close` is set. An unclosed bracket
// or an unreadable colour returns false.
bool ParseTag(std::string_view s, size_t at, size_t& end, std::optional<Color>& open, bool& close) {
  close = false;
  open.reset();
  if (s.compare(at, 8, "[/color]") == 0) {
    end = at + 8;
    close = true;
    return true;
  }
  if (s.compare(at, 7, "[color=") != 0) return false;
  size_t rb = s.find(']', at + 7);
  if (rb == std::string_view::npos) return false;
  auto c = engine::ParseHtmlColor(s.substr(at + 7, rb - at - 7));
  if (!c) return false;
  open = c;
  end = rb + 1;
  return true;
}

}  // namespace

// "a[color=#ff0000]b[/color]c" gives a in base, b in red and c in base. The runs view `text`,
// which must outlive them.
void ParseColorMarkup(std::string_view text, Color base, std::vector<TextRun>& runs) {
  // A small fixed stack: nesting deeper than this keeps the innermost colour.
  Color stack[8];
  int depth = 0;
  Color current = base;
  size_t runStart = 0;
  auto flush = [&](size_t end) {
    if (end > runStart) runs.push_back({text.substr(runStart, end - runStart), current});
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '[') {
      ++i;
      continue;
    }
    size_t end = 0;
    std::optional<Color> open;
    bool close = false;
    // A closing tag with nothing open stays as text. Stepping one character, not past the whole
    // tag, still finds a valid tag starting right after a stray bracket.
    if (!ParseTag(text, i, end, open, close) || (close && depth == 0)) {
      ++i;
      continue;
    }
    flush(i);
    if (open) {
      if (depth < 8) stack[depth] = current;
      // Counts past the stack's 8 slots too, so that closing tags keep matching their opening
      // ones.
      ++depth;
      current = *open;
    } else {
      --depth;
      current = depth < 8 ? stack[depth] : current;
      if (depth == 0) current = base;
    }
    i = runStart = end;
  }
  flush(text.size());
}

}  // namespace toolkit
