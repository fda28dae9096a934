/*
 * Keeps preferences in a two-column SQLite table and decides on opening whether a file can be
 * used, must be left alone or is moved aside for a fresh one. TryOpen drives StoreOpener, which
 * inspects a file before it changes it, and carries salvaged rows over when the old store was
 * damaged. Afterwards reads and writes share three prepared statements, so each method resets its
 * statement before and after use. A failed set is noted in txFailed_, and Commit turns that into a
 * rollback and false.
 */
#include "platform/engine/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// What a look at the file found, before anything was written to it.
enum class Verdict {
  Ours,          // our table, our version or an older one, and it passes the integrity check
  Fresh,         // no tables at all: an empty or new file
  NotADatabase,  // not an SQLite file
  Foreign,       // an SQLite file of some other program, or our table with other columns
  Damaged,       // ours, but it fails the integrity check
  Newer,         // ours, written by a newer version
  Busy,          // locked by another program
  Io,            // the disk or the file system failed; says nothing about the file
};

// Sorts an SQLite error: only "not a database" and "corrupt" speak against the file itself.
Verdict FromError(int rc) {
  // Extended codes keep the primary code in the low byte: 517, a kind of busy, masks to 5, which
  // is SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Verdict::Busy;
    case SQLITE_NOTADB: return Verdict::NotADatabase;
    case SQLITE_CORRUPT: return Verdict::Damaged;
    // Any other code becomes Io, on which TryOpen refuses and moves nothing; Damaged would set the
    // file aside.
    default: return Verdict::Io;
  }
}

struct Finding {
  Verdict verdict = Verdict::Ours;
  std::string detail;
  int version = 0;
};

// The message is copied into the Finding, so call this while the connection is open and before
// another call on it replaces the text.
Finding Fail(sqlite3* db, int rc) { return {FromError(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), 0}; }

// One statement, stepped to the end; `row` sees every row. The last result code.
template <typename F>
int Each(sqlite3* db, const char* sql, F&& row) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) row(s);
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Text(sqlite3_stmt* s, int col) {
  // The text is fetched before its length: the fetch may convert the value, and the byte count
  // must be that of the converted form. NULL becomes an empty string.
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// Reads only: the schema, the version and the integrity check.
Finding Inspect(sqlite3* db) {
  Finding f;
  bool hasPrefs = false;
  std::vector<std::string> others;
  // The first real read of the file: SQLite opens lazily, so a file that is not a database shows
  // up here rather than at sqlite3_open_v2.
  int rc = Each(db, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* s) {
    std::string name = Text(s, 1);
    if (name == "prefs" && Text(s, 0) == "table") {
      hasPrefs = true;
    } else if (name.rfind("sqlite_", 0) != 0) {
      // An index, view or second table counts as other, even next to a proper prefs table; names
      // starting with sqlite_ belong to SQLite itself.
      others.push_back(Text(s, 0) + " " + name);
    }
  });
  if (rc != SQLITE_OK) return Fail(db, rc);
  rc = Each(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { f.version = sqlite3_column_int(s, 0); });
  if (rc != SQLITE_OK) return Fail(db, rc);

  // A newer version may keep its data in any shape: not ours to judge, and never to move.
  if (f.version > SqlitePrefs::kSchemaVersion) return {Verdict::Newer, {}, f.version};
  if (!hasPrefs && others.empty()) return {Verdict::Fresh, {}, f.version};
  if (!others.empty()) {
    std::string list;
    for (const auto& o : others) list += (list.empty() ? "" : ", ") + o;
    return {Verdict::Foreign, "it holds " + list, f.version};
  }
  std::vector<std::pair<std::string, int>> columns;
  // Field 1 is the column's name and field 5 its place in the primary key, counted from 1; 0 means
  // not part of it.
  rc = Each(db, "PRAGMA table_info(prefs)",
            [&](sqlite3_stmt* s) { columns.emplace_back(Text(s, 1), sqlite3_column_int(s, 5)); });
  if (rc != SQLITE_OK) return Fail(db, rc);
  // Names, order and key role must match; declared types are not compared.
  bool shaped = columns.size() == 2 && columns[0] == std::pair<std::string, int>("key", 1) &&
                columns[1] == std::pair<std::string, int>("value", 0);
  if (!shaped) {
    std::string list;
    for (const auto& c : columns) list += (list.empty() ? "" : ", ") + c.first;
    return {Verdict::Foreign, "its table prefs has the columns " + list, f.version};
  }

  std::string problems;
  rc = Each(db, "PRAGMA quick_check(4)", [&](sqlite3_stmt* s) {
    std::string text = Text(s, 0);
    if (text == "ok") return;
    // One log line: the report's lines joined, and kept short.
    for (char& c : text) {
      if (c == '\n') c = ';';
    }
    problems += (problems.empty() ? "" : "; ") + text;
  });
  if (rc != SQLITE_OK) return Fail(db, rc);
  if (problems.size() > 240) problems = problems.substr(0, 240) + "...";
  if (!problems.empty()) return {Verdict::Damaged, problems, f.version};
  return f;
}

