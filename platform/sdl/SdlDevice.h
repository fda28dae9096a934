// The desktop's device services through SDL: clipboard, web and mail addresses, haptics.
#pragma once

#include <cstdint>
#include <string>

namespace sdl {

bool SetClipboard(const std::string& text);
// Asks the desktop to open an address; false when nothing could.
bool OpenUrl(const std::string& url);
// Rumbles the first haptic device that can; false when there is none.
bool Vibrate(int64_t ms, int32_t amplitude);

}  // namespace sdl
