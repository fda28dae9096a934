// Faults that only the real program shows: how it starts on a store it must not use, a second
// copy on the same folder, quit signals, bad command lines, missing level content.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "tests/e2e/Program.h"
#include "tests/e2e/Session.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The program as a child process, its log in a file.
Session Child(std::vector<std::string> args, const fs::path& log, std::vector<std::string> env = {}) {
  return Session(Session::Options{std::move(args), log, std::move(env)});
}

struct Finished {
  int code;
  std::string log;
};

Finished RunToEnd(const std::vector<std::string>& args, const fs::path& log, const std::vector<std::string>& env = {}) {
  Session c = Child(args, log, env);
  int code = c.Wait();
  return {code, ReadFile(log)};
}

std::optional<int64_t> StoredInt(const fs::path& db, const std::string& key) {
  sqlite3* h = nullptr;
  std::optional<int64_t> out;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key=?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
  }
  sqlite3_close(h);
  return out;
}

int AsideFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

// A good store held by another program, or written by a newer version: the program says so,
// stops, and the file is exactly as it was (before, both were moved aside and play went back to
// level 1).
TEST(Hardening, StoreThatMustNotBeUsedStopsTheProgramAndIsLeftAsItIs) {
  struct Case {
    const char* what;
    int userVersion;
    bool holdLock;
    const char* said;
  } cases[] = {
      {"newer version", 7, false, "written by a newer version of the game"},
      {"locked by another program", 1, true, "is locked by another program"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::path data = dir / "data", db = data / "prefs.db";
    fs::create_directories(data);
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    std::string sql = "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                      "INSERT INTO prefs VALUES('WaterSort._CurLv', 240), ('VqCoin', 5000); PRAGMA user_version=" +
                      std::to_string(c.userVersion) + ";";
    ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Read first: closing any handle of the file drops this process's POSIX locks on it.
    const std::string before = ReadFile(db);
    if (c.holdLock) {
      ASSERT_EQ(sqlite3_exec(h, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs;", nullptr, nullptr, nullptr),
                SQLITE_OK);
    } else {
      sqlite3_close(h);
      h = nullptr;
    }
    auto start = std::chrono::steady_clock::now();
    Finished r = RunToEnd({"--headless", "--frames", "30", "--data-dir", data.string()}, dir / "log.txt");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.code, 2) << c.what << "\n" << r.log;
    EXPECT_NE(r.log.find(c.said), std::string::npos) << r.log;
    EXPECT_TRUE(ReadFile(db) == before) << c.what;
    EXPECT_EQ(AsideFiles(data), 0) << c.what;
    if (c.holdLock) {
      EXPECT_GE(seconds, 2.5) << "a lock is tried again for a few seconds first";
      sqlite3_close(h);
    }
  }
}

// Before, both copies wrote and the last one to flush won.
TEST(Hardening, SecondCopyOnTheSameDataFolderStopsWithoutWriting) {
  TempDir dir;
  fs::path data = dir / "data";
  Session first = Child({"--headless", "--seed", "7", "--data-dir", data.string(), "--script", "-"}, dir / "first.txt");
  ASSERT_EQ(first.Ask("wait 2000"), "ok wait 2000");
  ASSERT_EQ(first.Ask("send InCome 11"), "ok 1");
  ASSERT_EQ(first.Ask("wait 1100"), "ok wait 1100");  // flushed: 111 coins on disk
  const std::string db = ReadFile(data / "prefs.db"), wal = ReadFile(data / "prefs.db-wal");
  Finished second = RunToEnd({"--headless", "--frames", "120", "--data-dir", data.string()}, dir / "second.txt");
  EXPECT_EQ(second.code, 2) << second.log;
  EXPECT_NE(second.log.find("the game is already running with the data folder " + data.string()), std::string::npos)
      << second.log;
  EXPECT_TRUE(ReadFile(data / "prefs.db") == db);
  EXPECT_TRUE(ReadFile(data / "prefs.db-wal") == wal);
  EXPECT_EQ(first.Ask("send GetCoin"), "ok 111");
  first.Tell("quit");
  EXPECT_EQ(first.Wait(), 0);
  // Once the first copy has ended, the folder is free again.
  Finished third = RunToEnd({"--headless", "--frames", "5", "--data-dir", data.string()}, dir / "third.txt");
  EXPECT_EQ(third.code, 0) << third.log;
}

// A quit signal ends the program with exit code 0 and the last changes on disk, whether it
// waits for its next command or runs frames (before, the signal killed it and the coins of
// the last second were lost).
TEST(Hardening, QuitSignalsFlushTheStoreAndExitCleanly) {
  struct Case {
    int sig;
    bool duringWait;
  } cases[] = {{SIGTERM, false}, {SIGINT, true}, {SIGHUP, true}};
  for (const auto& c : cases) {
    TempDir dir;
    fs::path data = dir / "data";
    Session game = Child({"--headless", "--seed", "7", "--data-dir", data.string(), "--script", "-"}, dir / "log.txt");
    ASSERT_EQ(game.Ask("wait 2000"), "ok wait 2000");
    ASSERT_EQ(game.Ask("send InCome 50"), "ok 1");
    if (c.duringWait) game.Tell("wait 3600000");  // an hour of frames: far longer than the test
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.Signal(c.sig);
    EXPECT_EQ(game.Wait(20), 0) << "signal " << c.sig << "\n" << ReadFile(dir / "log.txt");
    EXPECT_EQ(StoredInt(data / "prefs.db", "VqCoin"), 150) << "signal " << c.sig;
  }
}

TEST(Hardening, BadCommandLinesAreRefusedWithAClearError) {
  TempDir dir;
  fs::create_directories(dir / "scripts");
  const std::string home = "HOME=" + (dir / "home").string();
  const std::string xdg = "XDG_DATA_HOME=" + (dir / "xdg").string();
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--headless", "--frames", "99999999999999999999"}, "--frames"},
      {{"--headless", "--frames", "-1"}, "--frames"},
      {{"--headless", "--frames", "lots"}, "--frames"},
      {{"--headless", "--frames", "1", "--data-dir", ""}, "an empty name is not allowed"},
      {{"--headless", "--frames", "1", "--resources", ""}, "an empty name is not allowed"},
      {{"--headless", "--script", (dir / "scripts").string(), "--data-dir", (dir / "d").string()}, "is a folder"},
      {{"--headless", "--script", (dir / "none.txt").string(), "--data-dir", (dir / "d").string()}, "cannot read the script"},
  };
  for (const auto& c : cases) {
    Finished r = RunToEnd(c.args, dir / "log.txt", {home, xdg});
    std::string line;
    for (const auto& a : c.args) line += " '" + a + "'";
    EXPECT_NE(r.code, 0) << line;
    EXPECT_NE(r.log.find(c.said), std::string::npos) << line << "\n" << r.log;
  }
  // None of them wrote a data folder of its own, neither the default one nor --data-dir.
  EXPECT_FALSE(fs::exists(dir / "home"));
  EXPECT_FALSE(fs::exists(dir / "xdg"));
  EXPECT_FALSE(fs::exists(dir / "d"));
}

