/*
 * Tests the store's cache, its delayed writes and how it copes with a refusing, damaged or absent
 * backend. Values set through the static PlayerPrefsMgr calls are readable at once and marked
 * dirty; a flush later sends them to the backend in one transaction. CountingBackend keeps
 * everything in maps and counts transactions and writes, which shows when a flush took place and
 * how much it carried. The fixture drives the countdown frame by frame, and the last test goes
 * through a real file over two launches.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/SqlitePrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// A backend that counts what reaches it and can refuse a commit.
class CountingBackend final : public engine::IPrefsBackend {
 public:
  std::optional<int> GetInt(std::string_view key) override {
    auto it = ints.find(std::string(key));
    return it == ints.end() ? std::nullopt : std::optional<int>(it->second);
  }
  engine::IntRead ReadInt(std::string_view key) override {
    // Answers no value together with a description of what was found, which sets a key of the
    // wrong type apart from a missing one, where both parts are empty.
    if (auto it = wrong.find(std::string(key)); it != wrong.end()) return {std::nullopt, it->second};
    return {GetInt(key), {}};
  }
  std::optional<std::string> GetString(std::string_view key) override {
    auto it = texts.find(std::string(key));
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  // Takes effect at once, outside a transaction, and removes texts only.
  void DeleteKey(std::string_view key) override { texts.erase(std::string(key)); }
  // Drops whatever a refused commit left staged, so a retry has to set its values again.
  void Begin() override {
    ++transactions;
    pendingInts.clear();
    pendingTexts.clear();
  }
  void SetInt(std::string_view key, int value) override {
    // Staged only: GetInt does not see the value until Commit copies it over.
    pendingInts[std::string(key)] = value;
    ++writes;
  }
  void SetString(std::string_view key, std::string_view value) override {
    pendingTexts[std::string(key)] = std::string(value);
    ++writes;
  }
  bool Commit() override {
    // Fails once and clears its own flag, so the following commit succeeds.
    if (failNext) {
      failNext = false;
      return false;
    }
    for (auto& [k, v] : pendingInts) ints[k] = v;
    for (auto& [k, v] : pendingTexts) texts[k] = v;
    return true;
  }
  std::map<std::string, int> ints, pendingInts;
  std::map<std::string, std::string> texts, pendingTexts;
  std::map<std::string, std::string> wrong;  // int keys that hold something else
  int transactions = 0;
  int writes = 0;
  bool failNext = false;
};

class Store : public ::testing::Test {
 protected:
  Store() { store = std::make_unique<PlayerPrefsMgr>(&backend); }
  // One frame of 1/60 s through the store's own countdown.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) player.Step(), store->Update();
  }
  engine::HeadlessPlayer player;
  CountingBackend backend;
  // Declared after the backend so that it is destroyed first, while the backend it points to still
  // exists.
  std::unique_ptr<PlayerPrefsMgr> store;
};

TEST_F(Store, MissingKeyReadsTheDefaultAndCachesIt) {
  EXPECT_EQ(PlayerPrefsMgr::GetInt("lv", 5), 5);
  // The first default sticks: 5 was cached by the read above, so 7 is ignored.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("lv", 7), 5);
  EXPECT_EQ(PlayerPrefsMgr::GetString("name"), "");
  backend.texts["name"] = "late";
  EXPECT_EQ(PlayerPrefsMgr::GetString("name"), "");  // cached for the run
  // Remembering a default for a missing key is no change, so nothing waits to be written.
  EXPECT_EQ(store->DirtyCount(), 0u);
}

TEST_F(Store, WritesAreReadBackAtOnceAndReachTheBackendOnceASecond) {
  PlayerPrefsMgr::SetInt("coin", 1);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("coin", 0), 1);
  PlayerPrefsMgr::SetInt("coin", 2);
  PlayerPrefsMgr::SetInt("coin", 3);
  PlayerPrefsMgr::SetString("theme", "{}");
  // Dirty entries are counted by key: three writes to coin and one to theme make two, and only the
  // last coin value is sent.
  EXPECT_EQ(store->DirtyCount(), 2u);
  // 59 frames fall just short of a second; two more pass it with a frame to spare for rounding.
  Frames(59);
  EXPECT_EQ(backend.transactions, 0);
  Frames(2);
  EXPECT_EQ(backend.transactions, 1);
  EXPECT_EQ(backend.writes, 2);
  EXPECT_EQ(backend.ints["coin"], 3);
  EXPECT_EQ(backend.texts["theme"], "{}");
  EXPECT_EQ(store->DirtyCount(), 0u);
}

TEST_F(Store, ImmediateWriteFlushesOnTheNextFrame) {
  Frames(30);
  // The third argument brings the flush forward: half a second of the countdown is left, yet one
  // frame is enough.
  PlayerPrefsMgr::SetInt("lv", 4, true);
  Frames(1);
  EXPECT_EQ(backend.ints["lv"], 4);
}

TEST_F(Store, LosingFocusAndQuittingFlush) {
  PlayerPrefsMgr::SetInt("a", 1);
  // Gaining focus writes nothing; only losing it does.
  store->OnApplicationFocus(true);
  EXPECT_EQ(backend.transactions, 0);
  store->OnApplicationFocus(false);
  EXPECT_EQ(backend.ints["a"], 1);
  PlayerPrefsMgr::SetInt("b", 2);
  store->OnApplicationQuit();
  EXPECT_EQ(backend.ints["b"], 2);
}

TEST_F(Store, FailedFlushKeepsTheValuesForTheNextOne) {
  PlayerPrefsMgr::SetInt("coin", 10);
  backend.failNext = true;
  store->Flush();
  EXPECT_EQ(backend.ints.count("coin"), 0u);
  // The key stays dirty after a refused commit, and that is what lets the next flush send it
  // again.
  EXPECT_EQ(store->DirtyCount(), 1u);
  store->Flush();
  EXPECT_EQ(backend.ints["coin"], 10);
}

TEST_F(Store, DeletedKeyIsNotWrittenBackByAPendingWrite) {
  backend.texts["board"] = "old";
  PlayerPrefsMgr::SetString("board", "new");
  // Has to drop the pending write along with the stored text, or the flush would bring the key
  // back as "new".
  PlayerPrefsMgr::DeleteKey("board");
  store->Flush();
  EXPECT_EQ(backend.texts.count("board"), 0u);
  EXPECT_EQ(PlayerPrefsMgr::GetString("board"), "");
}

TEST_F(Store, NumberOfAnotherTypeIsLoggedOnceAndTheDefaultWrittenBack) {
  backend.wrong["coin"] = "the text \"abc\"";
  backend.wrong["lv"] = "the integer 5000000000, beyond 32 bits";
  LogCapture log;
  EXPECT_EQ(PlayerPrefsMgr::GetInt("coin", 100), 100);
  // The second read comes from the cache, which is why the log holds a single line for coin.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("coin", 100), 100);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("lv", 1), 1);
  EXPECT_EQ(log.CountContaining("\"coin\" holds the text \"abc\""), 1);
  EXPECT_EQ(log.CountContaining("\"lv\" holds the integer 5000000000"), 1);
  // Unlike the default for a missing key, a default that replaces an unusable value is written
  // back, so the next launch finds a proper number.
  store->Flush();
  EXPECT_EQ(backend.ints["coin"], 100);
  EXPECT_EQ(backend.ints["lv"], 1);
}

// Uses no fixture, so no store exists: reads answer the given default and the write is dropped.
TEST(StoreWithoutOwner, CallsAreSafeAndAnswerDefaults) {
  EXPECT_EQ(PlayerPrefsMgr::Current(), nullptr);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("x", 3), 3);
  PlayerPrefsMgr::SetInt("x", 1);
  EXPECT_EQ(PlayerPrefsMgr::GetString("x"), "");
}

// Across launches: values written in one run are read in the next, after an orderly quit.
TEST(StoreOnDisk, ValuesSurviveARestart) {
  TempDir dir;
  {
    TestWorldOptions o;
    o.prefsFile = dir / "prefs.db";
    TestWorld first(std::move(o));
    PlayerPrefsMgr::SetInt("WaterLv", 42);
    PlayerPrefsMgr::SetString("lge", "German");
    first.Frames(10);  // less than a second: only the quit flush saves them
  }
  // The first world is gone by now, so its quit flush has reached the file before the second world
  // opens it.
  TestWorldOptions o;
  o.prefsFile = dir / "prefs.db";
  TestWorld second(std::move(o));
  EXPECT_EQ(PlayerPrefsMgr::GetInt("WaterLv", 1), 42);
  EXPECT_EQ(PlayerPrefsMgr::GetString("lge"), "German");
}

}  // namespace
