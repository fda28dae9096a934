#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/engine/SqlitePrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(SqlitePrefs, IntsAndTextsPersistWithTheirTypes) {
  TempDir dir;
  {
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
  EXPECT_EQ(prefs->GetString("empty"), "");
  // A key holds one type: read as the other it is missing.
  EXPECT_FALSE(prefs->GetString("coin").has_value());
  EXPECT_FALSE(prefs->GetInt("theme").has_value());
  EXPECT_FALSE(prefs->GetInt("nothing").has_value());
  prefs->DeleteKey("theme");
  EXPECT_FALSE(prefs->GetString("theme").has_value());
}

TEST(SqlitePrefs, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::string content;
  } cases[] = {
      {"text", "this is not a database at all, just some text that happens to be here\n"},
      {"truncated header", std::string("SQLite format 3\0\x10\x00", 18)},
  };
  for (const auto& c : cases) {
    TempDir dir;
    auto file = dir.Write("prefs.db", c.content);
    LogCapture log;
    auto prefs = engine::SqlitePrefs::Open(file);
    ASSERT_NE(prefs, nullptr) << c.what;
    EXPECT_TRUE(log.Contains("moved to")) << c.what;
    EXPECT_FALSE(prefs->MovedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(prefs->MovedAside()));
    prefs->Begin();
    prefs->SetInt("x", 1);
    EXPECT_TRUE(prefs->Commit());
    EXPECT_EQ(prefs->GetInt("x"), 1);
  }
}

TEST(SqlitePrefs, StoreOfANewerSchemaIsNotOverwritten) {
  TempDir dir;
  auto file = dir / "prefs.db";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE other(x); PRAGMA user_version=99;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  auto prefs = engine::SqlitePrefs::Open(file);
  ASSERT_NE(prefs, nullptr);
  EXPECT_FALSE(prefs->MovedAside().empty());
}

}  // namespace
