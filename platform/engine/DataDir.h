// The data folder that holds saves and reports: --data-dir, else the XDG data folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// An advisory lock on a data folder, held while the object lives (the kernel drops it
// when the process ends, however it ends).
class DataDirLock {
 public:
  static constexpr const char* kFileName = ".lock";

  // The lock, or null with `error` set when another process holds it or it cannot be taken.
  static std::unique_ptr<DataDirLock> Acquire(const std::filesystem::path& dir, std::string& error);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

struct DataDirResult {
  std::filesystem::path path;
  std::string error;  // empty when the folder exists, is ours and can be written; else what to do about it
  std::unique_ptr<DataDirLock> lock;
};

// Resolves and creates the folder, takes its lock (a second program on the same folder
// stops here, before it writes anything), then proves the folder writable.
DataDirResult PrepareDataDir(const std::filesystem::path& explicitDir, std::string_view appId);

}  // namespace engine
