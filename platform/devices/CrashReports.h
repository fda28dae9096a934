// Crash reporting on the desktop: a handler that writes a report into the data folder when the
// program dies of a signal or an uncaught exception; the next start finds the report and says so.
// A report holds the reason, the version, the time, the last log lines and the stack, and is
// written by async-signal-safe calls only, from text prepared when the handler is installed.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace devices {

class CrashReports {
 public:
  // Installs the handler; reports go to <dataDir>/crash-<unix seconds>-<ns>-<pid>.txt.
  static bool Install(const std::filesystem::path& dataDir, std::string_view version = {});
  // Reports written by earlier runs, oldest first.
  static std::vector<std::filesystem::path> Existing(const std::filesystem::path& dataDir);
};

}  // namespace devices
