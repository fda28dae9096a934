// Crash reporting on the desktop: a handler that writes a report with a stack
// trace into the data folder when the program dies of a signal or an uncaught
// exception; the next start finds the report and says so.
#pragma once

#include <filesystem>
#include <vector>

namespace devices {

class CrashReports {
 public:
  // Installs the handler; reports go to <dataDir>/crash-<unix seconds>.txt.
  static bool Install(const std::filesystem::path& dataDir);
  // Reports written by earlier runs, oldest first.
  static std::vector<std::filesystem::path> Existing(const std::filesystem::path& dataDir);
};

}  // namespace devices
