// A store file of any content: it opens, or is moved aside or refused, and is then used.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/fuzz/FuzzTarget.h"
#include "platform/engine/SqlitePrefs.h"

namespace {
// Turns each fuzz input into the file prefs.db, opens it with SqlitePrefs and, if that yields a
// store, reads several keys, writes two between Begin and Commit, then deletes one. The process id
// in the folder name keeps parallel runs apart.
std::filesystem::path Dir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("ws-fuzz-store-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = Dir() / "prefs.db";
  std::error_code ec;
  // Clears what an earlier input left here, so the result depends on this input's bytes alone.
  for (const auto& e : std::filesystem::directory_iterator(Dir(), ec)) std::filesystem::remove(e.path(), ec);
  // The temporary stream closes at the end of this statement, which flushes the bytes before
  // TryOpen reads them.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto opened = engine::SqlitePrefs::TryOpen(file, {.lockedRetrySeconds = 0});
  if (!opened.prefs) return 0;
  auto& p = *opened.prefs;
  for (const char* key : {"VqCoin", "WaterSort._CurLv", "lge", "BottleStatus", ""}) {
    p.ReadInt(key);
    p.GetString(key);
  }
  p.Begin();
  p.SetInt("VqCoin", 1);
  p.SetString("lge", "English");
  p.Commit();
  p.DeleteKey("lge");
  return 0;
}
