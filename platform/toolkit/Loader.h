// Shows what an address names: a picture or a component of a package ("ui://Pkg/Item"),
// or a picture file ("file://path", relative paths under the resources folder).
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/Object.h"
#include "platform/toolkit/Picture.h"

namespace toolkit {

enum class LoaderFill : uint8_t { None, Scale, ScaleFree, ScaleMatchWidth, ScaleMatchHeight };

class Loader : public Object {
 public:
  Loader() : Object(Kind::Loader) {}
  ~Loader() override;

  const std::string& Url() const { return url_; }
  // An unknown address is logged and shows nothing.
  void SetUrl(std::string url);
  std::string_view Icon() const override { return url_; }
  void SetIcon(std::string url) override { SetUrl(std::move(url)); }
  LoaderFill Fill() const { return fill_; }
  void SetFill(LoaderFill fill) { fill_ = fill; Layout(); }
  void SetAlign(HAlign h, VAlign v) { align_ = h; valign_ = v; Layout(); }
  Color GetColor() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  void Draw(DrawContext& ctx, const Affine& world, float alpha) override;

 protected:
  void OnSizeChanged() override { Layout(); }

 private:
  void Layout();
  std::string url_;
  const PictureSource* picture_ = nullptr;
  std::unique_ptr<PictureSource> filePicture_;
  PictureHolder holder_;
  // Not a child: the loader draws it, and touches on it are the loader's.
  std::unique_ptr<Object> content_;
  Rect contentRect_;
  LoaderFill fill_ = LoaderFill::Scale;
  HAlign align_ = HAlign::Center;
  VAlign valign_ = VAlign::Middle;
  Color color_ = Color::White();
};

}  // namespace toolkit
