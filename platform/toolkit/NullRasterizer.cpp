#include "platform/toolkit/NullRasterizer.h"

#include <algorithm>

namespace toolkit {

TextureRef NullRasterizer::AcquireText(const TextRequest& request) {
  ++textRequests_;
  lastText_.clear();
  for (const auto& r : request.runs) lastText_ += r.text;
  // Half the font size per code point; lines break at '\n' only.
  int lines = 1, col = 0, widest = 0;
  for (unsigned char c : lastText_) {
    if (c == '\n') {
      ++lines;
      col = 0;
      continue;
    }
    if ((c & 0xC0) != 0x80) widest = std::max(widest, ++col);
  }
  TextureId id = next_++;
  refs_[id] = 1;
  return {id, std::max(1, widest * request.sizePx / 2), lines * request.sizePx * 5 / 4};
}

TextureRef NullRasterizer::AcquirePicture(const PictureRequest& request) {
  ++pictureRequests_;
  TextureId id = next_++;
  refs_[id] = 1;
  return {id, request.widthPx, request.heightPx};
}

void NullRasterizer::Release(TextureId id) {
  auto it = refs_.find(id);
  if (it != refs_.end() && --it->second <= 0) refs_.erase(it);
}

}  // namespace toolkit
