// A rasteriser without pictures: it measures text by a fixed advance per character
// and counts the pictures it was asked for, for tests and runs that never draw.
#pragma once

#include "platform/toolkit/Render.h"

namespace toolkit {

class NullRasterizer final : public IRasterizer {
 public:
  TextureRef AcquireText(const TextRequest& request) override;
  TextureRef AcquirePicture(const PictureRequest& request) override;
  void Release(TextureId id) override;

  int PictureRequests() const { return pictureRequests_; }

 private:
  TextureId next_ = 1;
  int pictureRequests_ = 0;
};

}  // namespace toolkit
