#include "platform/engine/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int kSchemaVersion = 1;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& file) {
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs());
  if (prefs->Init(file)) return prefs;
  prefs->Close();
  if (file == ":memory:") return nullptr;

  // Keep the damaged file for inspection instead of deleting the player's data.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = file;
  aside += ".damaged-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    log::Error("preferences {} are unreadable and cannot be moved aside: {}", file.string(), ec.message());
    return nullptr;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    fs::remove(side, ec);
  }
  log::Warn("preferences {} were not a readable store; moved to {} and started a fresh store", file.string(), aside.string());
  prefs.reset(new SqlitePrefs());
  if (!prefs->Init(file)) {
    log::Error("cannot create preferences {}", file.string());
    return nullptr;
  }
  prefs->movedAside_ = aside;
  return prefs;
}

bool SqlitePrefs::Init(const fs::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    log::Warn("cannot open preferences {}: {}", file.string(), db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }
  sqlite3_busy_timeout(db_, 1000);
  char* err = nullptr;
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
    log::Warn("preferences {} cannot be used: {}", file.string(), err ? err : "unknown error");
    sqlite3_free(err);
    return false;
  }
  // A store from a newer program is not ours to interpret.
  int version = 0;
  sqlite3_stmt* v = Prepare("PRAGMA user_version");
  if (!v) return false;
  if (sqlite3_step(v) == SQLITE_ROW) version = sqlite3_column_int(v, 0);
  sqlite3_finalize(v);
  if (version > kSchemaVersion) {
    log::Warn("preferences {} have schema {} (this program knows {})", file.string(), version, kSchemaVersion);
    return false;
  }
  if (version < kSchemaVersion) {
    sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), nullptr, nullptr, nullptr);
  }
  get_ = Prepare("SELECT value FROM prefs WHERE key=?1");
  set_ = Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value");
  del_ = Prepare("DELETE FROM prefs WHERE key=?1");
  return get_ && set_ && del_;
}

sqlite3_stmt* SqlitePrefs::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    log::Warn("preferences statement failed: {}", sqlite3_errmsg(db_));
    return nullptr;
  }
  return stmt;
}

void SqlitePrefs::Close() {
  for (sqlite3_stmt** s : {&get_, &set_, &del_}) {
    if (*s) sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqlitePrefs::~SqlitePrefs() {
  if (inTx_) Commit();
  Close();
}

std::optional<int> SqlitePrefs::GetInt(std::string_view key) {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<int> out;
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(get_, 0);
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
  }
  sqlite3_reset(get_);
  return out;
}

std::optional<std::string> SqlitePrefs::GetString(std::string_view key) {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<std::string> out;
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    out = std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
  }
  sqlite3_reset(get_);
  return out;
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  sqlite3_reset(del_);
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(del_) != SQLITE_DONE) log::Warn("preferences: cannot delete {}: {}", key, sqlite3_errmsg(db_));
  sqlite3_reset(del_);
}

void SqlitePrefs::Begin() {
  if (inTx_) return;
  txFailed_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK;
  if (txFailed_) log::Warn("preferences: cannot begin a write: {}", sqlite3_errmsg(db_));
  inTx_ = true;
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
  sqlite3_reset(set_);
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(set_, 2, value);
  if (sqlite3_step(set_) != SQLITE_DONE) txFailed_ = true;
  sqlite3_reset(set_);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
  sqlite3_reset(set_);
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  if (sqlite3_step(set_) != SQLITE_DONE) txFailed_ = true;
  sqlite3_reset(set_);
}

bool SqlitePrefs::Commit() {
  if (!inTx_) return true;
  inTx_ = false;
  if (txFailed_) {
    log::Error("preferences: a write failed ({}); the values are kept for the next flush", sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    log::Error("preferences: commit failed ({}); the values are kept for the next flush", sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

}  // namespace engine
