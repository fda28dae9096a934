// The preferences backend: one SQLite file in WAL mode, one table of keys.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Why a store was not opened. In each case the file is left exactly as it was.
enum class StoreRefusal {
  None,
  Locked,       // another program holds it ("database is locked") past the retry time
  Unavailable,  // the disk or the file system failed (full disk, I/O error, no permission)
  Newer,        // written by a newer version of the program (a higher user_version)
};

struct StoreOpenOptions {
  // How long a store locked by another program is tried again before giving up.
  double lockedRetrySeconds = 3.0;
};

class SqlitePrefs final : public IPrefsBackend {
 public:
  static constexpr int kSchemaVersion = 1;

  struct Opened {
    std::unique_ptr<SqlitePrefs> prefs;  // null when refused
    StoreRefusal refusal = StoreRefusal::None;
    std::string message;  // why it was refused, for the player
  };

  // Opens (or creates) the store. Only a file that is not a readable store of ours (no
  // database, a foreign schema) or that fails the integrity check is moved aside, with a log
  // line, and a fresh store started; readable keys of a damaged store are carried over.
  // Nothing is written before the file has been checked. ":memory:" keeps it in memory.
  static Opened TryOpen(const std::filesystem::path& file, const StoreOpenOptions& options = {});
  // TryOpen's store, or null (the reason logged) when it was refused.
  static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file);
  ~SqlitePrefs() override;

  std::optional<int> GetInt(std::string_view key) override;
  IntRead ReadInt(std::string_view key) override;
  std::optional<std::string> GetString(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void Begin() override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool Commit() override;

  // Where a damaged or foreign file was moved, if one was.
  const std::filesystem::path& MovedAside() const { return movedAside_; }
  // Keys read from a damaged store and carried into the fresh one.
  int Salvaged() const { return salvaged_; }

 private:
  SqlitePrefs() = default;
  void Close();
  sqlite3_stmt* Prepare(const char* sql);
  bool PrepareStatements();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  bool inTx_ = false;
  bool txFailed_ = false;
  std::filesystem::path movedAside_;
  int salvaged_ = 0;

  friend class StoreOpener;
};

}  // namespace engine