// Resources without the level table, or without the colour table: before, every start logged
// some 9000 lines and ran the level counter up to 6001 in memory.
TEST(Hardening, WaterGameWithoutPlayableLevelsLogsOnceAndStaysOnTheMainWindow) {
  const fs::path resources = TestWorld::ProjectResources();
  for (const char* missing : {"levels/lvdata.txt", "Color.txt"}) {
    TempDir dir;
    fs::path res = dir / "res";
    fs::create_directories(res / "cfg" / "levels");
    for (const auto& e : fs::directory_iterator(resources)) {
      if (e.path().filename() != "cfg") fs::create_symlink(e.path(), res / e.path().filename());
    }
    for (const auto& e : fs::recursive_directory_iterator(resources / "cfg")) {
      fs::path rel = fs::relative(e.path(), resources / "cfg");
      if (e.is_directory() || rel == missing) continue;
      fs::create_directories((res / "cfg" / rel).parent_path());
      fs::create_symlink(e.path(), res / "cfg" / rel);
    }
    fs::path data = dir / "data";
    Session game = Child({"--headless", "--seed", "7", "--data-dir", data.string(), "--resources", res.string(), "--script", "-"},
               dir / "log.txt");
    ASSERT_EQ(game.Ask("wait 3000"), "ok wait 3000") << missing;  // the first start opens the water game itself
    ASSERT_EQ(game.Ask("send OpenWaterSort"), "ok none");
    game.Ask("wait 500");
    std::string dump = game.Ask("dump");
    game.Tell("quit");
    EXPECT_EQ(game.Wait(), 0);
    ASSERT_EQ(dump.rfind("ok {", 0), 0u) << dump;
    auto doc = nlohmann::json::parse(dump.substr(3));
    EXPECT_EQ(doc["water"]["level"], 1) << missing;
    EXPECT_EQ(doc["water"]["bottles"].size(), 0u);
    for (const auto& g : doc["games"]) EXPECT_NE(g["status"], 1) << "no game is being played";
    ASSERT_EQ(doc["windows"].size(), 1u) << doc["windows"].dump();
    EXPECT_EQ(doc["windows"][0]["name"], "MainWnd");
    std::string log = ReadFile(dir / "log.txt");
    EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 40) << log.substr(0, 2000);
    EXPECT_NE(log.find("the water game has no playable level"), std::string::npos) << missing;
  }
}

}  // namespace
