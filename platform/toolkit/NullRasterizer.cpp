#include "platform/toolkit/NullRasterizer.h"

#include <algorithm>

namespace toolkit {

TextureRef NullRasterizer::AcquireText(const TextRequest& request) {
  // Half the font size per code point; lines break at '\n' only.
  int lines = 1, col = 0, widest = 0;
  for (const auto& run : request.runs) {
    for (unsigned char c : run.text) {
      if (c == '\n') {
        ++lines;
        col = 0;
        continue;
      }
      if ((c & 0xC0) != 0x80) widest = std::max(widest, ++col);
    }
  }
  TextureId id = next_++;
  return {id, std::max(1, widest * request.sizePx / 2), lines * request.sizePx * 5 / 4};
}

TextureRef NullRasterizer::AcquirePicture(const PictureRequest& request) {
  ++pictureRequests_;
  TextureId id = next_++;
  return {id, request.widthPx, request.heightPx};
}

// Its textures are bare ids: there is nothing to free.
void NullRasterizer::Release(TextureId) {}

}  // namespace toolkit
