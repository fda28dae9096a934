// The data folder that holds saves and reports: --data-dir, else the XDG data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct DataDirResult {
  std::filesystem::path path;
  std::string error;  // empty when the folder exists and can be written
};

// Resolves and creates the folder, then proves it writable.
DataDirResult PrepareDataDir(const std::filesystem::path& explicitDir, std::string_view appId);

}  // namespace engine
