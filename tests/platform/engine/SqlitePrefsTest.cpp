/*
 * Opens preference stores on real files and checks what becomes of each file: used, moved aside,
 * salvaged or refused. Most tests prepare a file in a temporary folder, often with raw SQLite
 * through Exec, then open it with Open or TryOpen and compare values, log lines or bytes with what
 * was there before. Two outcomes are kept apart: content that is not a usable store is renamed
 * with ".damaged-" in its name and replaced by a fresh one, while a newer, locked or unwritable
 * store is refused and must stay byte for byte the same. The bytes to compare are therefore read
 * before the store is opened.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "platform/engine/SqlitePrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Runs SQL on a file as another program would; answers the last error, or empty.
std::string Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* err = nullptr;
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // SQLite allocates the message, so it is copied before sqlite3_free. On success err stays null
  // and the answer is empty, which is what the ASSERT_EQ(Exec(...), "") checks rely on.
  std::string out = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  return out;
}

// Each match adds 1, since the comparison's bool is summed as a number. A result of 0 shows that
// no file was moved aside.
int AsideFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

// The value column has no declared type, so SQLite keeps an integer as an integer and a text as a
// text. Tests append their own INSERTs and a user_version to this statement.
constexpr const char* kOurTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

TEST(SqlitePrefs, IntsAndTextsPersistWithTheirTypes) {
  TempDir dir;
  {
    // The inner scope destroys the first store, so the values checked below have to come from the
    // file and not from memory.
    auto prefs = engine::SqlitePrefs::Open(dir / "p.db");
    ASSERT_NE(prefs, nullptr);
    prefs->Begin();
    prefs->SetInt("coin", 250);
    prefs->SetString("theme", "{\"a\":1}");
    prefs->SetString("empty", "");
    EXPECT_TRUE(prefs->Commit());
  }
  auto prefs = engine::SqlitePrefs::Open(dir / "p.db");
  EXPECT_EQ(prefs->GetInt("coin"), 250);
  EXPECT_EQ(prefs->GetString("theme"), "{\"a\":1}");
  // An empty text is a stored value: it must come back as "" and not as a missing key.
  EXPECT_EQ(prefs->GetString("empty"), "");
  // A key holds one type: read as the other it is missing.
  EXPECT_FALSE(prefs->GetString("coin").has_value());
  EXPECT_FALSE(prefs->GetInt("theme").has_value());
  EXPECT_FALSE(prefs->GetInt("nothing").has_value());
  prefs->DeleteKey("theme");
  EXPECT_FALSE(prefs->GetString("theme").has_value());
}

// Not a store of ours: moved aside exactly as it was (nothing written into it first), and a
// fresh store of our own shape starts.
TEST(SqlitePrefs, FileThatIsNotOurStoreIsMovedAsideUnchanged) {
  struct Case {
    const char* what;
    // The truncated header gives its length, 18, because the literal holds zero bytes: 16 bytes of
    // SQLite's file header string including its final zero, plus 2 more. Without the length the
    // string would end at the first zero.
    std::string content;  // raw bytes, or
    const char* sql;      // a database made with this
    const char* logged;
  } cases[] = {
      {"text", "this is not a database at all, just some text that happens to be here\n", nullptr, "not a readable store"},
      {"truncated header", std::string("SQLite format 3\0\x10\x00", 18), nullptr, "not a readable store"},
      {"another program's database", "", "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes(text) VALUES('mine');",
       "not a store of this game"},
      {"our table with other columns", "", "CREATE TABLE prefs(a, b, c); INSERT INTO prefs VALUES(1, 2, 3);",
       "not a store of this game"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    if (c.sql) {
      ASSERT_EQ(Exec(file, c.sql), "") << c.what;
    } else {
      dir.Write("prefs.db", c.content);
    }
    // Read before Open, so that anything written into the file ahead of the move shows up in the
    // comparison below.
    const std::string before = ReadFile(file);
    LogCapture log;
    auto prefs = engine::SqlitePrefs::Open(file);
    ASSERT_NE(prefs, nullptr) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_TRUE(log.Contains("started a fresh store")) << c.what;
    ASSERT_TRUE(fs::exists(prefs->MovedAside())) << c.what;
    EXPECT_TRUE(ReadFile(prefs->MovedAside()) == before) << c.what;
    // The replacement has to be a working store, not just an open handle, so a value is committed
    // and read back.
    prefs->Begin();
    prefs->SetInt("x", 1);
    EXPECT_TRUE(prefs->Commit());
    EXPECT_EQ(prefs->GetInt("x"), 1);
  }
}

// Reasons that say nothing against the file: it is refused and left exactly as it is.
TEST(SqlitePrefs, NewerOrLockedStoreIsRefusedAndLeftAsItIs) {
  // Version 1 is accepted when nothing holds the file, as the next test shows, so the third case
  // can fail only because of the lock. The second case adds a foreign table: the newer version has
  // to be reported ahead of any complaint about the shape.
  struct Case {
    const char* what;
    const char* sql;
    engine::StoreRefusal refusal;
    const char* said;
  } cases[] = {
      {"newer version", "INSERT INTO prefs VALUES('VqCoin', 5000); PRAGMA user_version=2;", engine::StoreRefusal::Newer,
       "newer version"},
      {"newer version, other shape", "CREATE TABLE other(x); PRAGMA user_version=99;", engine::StoreRefusal::Newer,
       "newer version"},
      {"locked by another program", "INSERT INTO prefs VALUES('VqCoin', 5000); PRAGMA user_version=1;",
       engine::StoreRefusal::Locked, "locked by another program"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    ASSERT_EQ(Exec(file, std::string(kOurTable) + c.sql), "") << c.what;
    // This has to come before the holder takes its lock. SQLite's default locks on Unix are POSIX
    // ones, and closing any other descriptor of the same file in this process would drop them.
    const std::string before = ReadFile(file);
    sqlite3* holder = nullptr;
    if (c.refusal == engine::StoreRefusal::Locked) {
      sqlite3_open(file.c_str(), &holder);
      // BEGIN EXCLUSIVE takes the lock at once without changing a page, so the bytes can still be
      // compared while it is held.
      ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    LogCapture log;
    // The short retry time keeps the locked case quick, as its lock is not released before TryOpen
    // gives up.
    auto opened = engine::SqlitePrefs::TryOpen(file, {.lockedRetrySeconds = 0.3});
    EXPECT_EQ(opened.prefs, nullptr) << c.what;
    EXPECT_EQ(opened.refusal, c.refusal) << c.what;
    EXPECT_NE(opened.message.find(c.said), std::string::npos) << opened.message;
    EXPECT_TRUE(ReadFile(file) == before) << c.what;
    EXPECT_EQ(AsideFiles(dir.Path()), 0) << c.what;
    if (holder) sqlite3_close(holder);
  }
}

TEST(SqlitePrefs, LockReleasedWithinTheRetryTimeOpensTheStore) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  ASSERT_EQ(Exec(file, std::string(kOurTable) + "INSERT INTO prefs VALUES('VqCoin', 777); PRAGMA user_version=1;"), "");
  sqlite3* holder = nullptr;
  sqlite3_open(file.c_str(), &holder);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  // The lock goes after 400 ms, well inside the 5 seconds TryOpen may wait, so a single attempt at
  // the start would fail and a repeated one succeeds.
  std::thread release([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sqlite3_close(holder);
  });
  auto opened = engine::SqlitePrefs::TryOpen(file, {.lockedRetrySeconds = 5});
  // Joined before the ASSERT: a failed ASSERT returns from the test, and destroying a thread that
  // is still joinable ends the whole program.
  release.join();
  ASSERT_NE(opened.prefs, nullptr) << opened.message;
  EXPECT_EQ(opened.prefs->GetInt("VqCoin"), 777);
}

// A full disk at start: the open fails with an I/O error, and nothing is renamed or left behind.
TEST(SqlitePrefs, FullDiskAtStartIsReportedAndNothingIsRenamed) {
  for (bool existing : {true, false}) {
    TempDir dir;
    fs::path file = dir / "prefs.db";
    if (existing) {
      auto prefs = engine::SqlitePrefs::Open(file);
      prefs->Begin();
      prefs->SetInt("VqCoin", 4321);
      ASSERT_TRUE(prefs->Commit());
    }
    const std::string before = existing ? ReadFile(file) : "";
    // The child may not grow any file past what exists now, as on a disk without room.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The size limit holds for the whole process and cannot be raised again without privileges, so
    // it is set in a child and the parent stays able to write.
    if (pid == 0) {
      // Writing past the limit raises SIGXFSZ, which by default kills the process. With the signal
      // ignored the write fails with an error instead, and the store gets to report it.
      std::signal(SIGXFSZ, SIG_IGN);
      // With no existing store the size is 0, so not even the first byte of a new file can be
      // written.
      rlimit limit{static_cast<rlim_t>(before.size()), static_cast<rlim_t>(before.size())};
      setrlimit(RLIMIT_FSIZE, &limit);
      auto opened = engine::SqlitePrefs::TryOpen(file);
      // _exit skips destructors and exit handlers, so the child does not run the clean-up of dir,
      // which the parent still needs. Code 10 means that the store opened against expectation;
      // otherwise the refusal itself is the code.
      _exit(opened.prefs ? 10 : static_cast<int>(opened.refusal));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(engine::StoreRefusal::Unavailable)) << "existing " << existing;
    EXPECT_EQ(AsideFiles(dir.Path()), 0);
    if (existing) {
      EXPECT_TRUE(ReadFile(file) == before);
      EXPECT_EQ(engine::SqlitePrefs::Open(file)->GetInt("VqCoin"), 4321);
    } else {
      EXPECT_FALSE(fs::exists(file)) << "an empty store is left for the next start";
    }
  }
}

// A store whose interior b-tree page is garbage: it is kept aside, the keys that can still be
// read are carried into a fresh store, and the log says which range was lost.
TEST(SqlitePrefs, DamagedPageIsFoundAndTheReadableKeysAreSalvaged) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  // Each key has 85 characters: 80 times k and a number from 10000 to 12999. The fixed five digits
  // make text order equal number order, so key(0) and key(2999) are the two ends of the table.
  constexpr int kKeys = 3000;
  // Long keys give the table interior pages below its root.
  auto key = [](int i) { return std::string(80, 'k') + std::to_string(10000 + i); };
  {
    auto prefs = engine::SqlitePrefs::Open(file);
    prefs->Begin();
    for (int i = 0; i < kKeys; ++i) {
      // Odd keys hold texts and even ones integers, so the salvage has to carry both types.
      if (i % 2) {
        prefs->SetString(key(i), "text " + std::to_string(i) + std::string(60, '.'));
      } else {
        prefs->SetInt(key(i), i);
      }
    }
    ASSERT_TRUE(prefs->Commit());
  }
  // Everything into the main file, then one interior page (not the root) overwritten.
  ASSERT_EQ(Exec(file, "PRAGMA journal_mode=DELETE;"), "");
  int page = 0;
  {
    // The dbstat table lists the pages of each b-tree; it exists only when SQLite is built with
    // it. The path '/' is the root, which is left out because losing it would lose the way to
    // every key.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT pageno FROM dbstat WHERE name='prefs' AND pagetype='internal' AND path<>'/' ORDER BY path",
                       -1, &s, nullptr);
    std::vector<int> pages;
    while (sqlite3_step(s) == SQLITE_ROW) pages.push_back(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    // With at least three pages the middle one is neither first nor last: of 3 pages, index 1 is
    // taken. The keys at both ends of the table then stay reachable.
    ASSERT_GE(pages.size(), 3u);
    page = pages[pages.size() / 2];
  }
  {
    // Opening with in and out together keeps the existing content; out alone would empty the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // The fixed seed writes the same garbage on every run.
    std::mt19937 rng(5);
    std::string garbage(4096, '\0');
    for (char& ch : garbage) ch = static_cast<char>(rng());
    // SQLite counts pages from 1, so page 3 starts at byte 8192. This relies on the store using
    // pages of 4096 bytes.
    f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }

  LogCapture log;
  auto opened = engine::SqlitePrefs::TryOpen(file);
  ASSERT_NE(opened.prefs, nullptr) << opened.message;
  auto& prefs = *opened.prefs;
  EXPECT_TRUE(log.Contains("failed the integrity check"));
  EXPECT_TRUE(log.Contains("could not be read and start from their defaults"));
  ASSERT_TRUE(fs::exists(prefs.MovedAside()));
  // One damaged branch may cost some keys but not most: more than 1500 and fewer than 3000 must be
  // carried over.
  EXPECT_GT(prefs.Salvaged(), kKeys / 2);
  EXPECT_LT(prefs.Salvaged(), kKeys);
  int readable = 0;
  for (int i = 0; i < kKeys; ++i) {
    // A missing key compares unequal to any value, so only keys with their exact old content
    // count. A key salvaged with a wrong value would make the sum differ from Salvaged().
    bool has = i % 2 ? prefs.GetString(key(i)) == "text " + std::to_string(i) + std::string(60, '.')
                     : prefs.GetInt(key(i)) == i;
    readable += has;
  }
  EXPECT_EQ(readable, prefs.Salvaged());
  EXPECT_EQ(prefs.GetInt(key(0)), 0);
  EXPECT_EQ(prefs.GetString(key(kKeys - 1)), "text 2999" + std::string(60, '.'));
  // The salvaged store is closed first, so the second opening checks what was really left in the
  // file.
  opened.prefs.reset();
  LogCapture again;
  ASSERT_NE(engine::SqlitePrefs::Open(file), nullptr);
  EXPECT_FALSE(again.Contains("integrity")) << "the fresh store is sound";
}

TEST(SqlitePrefs, NumberOfAnotherTypeIsReportedWithWhatItHolds) {
  TempDir dir;
  fs::path file = dir / "prefs.db";
  // 5000000000 fits SQLite's 64-bit integer but lies beyond 2147483647, so ReadInt has to refuse
  // it and not cut it down.
  ASSERT_EQ(Exec(file, std::string(kOurTable) +
                           "INSERT INTO prefs VALUES('text', 'abc'), ('real', 2.5), ('blob', x'0102'), ('null', NULL),"
                           "('wide', 5000000000), ('fine', -7); PRAGMA user_version=1;"),
            "");
  auto prefs = engine::SqlitePrefs::Open(file);
  ASSERT_NE(prefs, nullptr);
  struct Case {
    const char* key;
    const char* holds;
  } cases[] = {{"text", "the text \"abc\""}, {"real", "the real number 2.5"}, {"blob", "a blob of 2 bytes"},
               {"null", "NULL"}, {"wide", "the integer 5000000000, beyond 32 bits"}};
  for (const auto& c : cases) {
    engine::IntRead r = prefs->ReadInt(c.key);
    EXPECT_FALSE(r.value.has_value()) << c.key;
    EXPECT_EQ(r.wrongType, c.holds) << c.key;
  }
  // An empty wrongType does not mean that a value was found: a good number and a missing key both
  // give it, and only value tells them apart.
  EXPECT_EQ(prefs->ReadInt("fine").value, -7);
  EXPECT_EQ(prefs->ReadInt("fine").wrongType, "");
  EXPECT_EQ(prefs->ReadInt("missing").wrongType, "");
}

}  // namespace