// Owns the handle until Release, so each early return in Attempt closes it. A failed
// sqlite3_open_v2 can leave a handle too, and that also needs closing.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() {
    if (db) sqlite3_close_v2(db);
  }
  sqlite3* Release() { return std::exchange(db, nullptr); }
};

// The rows of a damaged store that can still be read.
struct Salvage {
  struct Row {
    std::string key;
    // A copy from sqlite3_value_dup, owned by the Salvage; it outlives the damaged connection and
    // keeps its storage type.
    sqlite3_value* value;
  };
  std::vector<Row> rows;
  bool complete = false;      // every row was read
  std::string after, before;  // otherwise the unread keys lie between these (empty: the table's ends)

  Salvage() = default;
  Salvage(const Salvage&) = delete;
  Salvage& operator=(const Salvage&) = delete;
  ~Salvage() {
    for (auto& r : rows) sqlite3_value_free(r.value);
  }

  // Reads forward until the damage, then backward from the end until it again.
  void Read(sqlite3* db) {
    // With keys a to z and a bad page holding m to p, this pass ends with after = "l"; the second
    // starts at z and ends with before = "q".
    bool stopped = Scan(db, "SELECT key, value FROM prefs ORDER BY key", nullptr, &after);
    if (!stopped) {
      complete = true;
      return;
    }
    std::string bound = after;
    // The bound keeps the backward pass from collecting the first pass's rows again when it gets
    // that far; with no rows there is no bound to give.
    const char* sql = rows.empty() ? "SELECT key, value FROM prefs ORDER BY key DESC"
                                   : "SELECT key, value FROM prefs WHERE key > ?1 ORDER BY key DESC";
    Scan(db, sql, rows.empty() ? nullptr : &bound, &before);
  }

 private:
  // True when the scan stopped at an error; `last` is the last key read.
  bool Scan(sqlite3* db, const char* sql, const std::string* bound, std::string* last) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return true;
    if (bound) sqlite3_bind_text(s, 1, bound->data(), static_cast<int>(bound->size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      std::string key = Text(s, 0);
      if (sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(s, 1))) rows.push_back({key, v});
      *last = key;
    }
    sqlite3_finalize(s);
    return rc != SQLITE_DONE;
  }
};

// What a salvage could not read, for the log.
std::string Lost(const Salvage& s) {
  if (s.complete) return "every key of the damaged store was read; nothing was lost";
  if (s.rows.empty()) return "no key of the damaged store could be read; every key starts from its default";
  // For after = "l" and before = "q" the text names the keys after "l" and before "q".
  std::string from = s.after.empty() ? "at the start of the table" : "after \"" + s.after + "\"";
  std::string to = s.before.empty() ? "up to the end of the table" : "before \"" + s.before + "\"";
  return "the keys " + from + " and " + to + " could not be read and start from their defaults";
}

