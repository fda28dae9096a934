/*
 * Resolves an address to a picture or a built component and fits it into the loader's box. SetUrl
 * drops what the former address gave, looks up the new one and ends in Layout, which works out the
 * content rectangle from natural size, fill mode and alignment. Draw uses that rectangle for
 * pictures; for a component it uses the position and scale Layout put on it. Changes of size, fill
 * or alignment rerun Layout without a new lookup.
 */
#include "platform/toolkit/Loader.h"

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Draw.h"
#include "platform/toolkit/Package.h"

namespace toolkit {

Loader::~Loader() = default;

void Loader::SetUrl(std::string url) {
  // Setting the same address again does nothing, even after a failed lookup; a retry needs a
  // different address in between.
  if (url == url_) return;
  url_ = std::move(url);
  picture_ = nullptr;
  filePicture_.reset();
  content_.reset();
  holder_.SetSource(nullptr);
  if (url_.empty()) return;
  if (url_.starts_with("file://")) {
    std::filesystem::path path(url_.substr(7));
    if (path.is_relative()) {
      if (auto* player = engine::Player::Current()) path = player->Res().Root() / path;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      engine::log::Warn("toolkit: loader '{}' ({}): no picture file {}; drawn empty", Name(), Origin(), path.string());
      return;
    }
    Vector2 size = PictureFileSize(path);
    filePicture_ = std::make_unique<PictureSource>(PictureSource{path.string(), size.x, size.y, url_});
    picture_ = filePicture_.get();
  } else {
    std::string_view pkg, item;
    if (!SplitUrl(url_, pkg, item)) {
      engine::log::Warn("toolkit: loader '{}' ({}): '{}' is no ui:// or file:// address; drawn empty", Name(), Origin(),
                        url_);
      return;
    }
    picture_ = Package::FindPicture(url_);
    if (!picture_) {
      const Package* p = Package::Get(pkg);
      if (p && p->HasComponent(item)) {
        content_ = Package::CreateObject(pkg, item);
      } else {
        engine::log::Warn("toolkit: loader '{}' ({}): package {} has no item '{}'; drawn empty", Name(), Origin(), pkg,
                          item);
      }
    }
  }
  holder_.SetSource(picture_);
  Layout();
}

void Loader::Layout() {
  float pw = 0, ph = 0;
  if (picture_) {
    pw = picture_->width;
    ph = picture_->height;
  } else if (content_) {
    pw = content_->Width();
    ph = content_->Height();
  }
  // Content without a size counts as being as large as the loader, so Scale then gives a factor of
  // 1.
  if (pw <= 0 || ph <= 0) {
    pw = Width();
    ph = Height();
  }
  float w = pw, h = ph;
  switch (fill_) {
    case LoaderFill::None: break;
    // A 200x100 picture in a 100x100 loader: s = min(0.5, 1) = 0.5, so it is drawn 100x50, and
    // centred alignment puts it at (0, 25).
    case LoaderFill::Scale: {
      float s = std::min(Width() / pw, Height() / ph);
      w = pw * s;
      h = ph * s;
      break;
    }
    case LoaderFill::ScaleFree:
      w = Width();
      h = Height();
      break;
    case LoaderFill::ScaleMatchWidth:
      w = Width();
      h = ph * Width() / pw;
      break;
    case LoaderFill::ScaleMatchHeight:
      h = Height();
      w = pw * Height() / ph;
      break;
  }
  float x = align_ == HAlign::Left ? 0 : align_ == HAlign::Center ? (Width() - w) / 2 : Width() - w;
  float y = valign_ == VAlign::Top ? 0 : valign_ == VAlign::Middle ? (Height() - h) / 2 : Height() - h;
  contentRect_ = {x, y, w, h};
  if (content_) {
    content_->SetXY(x, y);
    content_->SetScale(w / pw, h / ph);
  }
}

void Loader::Draw(DrawContext& ctx, const Affine& world, float alpha) {
  if (content_) {
    if (content_->Visible()) content_->Draw(ctx, world * content_->LocalTransform(), alpha * content_->Alpha());
    return;
  }
  Color c = color_;
  c.a *= alpha;
  holder_.Draw(ctx, world, contentRect_, c, Grayed());
}

}  // namespace toolkit
