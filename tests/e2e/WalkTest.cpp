// A new player's walk through the real program, in four languages: the first ten water
// levels, the idle window, then every button of the main window and every game panel, each
// left again by the back key or the pause window's home button. After every step something
// must be on screen that leads on: never an empty screen, never a window without a way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/PlayWater.h"
#include "tests/e2e/Session.h"
#include "tests/support/TestWorld.h"

namespace {

std::string Top(const nlohmann::json& d) { return d["topWindow"].is_string() ? d["topWindow"].get<std::string>() : ""; }

bool AdOnScreen(const nlohmann::json& d) { return d["ads"]["onScreen"].get<bool>(); }

// Waits for a full-screen ad to end by itself (house ads count down and close).
nlohmann::json AfterAds(Session& s) {
  nlohmann::json d = s.Dump();
  for (int i = 0; i < 40 && AdOnScreen(d); ++i) {
    s.Ask("wait 500");
    d = s.Dump();
  }
  return d;
}

class Walk : public ::testing::TestWithParam<const char*> {};

TEST_P(Walk, EveryScreenOfANewPlayerLeadsOnAndBack) {
  TempDir dir;
  Session s(dir / "data", {"--lang", GetParam()});
  ASSERT_TRUE(s.Ok());
  s.Ask("wait 4000");

  // The first start goes into the water game; ten levels with their level-complete windows.
  for (int lv = 1; lv <= 10; ++lv) {
    auto d = AfterAds(s);
    ASSERT_EQ(Top(d), "GameWnd") << "level " << lv;
    ASSERT_EQ(d["water"]["level"], lv);
    ASSERT_TRUE(PlayLevel(s)) << "level " << lv;
    s.Ask("wait 1500");
    d = AfterAds(s);
    ASSERT_EQ(Top(d), "GameOverWnd") << "level " << lv;
    EXPECT_EQ(s.Ask("click GameOverWnd/_NoThinkBtn"), "ok click GameOverWnd/_NoThinkBtn");
    s.Ask("wait 800");
  }

  // Four idle minutes: the stop window; the back key brings the game back.
  auto d = AfterAds(s);
  s.Ask("wait 241000");
  d = s.Dump();
  ASSERT_EQ(Top(d), "StopWnd");
  s.Ask("key back");
  s.Ask("wait 600");
  d = AfterAds(s);
  EXPECT_EQ(Top(d), "GameWnd");

  // The back key pauses the game; home leads to the main window.
  s.Ask("key back");
  s.Ask("wait 600");
  d = s.Dump();
  ASSERT_EQ(Top(d), "WaterPauseWnd");
  s.Ask("click WaterPauseWnd/_HomeBtn");
  s.Ask("wait 1000");
  d = AfterAds(s);
  ASSERT_EQ(Top(d), "MainWnd");

  // Every button of the main window either opens a window that the back key closes, or
  // leaves the player on the main window.
  for (const char* button : {"taskBtn", "shopBtn", "_ChengjiuBtn", "_EmailBtn", "settingBtn", "_LookAdsBtn"}) {
    SCOPED_TRACE(button);
    s.Ask(std::string("click MainWnd/") + button);
    s.Ask("wait 800");
    d = AfterAds(s);
    ASSERT_FALSE(Top(d).empty());
    for (int i = 0; i < 3 && Top(d) != "MainWnd"; ++i) {
      s.Ask("key back");
      s.Ask("wait 800");
      d = AfterAds(s);
    }
    ASSERT_EQ(Top(d), "MainWnd") << "no way back";
  }

  // Every panel: a game that can be entered opens, pauses with the back key and goes home;
  // one that cannot leaves the main window as it was. The fifth opens the sister app's page.
  const int panelY[] = {410, 578, 746, 914, 1082};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("panel " + std::to_string(i));
    s.Ask("tap 360 " + std::to_string(panelY[i]));
    s.Ask("wait 1500");
    d = AfterAds(s);
    ASSERT_FALSE(Top(d).empty()) << "an empty screen";
    for (int k = 0; k < 4 && Top(d) != "MainWnd"; ++k) {
      std::string top = Top(d);
      if (top.size() >= 8 && top.compare(top.size() - 8, 8, "PauseWnd") == 0) {
        s.Ask("click " + top + "/_HomeBtn");
      } else {
        s.Ask("key back");
      }
      s.Ask("wait 1200");
      d = AfterAds(s);
      ASSERT_FALSE(Top(d).empty()) << "an empty screen after leaving " << top;
    }
    ASSERT_EQ(Top(d), "MainWnd") << "no way back to the main window";
  }

  // The back key on the main window asks before quitting; pressed again, it stays.
  s.Ask("key back");
  s.Ask("wait 800");
  EXPECT_EQ(Top(s.Dump()), "ExitWnd");
  s.Ask("key back");
  s.Ask("wait 800");
  EXPECT_EQ(Top(AfterAds(s)), "MainWnd");
  EXPECT_EQ(s.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, Walk, ::testing::Values("English", "Arabic", "ChineseSimplified", "Japanese"));

}  // namespace
