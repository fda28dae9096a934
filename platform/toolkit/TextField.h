// Text fields: a label in one style, and rich text with [color=#rrggbb]...[/color] runs.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/Object.h"
#include "platform/toolkit/Render.h"

namespace toolkit {

enum class AutoSize : uint8_t { None, Both, Height, Shrink };

struct TextFormat {
  std::string font;  // empty = the stage's default font
  float size = 24;   // design units
  Color color = Color::Black();
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  float lineSpacing = 0;
  float stroke = 0;
  Color strokeColor = Color::Black();
};

class TextField : public Object {
 public:
  TextField() : Object(Kind::Text) {}
  explicit TextField(Kind kind) : Object(kind) {}
  ~TextField() override;

  std::string_view Text() const override { return text_; }
  void SetText(std::string text) override;
  const TextFormat& Format() const { return format_; }
  void SetFormat(TextFormat format);
  Color GetColor() const override { return format_.color; }
  void SetColor(Color c) override;
  AutoSize GetAutoSize() const { return autoSize_; }
  void SetAutoSize(AutoSize a);
  bool SingleLine() const { return singleLine_; }
  void SetSingleLine(bool on);
  // The size of the laid-out text in design units.
  Vector2 TextSize();
  // Where the text is drawn inside the field (its own units), after alignment and shrinking.
  Rect DrawnRect();

  void Draw(DrawContext& ctx, const Affine& world, float alpha) override;

 protected:
  // The runs to draw; plain text is one run in the format's colour.
  virtual void BuildRuns(std::vector<TextRun>& runs) const;
  // Rasterised white and coloured when drawn. Not with a stroke, whose colour is its own.
  virtual bool Tinted() const { return format_.stroke <= 0; }
  void OnSizeChanged() override;
  void Invalidate();

 private:
  void Layout();
  Rect Placed() const;
  std::string text_;
  TextFormat format_;
  AutoSize autoSize_ = AutoSize::None;
  bool singleLine_ = false;
  bool dirty_ = true;
  bool inLayout_ = false;
  IRasterizer* rasterizer_ = nullptr;
  TextureRef texture_;
  float textureScale_ = 0;
  uint32_t scaleEpoch_ = 0;
  std::vector<TextRun> runs_;
};

class RichTextField : public TextField {
 public:
  RichTextField() : TextField(Kind::RichText) {}

 protected:
  void BuildRuns(std::vector<TextRun>& runs) const override;
  // Every run has its own colour.
  bool Tinted() const override { return false; }
};

// Splits "[color=#ff0000]red[/color] rest" into runs; markup that does not parse is kept as text.
void ParseColorMarkup(std::string_view text, Color base, std::vector<TextRun>& runs);

}  // namespace toolkit
