// Plays the water game through the real program and its automation driver: the first three
// levels of a fresh installation from the board and touch points the dump gives, then a
// restart of the program that must find the progress stored; and undos around the extra
// bottle, which must leave on screen exactly the board the game plays.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/watersort/model/Solver.h"
#include "platform/engine/SqlitePrefs.h"
#include "tests/e2e/PlayWater.h"
#include "tests/e2e/Session.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(WaterPlay, AFreshInstallPlaysLevelsOneToThreeAndARestartFindsTheProgress) {
  TempDir dir;
  auto data = dir / "data";
  {
    Session s(data);
    ASSERT_TRUE(s.Ok());
    s.Ask("wait 4000");  // the splash hands over straight to level 1 on the first launch
    for (int lv = 1; lv <= 3; ++lv) {
      auto d = s.Dump();
      ASSERT_EQ(d["water"]["level"], lv);
      EXPECT_EQ(d["water"]["guide"].get<bool>(), lv <= 2) << lv;
      ASSERT_TRUE(PlayLevel(s)) << "level " << lv;
      s.Ask("wait 1500");
      d = s.Dump();
      EXPECT_EQ(d["store"]["WaterSort._CurLv"], lv + 1);
      EXPECT_EQ(s.Ask("click GameOverWnd/_NoThinkBtn"), "ok click GameOverWnd/_NoThinkBtn");
      s.Ask("wait 800");
    }
    auto d = s.Dump();
    EXPECT_EQ(d["water"]["level"], 4);
    EXPECT_EQ(s.Quit(), 0);
  }
  Session again(data);
  ASSERT_TRUE(again.Ok());
  again.Ask("wait 4000");
  auto d = again.Dump();
  EXPECT_EQ(d["store"]["WaterSort._CurLv"], 4);
  EXPECT_EQ(d["store"]["WaterSort._RewardLv"], 3);
  EXPECT_EQ(d["store"]["WaterSort.BackKey"], 5);
  EXPECT_EQ(d["store"]["WaterSort.AddKey"], 3);
  EXPECT_EQ(d["coins"], 100);
  EXPECT_EQ(d["water"]["level"], 4);
  // The main window opens now; entering the game goes on at level 4 without the guide.
  again.Ask("send OpenWaterSort");
  again.Ask("wait 500");
  d = again.Dump();
  EXPECT_EQ(d["water"]["level"], 4);
  EXPECT_FALSE(d["water"]["guide"].get<bool>());
  EXPECT_EQ(d["store"]["WaterSortGuide"], 1);
  EXPECT_FALSE(d["water"]["touch"].empty());
  EXPECT_EQ(again.Quit(), 0);
}

// A store of a player who has finished the guide and stands at `level`.
void SeedStore(const std::filesystem::path& data, int level) {
  std::filesystem::create_directories(data);
  auto prefs = engine::SqlitePrefs::Open(data / "prefs.db");
  prefs->Begin();
  for (const char* key : {"FirstLogin", "AutoFirst", "WaterSortGuide"}) prefs->SetInt(key, 1);
  prefs->SetInt("WaterSort._CurLv", level);
  prefs->Commit();
}

int LayersOf(const nlohmann::json& bottles, int colour) {
  int n = 0;
  for (const auto& b : bottles) {
    for (const auto& c : b) n += c.get<int>() == colour ? 1 : 0;
  }
  return n;
}

TEST(WaterPlay, UndoingAroundTheExtraBottleShowsTheBoardAndTheLevelStaysWinnable) {
  TempDir dir;
  auto data = dir / "data";
  SeedStore(data, 3);
  Session s(data);
  ASSERT_TRUE(s.Ok());
  s.Ask("wait 4000");
  s.Ask("send OpenWaterSort");
  s.Ask("wait 500");
  auto d = s.Dump()["water"];
  ASSERT_EQ(d["level"], 3);
  // Level 3: 0 = [1, 1, 1, 15], bottles 3 and 4 empty.
  ASSERT_EQ(d["bottles"][0], (nlohmann::json{1, 1, 1, 15}));
  auto step = [&](const std::string& what) {
    d = s.Settle()["water"];
    EXPECT_EQ(d["shown"], d["bottles"]) << "after " << what;
    EXPECT_EQ(LayersOf(d["shown"], 1), 4) << "after " << what;
  };
  s.TapBottle(d, 0);
  s.TapBottle(d, 3);
  step("pour 0 -> 3");
  EXPECT_EQ(s.Ask("click GameWnd/_AddBtn"), "ok click GameWnd/_AddBtn");
  s.Ask("wait 900");
  step("add");
  ASSERT_EQ(d["bottles"].size(), 6u);
  s.Ask("click GameWnd/_BackBtn");
  step("undo");
  ASSERT_EQ(d["bottles"].size(), 6u) << "the extra bottle stays, empty";
  EXPECT_EQ(d["bottles"][5], (nlohmann::json{0, 0, 0, 0}));
  s.TapBottle(d, 0);
  s.TapBottle(d, 5);
  step("pour 0 -> the extra bottle");
  EXPECT_EQ(d["bottles"][5], (nlohmann::json{0, 1, 1, 1}));
  s.Ask("click GameWnd/_BackBtn");
  step("undo");
  EXPECT_EQ(d["bottles"][5], (nlohmann::json{0, 0, 0, 0}));
  EXPECT_EQ(d["bottles"][0], (nlohmann::json{1, 1, 1, 15}));
  // Still one extra bottle per level.
  s.Ask("click GameWnd/_AddBtn");
  s.Ask("wait 900");
  EXPECT_EQ(s.Dump()["water"]["bottles"].size(), 6u);
  ASSERT_TRUE(PlayLevel(s)) << "the level can still be won";
  EXPECT_EQ(s.Quit(), 0);
}

}  // namespace
