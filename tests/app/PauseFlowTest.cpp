/*
 * Drives the pause windows inside a booted application: a message opens a window, a tap on the
 * centre of a button answers it, and a spy counts the messages that follow. Tests that need a
 * running game add a fake one after the boot, and each wait gives the windows time to open or
 * close.
 */
#include <gtest/gtest.h>

#include "framework/app/GameCoreBase.h"
#include "platform/toolkit/Button.h"
#include "shell/PauseMgr.h"
#include "tests/app/AppWorld.h"
#include "tests/support/BusSpy.h"

namespace {

// A game controller standing in for Block Puzzle (tag 1).
class FakeGame final : public GameCoreBase {
 public:
  // The game is made outside the manager list, so it has to call InitMgr itself.
  FakeGame() { InitMgr(); }
  int32_t Tag() const override { return 1; }
};

class PauseFlow : public ::testing::Test {
 protected:
  PauseFlow() { EXPECT_TRUE(app.Boot()); }
  void Click(const std::string& path) {
    toolkit::Object* o = UIRoot::inst->UIRoot_->Find(path);
    ASSERT_NE(o, nullptr) << path;
    auto r = o->GlobalRect();
    app.Tap({r.x + r.w / 2, r.y + r.h / 2});
  }
  AppWorld app;
};

TEST_F(PauseFlow, RestartAsksForAnInterstitialThenRestartsWithoutResuming) {
  FakeGame game;
  BusSpy spy;
  game.Start(nullptr);
  Msg::Send(MsgID::Pause);
  app.Seconds(0.6);
  ASSERT_TRUE(spy.Saw("OpenPauseWnd 1"));
  Click("PauseWnd/_RestartBtn");
  app.Seconds(1.0);
  EXPECT_EQ(spy.Count(MsgID::ShowInterstitial), 1);
  EXPECT_TRUE(spy.Saw("Restart1010 0"));
  // Play is what a resume sends, as the close button test below expects, so none may go out here.
  EXPECT_EQ(spy.Count(MsgID::Play), 0);
}

TEST_F(PauseFlow, LeavingThroughTheCloseButtonResumesTheGame) {
  FakeGame game;
  BusSpy spy;
  game.Start(nullptr);
  Msg::Send(MsgID::Pause);
  app.Seconds(0.6);
  Click("PauseWnd/_BtmPanel/_CloseBtn");
  app.Seconds(1.0);
  EXPECT_EQ(spy.Count(MsgID::Play), 1);
  EXPECT_EQ(game.Status(), GameCoreStatus::PLAYER);
}

TEST_F(PauseFlow, TheShareTipAlternatesBetweenOpenings) {
  std::vector<std::string> texts;
  // Three openings are needed: the second text must differ from the first and the third must equal
  // it, which a text that is new each time would fail.
  for (int i = 0; i < 3; ++i) {
    Msg::Send(MsgID::OpenPauseWnd, 2);
    app.Seconds(0.6);
    auto* share = UIRoot::inst->UIRoot_->Get<toolkit::Button>("PauseWnd/_ShareBtn");
    ASSERT_NE(share, nullptr);
    texts.emplace_back(share->Title());
    Click("PauseWnd/_ContinueBtn");
    app.Seconds(1.0);
  }
  EXPECT_NE(texts[0], texts[1]);
  EXPECT_EQ(texts[0], texts[2]);
}

TEST_F(PauseFlow, TheWaterPauseWindowHasNoRestartButItsThemeButtonOpensTheShop) {
  BusSpy spy;
  Msg::Send(MsgID::OpenPauseWnd, 0);
  app.Seconds(0.6);
  EXPECT_EQ(UIRoot::inst->UIRoot_->Find("WaterPauseWnd/_RestartBtn"), nullptr);
  Click("WaterPauseWnd/_ThemeBtn");
  EXPECT_TRUE(spy.Saw("OpenShop 1"));
  EXPECT_EQ(spy.Count(MsgID::RefashPhb), 1);
}

}  // namespace
