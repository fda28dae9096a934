// Text and pictures as CPU surfaces for the toolkit: text shaped by SDL2_ttf with
// HarfBuzz, split into runs by script and direction with a font per run; SVG
// rasterised at the drawn size, PNG as it is. Renderers turn the surfaces into
// textures; the cache keeps them while they are used and a while after.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/toolkit/Render.h"

struct SDL_Surface;

namespace sdl {

class FontLibrary;
class FirstFramePictures;

class SdlRasterizer final : public toolkit::IRasterizer {
 public:
  SdlRasterizer();
  ~SdlRasterizer() override;
  SdlRasterizer(const SdlRasterizer&) = delete;
  SdlRasterizer& operator=(const SdlRasterizer&) = delete;

  toolkit::TextureRef AcquireText(const toolkit::TextRequest& request) override;
  toolkit::TextureRef AcquirePicture(const toolkit::PictureRequest& request) override;
  void Release(toolkit::TextureId id) override;

  // The pixels of a texture (ARGB8888, straight alpha); null for unknown ids.
  SDL_Surface* Surface(toolkit::TextureId id) const;

  // Renderers hear when a texture goes, to drop their copy.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void TextureGone(toolkit::TextureId id) = 0;
  };
  void AddListener(Listener* l) { listeners_.push_back(l); }
  void RemoveListener(Listener* l);

  // Until EndFirstFrame, SVG pictures are taken from and kept in `dir` as pixels, so the next
  // start draws its first pictured frame without rasterising (FirstFramePictures).
  // LoadLibraries starts loading the picture and text libraries on threads of their own
  // (MediaLibraries); EndFirstFrame does it too if it has not begun. With `shown` false the
  // frames did not all come, and the folder is left as it is rather than pruned.
  void KeepFirstFrame(std::filesystem::path dir);
  void LoadLibraries();
  void EndFirstFrame(bool shown = true);

  int CachedCount() const { return static_cast<int>(entries_.size()); }
  // Pictures decoded or rasterised and texts rendered so far (cache misses), for benchmarks.
  long long PicturesRasterised() const { return picturesRasterised_; }
  long long TextsRendered() const { return textsRendered_; }

 private:
  struct Entry {
    SDL_Surface* surface = nullptr;
    std::string key;          // texts
    uint64_t pictureKey = 0;  // pictures (file, size, grey), which are asked for every frame
    bool picture = false;
    int refs = 0;
    int uses = 0;  // acquisitions, so a texture asked for once goes before one in steady use
    uint64_t lastUse = 0;
  };
  // Lookups by a string_view without making a string.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  toolkit::TextureRef Insert(std::string key, SDL_Surface* surface);
  toolkit::TextureRef InsertPicture(uint64_t key, SDL_Surface* surface);
  toolkit::TextureRef Hit(const std::string& key);
  toolkit::TextureRef Use(toolkit::TextureId id);
  uint32_t FileId(std::string_view file);
  void Trim();
  SDL_Surface* RenderText(const toolkit::TextRequest& request);

  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<FirstFramePictures> firstFrame_;
  std::unordered_map<toolkit::TextureId, Entry> entries_;
  std::unordered_map<std::string, toolkit::TextureId> byKey_;
  std::string textKey_;  // AcquireText's key, kept between calls
  std::unordered_map<uint64_t, toolkit::TextureId> byPicture_;
  std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> fileIds_;
  std::unordered_set<uint32_t> failedPictures_;
  std::unordered_set<uint32_t> sizedSvgs_;  // SVG files known to declare a size
  std::unordered_set<std::string> uncovered_;
  std::unordered_set<std::string> missingFonts_;
  std::vector<Listener*> listeners_;
  toolkit::TextureId next_ = 1;
  uint64_t clock_ = 0;
  int spare_ = 0;
  int spareLimit_ = 256;
  long long picturesRasterised_ = 0;
  long long textsRendered_ = 0;
};

}  // namespace sdl
