// A rasteriser without pictures: it measures text by a fixed advance per character
// and counts what it was asked, for tests and runs that never draw.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/toolkit/Render.h"

namespace toolkit {

class NullRasterizer final : public IRasterizer {
 public:
  TextureRef AcquireText(const TextRequest& request) override;
  TextureRef AcquirePicture(const PictureRequest& request) override;
  void Release(TextureId id) override;

  int Live() const { return static_cast<int>(refs_.size()); }
  int TextRequests() const { return textRequests_; }
  int PictureRequests() const { return pictureRequests_; }
  const std::string& LastText() const { return lastText_; }

 private:
  std::unordered_map<TextureId, int> refs_;
  TextureId next_ = 1;
  int textRequests_ = 0;
  int pictureRequests_ = 0;
  std::string lastText_;
};

}  // namespace toolkit
