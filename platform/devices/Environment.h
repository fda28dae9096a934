// The desktop's stand-ins for the device: where data lives, whether the game
// service is reachable, and the hooks the backends fill (URLs, clipboard,
// vibration, brightness, shake). Set once at start by the application.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace devices {

struct DeviceHooks {
  // Opens a web or mail address; false when nothing could open it.
  std::function<bool(const std::string& url)> openUrl;
  std::function<bool(const std::string& text)> setClipboard;
  // Vibrates through a haptic device; false when there is none.
  std::function<bool(int64_t ms, int32_t amplitude)> vibrate;
  // Shakes the picture for a moment (the stand-in for vibration without haptics).
  std::function<void(int64_t ms)> shake;
  // Screen brightness 0..1 (1 = as the system has it), drawn as a dimming overlay.
  std::function<void(float value)> brightness;
};

struct Environment {
  std::filesystem::path dataDir;
  std::string version;  // the program's version, for crash reports
  bool offline = false;
  DeviceHooks hooks;
  // What the stand-ins did, for tests and the state dump.
  std::string lastClipboard;
  float brightness = 1.0f;
  int vibrations = 0;

  static Environment& Get();
  // Back to defaults (a fresh world in tests).
  static void Reset();
};

// Opens a URL through the hook, else the player's own opener; an address the policy refuses
// (UrlPolicy.h: anything but https:, market: and well-formed mailto:) is logged once and not opened.
bool OpenUrl(const std::string& url);

// Device time: the player's frame time in whole milliseconds (rounded), 0 without a player.
int64_t NowMs();

}  // namespace devices
