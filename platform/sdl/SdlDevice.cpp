/*
 * Wraps SDL's clipboard, address opening and rumble in plain functions that report failure as
 * false. Addresses must pass the URL policy before SDL sees them, and the haptic device is
 * searched for at the first Vibrate.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/UrlPolicy.h"

namespace sdl {

bool SetClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  engine::log::Warn("clipboard: {}", SDL_GetError());
  return false;
}

bool OpenUrl(const std::string& url) {
  // The last step before the system starts a program: checked here too, whoever called.
  if (std::string why = engine::UrlRefusal(url); !why.empty()) {
    engine::log::Warn("not opened: {} ({})", engine::UrlForLog(url), why);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  engine::log::Warn("cannot open {}: {}", url, SDL_GetError());
  return false;
}

namespace {
SDL_Haptic* Device() {
  // The search runs once and its result is kept, even null, so a device plugged in later is not
  // noticed. Devices that cannot rumble are closed again.
  static SDL_Haptic* haptic = [] () -> SDL_Haptic* {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (h && SDL_HapticRumbleSupported(h) && SDL_HapticRumbleInit(h) == 0) return h;
      if (h) SDL_HapticClose(h);
    }
    return nullptr;
  }();
  return haptic;
}
}  // namespace

bool Vibrate(int64_t ms, int32_t amplitude) {
  SDL_Haptic* h = Device();
  if (!h) return false;
  // Zero or less selects half strength; otherwise 51 gives 0.2, and 255 or more gives 1.0.
  float strength = amplitude <= 0 ? 0.5f : std::min(1.0f, static_cast<float>(amplitude) / 255.0f);
  return SDL_HapticRumblePlay(h, strength, static_cast<Uint32>(std::max<int64_t>(1, ms))) == 0;
}

}  // namespace sdl
