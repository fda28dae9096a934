// The app shell through the real program and its driver: starts, the automatic
// window, game entry, settings and the sign-in cycle across days.
#include <gtest/gtest.h>

#include "tests/e2e/Program.h"
#include "tests/support/TestWorld.h"

namespace {

// Keeps the dump's order, in which a window opened over another comes later. Tests compare whole
// lists, so an extra window or a changed order fails too.
std::vector<std::string> WindowNames(const nlohmann::json& dump) {
  std::vector<std::string> names;
  for (const auto& w : dump["windows"]) names.push_back(w["name"]);
  return names;
}

// What a start shows depends on how many came before it in the same data folder, so the three runs
// share one and their order matters.
TEST(ShellFlow, FirstStartSkipsTheMainWindowAndTheSecondOffersTheRating) {
  TempDir dir;
  auto first = RunScript(dir / "data", "wait 4000\ndump\nquit\n");
  ASSERT_EQ(first.code, 0);
  auto d1 = first.Dump();
  EXPECT_EQ(d1["store"]["FirstLogin"], 1);
  EXPECT_EQ(d1["store"]["AutoFirst"], 1);
  EXPECT_TRUE(WindowNames(d1).empty() || WindowNames(d1)[0] != "MainWnd");

  auto second = RunScript(dir / "data", "wait 4000\ndump\nquit\n");
  auto d2 = second.Dump();
  EXPECT_EQ(WindowNames(d2), (std::vector<std::string>{"MainWnd", "GoodWnd"}));
  auto third = RunScript(dir / "data", "wait 4000\ndump\nquit\n");
  EXPECT_EQ(WindowNames(third.Dump()), (std::vector<std::string>{"MainWnd", "ShareFriendWnd"}));
}

TEST(ShellFlow, EnteringAGameHidesTheMainWindowAndRemembersThePanel) {
  TempDir dir;
  // Uses up the first start, which opens the water game; the next one begins on the main window
  // with the rating over it.
  RunScript(dir / "data", "wait 3000\nquit\n");
  // Panel 0 (Water Sort) is the first item of the list.
  auto run = RunScript(dir / "data", "wait 4000\nclick GoodWnd/_BtmPanel/_CloseBtn\nwait 600\ntap 360 410\nwait 600\ndump\nquit\n");
  auto d = run.Dump();
  ASSERT_FALSE(d.is_null());
  EXPECT_EQ(d["store"]["LastClick"], 0);
  EXPECT_EQ(d["store"]["BigPanel0"], 1);
  ASSERT_EQ(d["windows"].size(), 2u);
  EXPECT_EQ(d["windows"][0]["name"], "MainWnd");
  // The main window stays in the list under the game and is only hidden, hence two entries.
  EXPECT_EQ(d["windows"][0]["visible"], false);
  EXPECT_EQ(d["windows"][1]["name"], "GameWnd");
}

// The back key (Esc in the window) closes the window on top, pauses a game that is playing,
// and on the main window asks whether to quit.
TEST(ShellFlow, TheBackKeyClosesWindowsPausesTheGameAndAsksBeforeQuitting) {
  TempDir dir;
  // A first start goes straight into the game, so the first back pauses it and the second closes
  // the pause window.
  auto first = RunScript(dir / "data", "wait 3000\nkey back\nwait 600\ndump\nkey back\nwait 600\ndump\nquit\n");
  auto paused = first.Dump(0);
  ASSERT_FALSE(paused.is_null());
  EXPECT_EQ(WindowNames(paused), (std::vector<std::string>{"GameWnd", "WaterPauseWnd"}));
  EXPECT_EQ(WindowNames(first.Dump(1)), (std::vector<std::string>{"GameWnd"}));
  EXPECT_EQ(first.Dump(1)["games"][0]["status"], 1) << "closing the pause window resumes";

  // The first back here closes the rating that a second start offers. The next closes the language
  // window and leaves the settings (dump 0). Two more close the settings and then, on the bare
  // main window, bring up the quit question (dump 1).
  auto second = RunScript(dir / "data",
                          "wait 4000\nkey back\nwait 600\nclick MainWnd/settingBtn\nwait 600\nclick SettingWnd/_LanguageBtn\n"
                          "wait 600\nkey back\nwait 600\ndump\nkey back\nwait 600\nkey back\nwait 600\ndump\nquit\n");
  EXPECT_EQ(WindowNames(second.Dump(0)), (std::vector<std::string>{"MainWnd", "SettingWnd"}));
  EXPECT_EQ(WindowNames(second.Dump(1)), (std::vector<std::string>{"MainWnd", "ExitWnd"}));
}

TEST(ShellFlow, SettingsSwitchesAndLanguageAreKept) {
  TempDir dir;
  RunScript(dir / "data", "wait 3000\nquit\n");
  auto run = RunScript(dir / "data",
                       "wait 4000\nclick GoodWnd/_BtmPanel/_CloseBtn\nwait 600\nclick MainWnd/settingBtn\nwait 600\n"
                       "click SettingWnd/_SoundBtn\nclick SettingWnd/_VibBtn\nclick SettingWnd/_LanguageBtn\nwait 600\n"
                       "tap 500 290\nwait 300\ndump\nquit\n");
  auto d = run.Dump();
  ASSERT_FALSE(d.is_null());
  EXPECT_EQ(d["store"]["_SoundValue"], 0);
  EXPECT_EQ(d["store"]["OpenVibrator"], 0);
  EXPECT_EQ(d["store"]["lge"], "ChineseSimplified");
  // A fresh process can know the language only from the data folder, so this shows that the choice
  // was stored.
  auto again = RunScript(dir / "data", "wait 4000\ndump\nquit\n");
  EXPECT_EQ(again.Dump()["store"]["lge"], "ChineseSimplified");
}

TEST(ShellFlow, SignInWalksTheCycleOnConsecutiveDaysAndRestartsAfterAGap) {
  TempDir dir;
  // This start claims nothing, so the first claim, a day later, is still day index 0.
  RunScript(dir / "data", "wait 3000\nquit\n", "--date 2026-03-01");
  // One script serves every day although the offer differs between starts: it tries to close both
  // windows, and a click on the one that is not open does not stop the script.
  const std::string claim =
      "wait 4000\nclick GoodWnd/_BtmPanel/_CloseBtn\nclick ShareFriendWnd/_BtmPanel/_CloseBtn\nwait 600\n"
      "click MainWnd/_LookAdsBtn\nwait 800\nclick SignWnd/_ClaimBtn\nwait 3000\ndump\nquit\n";
  struct {
    const char* date;
    // The running total, not the day's reward: a new store holds 100, so the claims add 80, 100, 0
    // and, after the restart, 80 again.
    int coins;
    // Counts from 0. No run has the date 03-05, so 03-06 falls back to 0 instead of reaching 3.
    int dayIndex;
  } days[] = {{"2026-03-02", 180, 0}, {"2026-03-03", 280, 1}, {"2026-03-04", 280, 2}, {"2026-03-06", 360, 0}};
  for (const auto& day : days) {
    auto run = RunScript(dir / "data", claim, std::string("--date ") + day.date);
    auto d = run.Dump();
    ASSERT_FALSE(d.is_null()) << day.date;
    EXPECT_EQ(d["coins"], day.coins) << day.date;
    EXPECT_EQ(d["store"]["_DayIndex"], day.dayIndex) << day.date;
    // Day 3 of the cycle gives a free extra bottle of the water game instead of coins.
    if (day.dayIndex == 2) {
      EXPECT_EQ(d["store"]["WaterSort.AddKey"], 4);
    }
  }
}

}  // namespace
