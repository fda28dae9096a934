// The preferences backend: one SQLite file in WAL mode, one table of keys.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public IPrefsBackend {
 public:
  // Opens (or creates) the store. A file that is not a readable store is moved
  // aside with a log line and a fresh one is started. ":memory:" keeps it in memory.
  static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file);
  ~SqlitePrefs() override;

  std::optional<int> GetInt(std::string_view key) override;
  std::optional<std::string> GetString(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void Begin() override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool Commit() override;

  // Where a damaged file was moved, if one was.
  const std::filesystem::path& MovedAside() const { return movedAside_; }

 private:
  SqlitePrefs() = default;
  bool Init(const std::filesystem::path& file);
  void Close();
  sqlite3_stmt* Prepare(const char* sql);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  bool inTx_ = false;
  bool txFailed_ = false;
  std::filesystem::path movedAside_;
};

}  // namespace engine