fs::path AsideName(const fs::path& file) {
  // For prefs.db at second 1000 the names tried are prefs.db.damaged-1000, then
  // prefs.db.damaged-1000-2, -3 and so on until one is unused, so a file set aside earlier is not
  // overwritten.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = file;
  aside += ".damaged-" + std::to_string(stamp);
  for (int n = 2; fs::exists(aside); ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
  }
  return aside;
}

// Moves the file and its write-ahead log aside together; the shared-memory index is rebuilt.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
  aside = AsideName(file);
  std::error_code ec;
  // The main file goes first: if this fails, nothing has moved yet and the store is still whole
  // under its own name.
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  fs::path wal = file, walAside = aside, shm = file;
  wal += "-wal";
  walAside += "-wal";
  shm += "-shm";
  // The log can hold committed rows that are not in the main file yet, and one left behind would
  // sit beside the fresh store under its name.
  if (fs::exists(wal, ec)) fs::rename(wal, walAside, ec);
  fs::remove(shm, ec);
  return true;
}

}  // namespace

// Opens, checks and readies one store file; the retries and the moving aside are TryOpen's.
class StoreOpener {
 public:
  explicit StoreOpener(const fs::path& file) : file_(file) {}

  // One attempt. On Ours/Fresh the store is ready in `prefs`; `salvage` is read on Damaged.
  Finding Attempt(std::unique_ptr<SqlitePrefs>& prefs, Salvage* salvage) {
    Connection c;
    int rc = sqlite3_open_v2(file_.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(c.db, rc);
    sqlite3_extended_result_codes(c.db, 1);
    // A locked call waits up to 100 ms inside SQLite before it reports busy; the longer wait is
    // TryOpen's loop.
    sqlite3_busy_timeout(c.db, 100);
    Finding f = file_ == ":memory:" ? Finding{Verdict::Fresh, {}, 0} : Inspect(c.db);
    // The rows are read now, while this connection is open on the file; TryOpen moves it
    // afterwards.
    if (f.verdict == Verdict::Damaged && salvage) salvage->Read(c.db);
    if (f.verdict != Verdict::Ours && f.verdict != Verdict::Fresh) return f;

    // Checked: only now is anything written.
    std::string mode;
    rc = Each(c.db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); });
    if (rc != SQLITE_OK) return Fail(c.db, rc);
    if (mode != "wal" && mode != "memory") log::Warn("preferences {} stay in journal mode {}", file_.string(), mode);
    // synchronous belongs to the connection, so it is set on every open. The value column has no
    // type, so SQLite keeps integers as integers and text as text, which ReadInt and GetString
    // rely on. WITHOUT ROWID stores the rows in key order.
    const char* setup = f.verdict == Verdict::Fresh
                            ? "PRAGMA synchronous=NORMAL;"
                              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                            : "PRAGMA synchronous=NORMAL;";
    rc = sqlite3_exec(c.db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(c.db, rc);
    if (f.version < SqlitePrefs::kSchemaVersion) {
      rc = sqlite3_exec(c.db, ("PRAGMA user_version=" + std::to_string(SqlitePrefs::kSchemaVersion)).c_str(), nullptr,
                        nullptr, nullptr);
      if (rc != SQLITE_OK) return Fail(c.db, rc);
    }
    std::unique_ptr<SqlitePrefs> p(new SqlitePrefs());
    // From here p closes the connection: when preparing fails, Fail copies the message first and
    // p's destructor runs after that.
    p->db_ = c.Release();
    if (!p->PrepareStatements()) return Fail(p->db_, sqlite3_errcode(p->db_));
    prefs = std::move(p);
    return f;
  }

 private:
  fs::path file_;
};

