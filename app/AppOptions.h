// The command line of the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The longest --frames run: about 46 hours of frame time.
inline constexpr int64_t kMaxFrames = 10'000'000;

struct AppOptions {
  bool headless = false;
  std::optional<int64_t> frames;  // headless: run this many frames, then quit
  std::filesystem::path dataDir;
  std::filesystem::path resources;
  std::string script;  // headless driver script ("-" for stdin)
  uint64_t seed = 0;
  std::string lang;  // overrides the system language
  std::string ads;   // "fill" or "nofill"
  bool offline = false;
  std::string date;  // "YYYY-MM-DD": pins the device clock to noon of that day (UTC)
  std::string fault;  // tests of the crash reports: "signal" or "throw" after the first frames
  bool markFirstFrame = false;  // the start-up benchmark: "first frame" on stdout once it is shown
};

// Noon (UTC) of a "YYYY-MM-DD" day as Unix milliseconds; nothing for a malformed or impossible date.
std::optional<int64_t> ParseDate(const std::string& text);

// Parses argv. Returns an exit code when the program should stop at once (help, a usage error).
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);
