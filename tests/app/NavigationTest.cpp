// Ways back: the back key on every window, and main-window panels of games that cannot be
// entered, which must never leave the player in front of an empty screen.
#include <gtest/gtest.h>

#include "framework/app/GameCoreBase.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/TextField.h"
#include "shell/MainLogic.h"
#include "tests/app/AppWorld.h"
#include "tests/app/WindowList.h"
#include "tests/support/LogCapture.h"

namespace {

bool IsOpen(const std::string& name) {
  for (IUI* ui : UIRoot::inst->Data) {
    if (ui->Wnd() && !ui->Wnd()->IsDisposed() && ui->Wnd()->Name() == name) return true;
  }
  return false;
}

class Navigation : public ::testing::Test {
 protected:
  Navigation() { EXPECT_TRUE(app.Boot()); }
  void Back() {
    app.world->Player().PressBack();
    app.world->Frames(1);
  }
  void CloseAll() {
    auto open = UIRoot::inst->Data;
    for (IUI* ui : open) {
      if (auto* w = dynamic_cast<UIBase*>(ui)) w->Close();
    }
    app.Seconds(0.8);
  }
  AppWorld app;
};

TEST_F(Navigation, TheBackKeyClosesEveryWindowOrOpensItsWayOut) {
  std::vector<std::unique_ptr<UIBase>> made;
  for (const auto& opener : Openers(made)) {
    SCOPED_TRACE(opener.window);
    CloseAll();
    opener.open();
    app.Seconds(0.8);
    UIBase* top = UIRoot::inst->TopWindow();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->WndName(), opener.window);
    Back();
    app.Seconds(0.8);
    if (opener.leavesByItself) {
      app.Seconds(3);
      EXPECT_FALSE(top->Exist()) << "still open after its animation";
    } else if (opener.backOpens) {
      UIBase* now = UIRoot::inst->TopWindow();
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(now->WndName(), opener.backOpens);
      // ... and the back key closes that one in turn.
      Back();
      app.Seconds(0.8);
      EXPECT_FALSE(IsOpen(opener.backOpens));
    } else {
      app.Seconds(2);  // a window may leave with an animation (the chest's coins fly first)
      EXPECT_FALSE(top->Exist()) << "still open after the back key";
    }
  }
}

TEST_F(Navigation, TheBackKeyIsTakenOnceWhileAWindowIsClosing) {
  Msg::Send(MsgID::OpenSettingWnd);
  app.Seconds(0.6);
  Msg::Send(MsgID::OpenLanguageWnd);
  app.Seconds(0.6);
  Back();
  Back();  // pressed again before the first close has finished
  app.Seconds(0.8);
  EXPECT_FALSE(IsOpen("LanguageWnd"));
  EXPECT_TRUE(IsOpen("SettingWnd"));
}

// Without a water game (its controller missing) the first start cannot go into it: the main
// window opens instead, its panel is locked and labelled "coming soon", and a tap stays there.
TEST(NavigationWithoutAGame, APanelWhoseGameIsMissingIsLockedAndATapStaysOnTheMainWindow) {
  AppWorld app({}, {}, [](AppComposition& c) {
    for (auto& row : c.mainManagers) {
      if (row.name == "GameEventListen") row.make = nullptr;
    }
  });
  LogCapture log;
  ASSERT_TRUE(app.Boot());
  ASSERT_EQ(GameCoreBase::Find(0), nullptr);
  ASSERT_TRUE(IsOpen("MainWnd"));
  auto* list = UIRoot::inst->UIRoot_->Find("MainWnd/list");
  ASSERT_NE(list, nullptr);
  auto* panel = static_cast<toolkit::List*>(list)->GetChildAt(0);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Grayed());
  EXPECT_FALSE(panel->Touchable());
  auto* label = static_cast<toolkit::Component*>(panel)->Get<toolkit::TextField>("_ScoreLab");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "Coming soon");

  auto r = panel->GlobalRect();
  app.Tap({r.x + r.w / 2, r.y + r.h / 2});
  app.Seconds(0.5);
  UIBase* top = UIRoot::inst->TopWindow();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->WndName(), "MainWnd");
  EXPECT_EQ(PlayerPrefsMgr::GetInt("BigPanel0", 0), 0) << "the tap must not count as an entry";

  // Asked directly (a stale tap, another caller), the entry refuses with one log line.
  static_cast<MainWnd*>(top)->EnterGame(0);
  EXPECT_EQ(log.CountContaining("the water panel opens nothing"), 1);
  EXPECT_TRUE(top->Wnd()->Visible());
}

}  // namespace