SqlitePrefs::Opened SqlitePrefs::TryOpen(const fs::path& file, const StoreOpenOptions& options) {
  Opened out;
  std::error_code ec;
  // Must be asked before the first attempt, because opening can create the file; refuse uses it to
  // remove only a file made here.
  const bool existed = file != ":memory:" && fs::exists(file, ec);
  StoreOpener opener(file);
  Salvage salvage;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.lockedRetrySeconds);
  Finding f;
  for (;;) {
    f = opener.Attempt(out.prefs, &salvage);
    // Only a lock is waited for; every other verdict ends the loop at once, so salvage is filled
    // at most once. The first attempt runs even with a wait of 0 seconds.
    if (f.verdict != Verdict::Busy || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  auto refuse = [&](StoreRefusal why, std::string message) {
    // A file this attempt created and left empty goes again; an existing one is never touched.
    if (!existed && file != ":memory:" && fs::exists(file, ec) && fs::file_size(file, ec) == 0) fs::remove(file, ec);
    log::Error("{}", message);
    out.prefs.reset();
    out.refusal = why;
    out.message = std::move(message);
    // The lambda holds out by reference, so a plain return would copy it, and its unique_ptr
    // cannot be copied. Callers return the result at once, since out is moved from.
    return std::move(out);
  };
  const std::string name = file.string();
  switch (f.verdict) {
    case Verdict::Ours:
    case Verdict::Fresh: return out;
    case Verdict::Busy:
      return refuse(StoreRefusal::Locked,
                    "the store " + name + " is locked by another program (" + f.detail + "); it was tried for " +
                        std::to_string(static_cast<int>(std::lround(options.lockedRetrySeconds))) +
                        " s and left untouched. Close the other program and start again.");
    case Verdict::Io:
      return refuse(StoreRefusal::Unavailable, "the store " + name + " cannot be used (" + f.detail +
                                                   "); nothing was changed or moved. Check that the disk has room "
                                                   "and that the folder can be written, then start again.");
    case Verdict::Newer:
      return refuse(StoreRefusal::Newer, "the store " + name + " was written by a newer version of the game (store version " +
                                             std::to_string(f.version) + "; this version knows " +
                                             std::to_string(kSchemaVersion) +
                                             "). It is left as it is: update the game to go on with it.");
    case Verdict::NotADatabase:
    case Verdict::Foreign:
    case Verdict::Damaged: break;
  }

  // Not a store we can use as it is: keep it for inspection and start afresh.
  fs::path aside;
  std::string error;
  if (!MoveAside(file, aside, error)) {
    return refuse(StoreRefusal::Unavailable,
                  "the store " + name + " cannot be used (" + f.detail + ") and cannot be moved aside (" + error + ")");
  }
  // The path is free now, so this attempt creates an empty store. It gets no salvage target and no
  // retries.
  Finding fresh = opener.Attempt(out.prefs, nullptr);
  if (!out.prefs) {
    return refuse(fresh.verdict == Verdict::Busy ? StoreRefusal::Locked : StoreRefusal::Unavailable,
                  "the store " + name + " was moved to " + aside.string() + " but a fresh one cannot be made (" +
                      fresh.detail + ")");
  }
  out.prefs->movedAside_ = aside;
  if (f.verdict == Verdict::NotADatabase) {
    log::Warn("preferences {} were not a readable store ({}); moved to {} and started a fresh store", name, f.detail,
              aside.string());
  } else if (f.verdict == Verdict::Foreign) {
    log::Warn("preferences {} are not a store of this game ({}); moved to {} unchanged and started a fresh store", name,
              f.detail, aside.string());
  } else {
    // Carry every readable key over in one transaction.
    SqlitePrefs& p = *out.prefs;
    sqlite3_exec(p.db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& row : salvage.rows) {
      sqlite3_reset(p.set_);
      sqlite3_bind_text(p.set_, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
      // Binding the duplicated value keeps its type: an integer stays an integer and a blob stays
      // a blob.
      sqlite3_bind_value(p.set_, 2, row.value);
      if (sqlite3_step(p.set_) == SQLITE_DONE) ++p.salvaged_;
      sqlite3_reset(p.set_);
    }
    if (sqlite3_exec(p.db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(p.db_, "ROLLBACK", nullptr, nullptr, nullptr);
      // None of the rows were kept, so the count returns to 0; the fresh store is still handed
      // out.
      p.salvaged_ = 0;
    }
    log::Warn("preferences {} failed the integrity check ({}); moved to {} and started a fresh store with the {} keys "
              "that could be read",
              name, f.detail, aside.string(), p.salvaged_);
    log::Warn("preferences: {}", Lost(salvage));
  }
  return out;
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& file) { return TryOpen(file).prefs; }

bool SqlitePrefs::PrepareStatements() {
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
  // Statements go before the connection: sqlite3_close_v2 would otherwise keep it alive until the
  // last one is finalized. Cleared pointers make a second call do nothing.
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

// A missing key leaves both fields empty. Reset keeps the old binding, which points into the
// caller's key, so every use binds anew before it steps.
IntRead SqlitePrefs::ReadInt(std::string_view key) {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  IntRead out;
  if (sqlite3_step(get_) == SQLITE_ROW) {
    // The type is asked before any Text call, because converting a value makes its reported type
    // undefined.
    switch (sqlite3_column_type(get_, 0)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        // 2147483647 is returned as a value; 2147483648 goes to wrongType instead of being cut to
        // 32 bits.
        if (v >= INT32_MIN && v <= INT32_MAX) {
          out.value = static_cast<int>(v);
        } else {
          out.wrongType = "the integer " + std::to_string(v) + ", beyond 32 bits";
        }
        break;
      }
      case SQLITE_FLOAT: out.wrongType = "the real number " + Text(get_, 0); break;
      case SQLITE_TEXT: {
        std::string text = Text(get_, 0);
        if (text.size() > 40) text = text.substr(0, 40) + "...";
        out.wrongType = "the text \"" + text + "\"";
        break;
      }
      case SQLITE_BLOB: out.wrongType = "a blob of " + std::to_string(sqlite3_column_bytes(get_, 0)) + " bytes"; break;
      default: out.wrongType = "NULL"; break;
    }
  }
  // Ends the read; a SELECT left on its row would keep a read transaction open.
  sqlite3_reset(get_);
  return out;
}

// A value of another type looks the same as a missing key here; ReadInt tells them apart.
std::optional<int> SqlitePrefs::GetInt(std::string_view key) { return ReadInt(key).value; }

std::optional<std::string> SqlitePrefs::GetString(std::string_view key) {
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<std::string> out;
  // No conversion: a stored integer 5 gives nothing, not "5".
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_TEXT) out = Text(get_, 0);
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
  // Calls do not nest: a second Begin joins the open transaction, and the first Commit ends it.
  if (inTx_) return;
  // IMMEDIATE takes the write lock now, so a lock held by another program shows up here and not at
  // the first write.
  txFailed_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK;
  if (txFailed_) log::Warn("preferences: cannot begin a write: {}", sqlite3_errmsg(db_));
  // Set even when BEGIN failed, so that the matching Commit sees txFailed_ and reports false.
  inTx_ = true;
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
  sqlite3_reset(set_);
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(set_, 2, value);
  // The caller learns of a failure only from Commit.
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
  // One failed write undoes the whole transaction: if the second of three sets fails, the first
  // and third are rolled back too.
  if (txFailed_) {
    log::Error("preferences: a write failed ({}); the values are kept for the next flush", sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    log::Error("preferences: commit failed ({}); the values are kept for the next flush", sqlite3_errmsg(db_));
    // A failed COMMIT, for instance on a lock, can leave the transaction open; without the
    // rollback the next BEGIN would fail.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

}  // namespace engine
