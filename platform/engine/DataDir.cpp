/*
 * Finds a data folder, creates it, locks it and proves it writable, in that order. PrepareDataDir
 * drives the steps and stops at the first failure with its message in `error`. A non-null `lock`
 * in the result therefore means that each step passed, and the caller keeps the folder locked by
 * keeping that object.
 */
#include "platform/engine/DataDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
// What the player can do about a folder that cannot be used.
constexpr const char* kOtherFolder = "; pass --data-dir with a writable folder";

// An empty variable counts as unset. With HOME=/home/x and the id "game" the result is
// /home/x/.local/share/game; with neither variable it is ".game" under the current directory.
fs::path DefaultDir(std::string_view appId) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return fs::path(xdg) / std::string(appId);
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / std::string(appId);
  return fs::current_path() / ("." + std::string(appId));
}
}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const fs::path& dir, std::string& error) {
  // Close-on-exec, so a browser started from the game does not keep the folder locked.
  fs::path file = dir / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot lock the data folder " + dir.string() + ": " + std::strerror(errno) + kOtherFolder;
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno.
    int err = errno;
    ::close(fd);
    error = err == EWOULDBLOCK ? "the game is already running with the data folder " + dir.string() +
                                     "; close it first, or pass another --data-dir"
                               : "cannot lock the data folder " + dir.string() + ": " + std::strerror(err) + kOtherFolder;
    return nullptr;
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

// Closing the descriptor is what releases the flock.
DataDirLock::~DataDirLock() { ::close(fd_); }

DataDirResult PrepareDataDir(const fs::path& explicitDir, std::string_view appId) {
  DataDirResult r;
  r.path = explicitDir.empty() ? DefaultDir(appId) : explicitDir;
  std::error_code ec;
  fs::create_directories(r.path, ec);
  // The short circuit matters: is_directory would overwrite the reason that create_directories
  // left in `ec`.
  if (ec || !fs::is_directory(r.path, ec)) {
    r.error = "cannot create the data folder " + r.path.string() + (ec ? ": " + ec.message() : "") + kOtherFolder;
    return r;
  }
  r.lock = DataDirLock::Acquire(r.path, r.error);
  if (!r.lock) return r;
  fs::path probe = r.path / ".write-test";
  {
    // The write only reaches the disk at the flush; a full disk shows there, or at the close.
    std::ofstream out(probe, std::ios::trunc);
    out << "ok";
    out.flush();
    // Read before close, so that a failed flush and a failed close are both caught below.
    bool written = out.good();
    out.close();
    if (!written || out.fail()) {
      fs::remove(probe, ec);
      r.error = "the data folder " + r.path.string() + " cannot be written (is the disk full?)" + kOtherFolder;
      // Frees the folder at once instead of holding it for as long as the failed result lives.
      r.lock.reset();
      return r;
    }
  }
  fs::remove(probe, ec);
  return r;
}

}  // namespace engine
