#include "platform/engine/DataDir.h"

#include <cstdlib>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path DefaultDir(std::string_view appId) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return fs::path(xdg) / std::string(appId);
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / std::string(appId);
  return fs::current_path() / ("." + std::string(appId));
}
}  // namespace

DataDirResult PrepareDataDir(const fs::path& explicitDir, std::string_view appId) {
  DataDirResult r;
  r.path = explicitDir.empty() ? DefaultDir(appId) : explicitDir;
  std::error_code ec;
  fs::create_directories(r.path, ec);
  if (ec || !fs::is_directory(r.path, ec)) {
    r.error = "cannot create the data folder " + r.path.string() + (ec ? ": " + ec.message() : "");
    return r;
  }
  fs::path probe = r.path / ".write-test";
  {
    std::ofstream out(probe, std::ios::trunc);
    out << "ok";
    if (!out.good()) {
      r.error = "the data folder " + r.path.string() + " cannot be written";
      return r;
    }
  }
  fs::remove(probe, ec);
  return r;
}

}  // namespace engine
