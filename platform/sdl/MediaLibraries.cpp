/*
 * Opens the picture and text libraries at run time and hands out tables of their functions. A
 * table starts out filled with functions that fail harmlessly, and Bind replaces a library's share
 * of them only when every name was found. Get is the common way in: it returns the published table
 * at once if there is one, and otherwise waits for the load that the preload started, or runs the
 * load itself. The futures are guarded by `gMutex`, while the atomic pointers let later calls pass
 * without a lock.
 */
#include "platform/sdl/MediaLibraries.h"

#include <atomic>
#include <future>
#include <initializer_list>
#include <type_traits>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/engine/SharedLibrary.h"

namespace sdl {

namespace {

constexpr const char* kMissing = "the library is not installed";

// What a function does when its library is missing: the failure of a bad file.
ImageLibrary MissingImages() {
  // The entries are matched to the struct's fields by position, so both must keep the same order.
  // SDL_SetError returns -1, which serves as the result of SavePNG; where a pointer is due, the
  // comma operator discards it for null.
  return {
      [](const char*) -> SDL_Surface* { return SDL_SetError("SDL2_image: %s", kMissing), nullptr; },
      [](SDL_RWops*, int, int) -> SDL_Surface* { return SDL_SetError("SDL2_image: %s", kMissing), nullptr; },
      [](SDL_Surface*, const char*) -> int { return SDL_SetError("SDL2_image: %s", kMissing); },
  };
}

TextLibrary MissingTexts() {
  // Matched to the fields of TextLibrary by position. WasInit reports 0, so FontLibrary goes on to
  // call Init, whose failure sets the error text that it logs.
  return {
      [] { return 0; },
      [] { return SDL_SetError("SDL2_ttf: %s", kMissing); },
      [](const char*, int, long) -> TTF_Font* { return SDL_SetError("SDL2_ttf: %s", kMissing), nullptr; },
      [](TTF_Font*) {},
      [](TTF_Font*, const char*) { return -1; },
      [](TTF_Font*, TTF_Direction) { return -1; },
      [](TTF_Font*, int) {},
      [](TTF_Font*, int) {},
      [](TTF_Font*, Uint32) { return 0; },
      [](TTF_Font*, const char*, int* w, int* h) {
        // The sizes are zeroed for callers that ignore the result, which would otherwise read
        // uninitialised values.
        if (w) *w = 0;
        if (h) *h = 0;
        return -1;
      },
      [](TTF_Font*, const char*, SDL_Color) -> SDL_Surface* { return nullptr; },
      [](const TTF_Font*) { return 0; },
      [](const TTF_Font*) { return 0; },
      [](const TTF_Font*) { return 0; },
      [] { return FcBool{FcFalse}; },
      [] {},
      []() -> FcPattern* { return nullptr; },
      [](FcPattern*) {},
      [](FcPattern*, const char*, const FcChar8*) { return FcBool{FcFalse}; },
      [](const FcPattern*, const char*, int, FcChar8**) { return FcResultNoMatch; },
      [](const FcPattern*, const char*, int, int*) { return FcResultNoMatch; },
      [](FcConfig*, FcPattern*, FcMatchKind) { return FcBool{FcFalse}; },
      [](FcPattern*) {},
      [](FcConfig*, FcPattern*, FcResult* r) -> FcPattern* {
        // Match in Fonts.cpp takes the null below as "no such font", so Resolve yields -1 and
        // nothing is opened.
        if (r) *r = FcResultNoMatch;
        return nullptr;
      },
  };
}

template <class Table, class BindAll>
void Bind(engine::SharedLibrary& lib, const char* consequence, Table& out, BindAll bindAll) {
  static_assert(std::is_trivially_copyable_v<Table>);
  // Binding works on a copy. `bindAll` stops at the first name it cannot find, and the functions
  // bound up to then must not reach `out`, where they would be mixed with failing ones.
  Table t = out;
  if (lib.Loaded() && bindAll(lib, t)) {
    out = t;
    return;
  }
  engine::log::Error("{} cannot be used; {}", lib.Error(), consequence);
}

ImageLibrary OpenImages() {
  ImageLibrary images = MissingImages();
  // Never closed: pictures made by it live until the process ends.
  static engine::SharedLibrary image("SDL2_image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
  Bind(image, "pictures are drawn empty", images,
       [](engine::SharedLibrary& lib, ImageLibrary& t) {
         return lib.Bind(t.Load, "IMG_Load") && lib.Bind(t.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW") &&
                lib.Bind(t.SavePNG, "IMG_SavePNG");
       });
  return images;
}

TextLibrary OpenTexts() {
  // Two libraries fill this one table, one after the other. The second Bind copies what the first
  // left, so without fontconfig the SDL_ttf functions still work, and the other way round.
  TextLibrary texts = MissingTexts();
  // Static because the pointers in the returned table lead into the library, which must therefore
  // outlive this call.
  static engine::SharedLibrary ttf("SDL2_ttf", {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
  Bind(ttf, "texts are drawn empty", texts,
       [](engine::SharedLibrary& lib, TextLibrary& t) {
         return lib.Bind(t.WasInit, "TTF_WasInit") && lib.Bind(t.Init, "TTF_Init") &&
                lib.Bind(t.OpenFontIndex, "TTF_OpenFontIndex") && lib.Bind(t.CloseFont, "TTF_CloseFont") &&
                lib.Bind(t.SetFontScriptName, "TTF_SetFontScriptName") &&
                lib.Bind(t.SetFontDirection, "TTF_SetFontDirection") &&
                lib.Bind(t.SetFontOutline, "TTF_SetFontOutline") && lib.Bind(t.SetFontHinting, "TTF_SetFontHinting") &&
                lib.Bind(t.GlyphIsProvided32, "TTF_GlyphIsProvided32") && lib.Bind(t.SizeUTF8, "TTF_SizeUTF8") &&
                lib.Bind(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended") &&
                lib.Bind(t.FontAscent, "TTF_FontAscent") && lib.Bind(t.FontDescent, "TTF_FontDescent") &&
                lib.Bind(t.FontLineSkip, "TTF_FontLineSkip");
       });
  static engine::SharedLibrary fontconfig("fontconfig", {"libfontconfig.so.1", "libfontconfig.so"});
  Bind(fontconfig, "no installed font is found", texts,
       [](engine::SharedLibrary& lib, TextLibrary& t) {
         return lib.Bind(t.ConfigInit, "FcInit") && lib.Bind(t.ConfigFini, "FcFini") &&
                lib.Bind(t.PatternCreate, "FcPatternCreate") && lib.Bind(t.PatternDestroy, "FcPatternDestroy") &&
                lib.Bind(t.PatternAddString, "FcPatternAddString") &&
                lib.Bind(t.PatternGetString, "FcPatternGetString") &&
                lib.Bind(t.PatternGetInteger, "FcPatternGetInteger") &&
                lib.Bind(t.ConfigSubstitute, "FcConfigSubstitute") &&
                lib.Bind(t.DefaultSubstitute, "FcDefaultSubstitute") && lib.Bind(t.FontMatch, "FcFontMatch");
       });
  return texts;
}

// Pictures and texts load apart: the first frame's pictures need not wait for the fonts.
std::mutex gMutex;
// A valid future means that the load was started, by the preload or by Get, and must not be
// started again.
std::shared_future<ImageLibrary> gImages;
std::shared_future<TextLibrary> gTexts;
// Set once a table is there, so the calls of text layout after that take no lock.
std::atomic<const ImageLibrary*> gImagesReady{nullptr};
// Points into the future's shared state, not to a separate copy; null until the first Get has
// finished.
std::atomic<const TextLibrary*> gTextsReady{nullptr};

template <class T>
const T& Get(std::shared_future<T>& slot, std::atomic<const T*>& ready, T (*open)()) {
  // The acquire pairs with the release store below: a thread that sees the pointer also sees the
  // filled table behind it.
  if (const T* t = ready.load(std::memory_order_acquire)) return *t;
  std::shared_future<T> load;
  {
    std::lock_guard lock(gMutex);
    // Deferred starts no thread. The load runs inside the first `get()` below, on the calling
    // thread, and other callers wait there for the same result.
    if (!slot.valid()) slot = std::async(std::launch::deferred, open).share();
    // The copy lets the wait happen after the lock is released. Waiting under the lock would make
    // a caller of Images() sit through the loading of the fonts.
    load = slot;
  }
  // The value lives in the shared state, which the slot keeps until the process ends.
  const T& table = load.get();
  // Several threads may get here at once; they store the same address, so the order does not
  // matter.
  ready.store(&table, std::memory_order_release);
  return table;
}

}  // namespace

void PreloadMediaLibraries() {
  std::lock_guard lock(gMutex);
  // The futures are stored in globals, since the destructor of a dropped std::async future would
  // wait for the load. Each library set has its own thread and its own check, so a set that Get
  // already loaded is left alone.
  if (!gImages.valid()) gImages = std::async(std::launch::async, OpenImages).share();
  if (!gTexts.valid()) gTexts = std::async(std::launch::async, OpenTexts).share();
}

const ImageLibrary& Images() { return Get(gImages, gImagesReady, OpenImages); }
const TextLibrary& Texts() { return Get(gTexts, gTextsReady, OpenTexts); }

}  // namespace sdl
