// The whole application in a test with Block Merge on screen: the ad layer stood in for, and
// helpers to lay out a board, shoot by tapping, click window children and let the board settle.
#pragma once

#include <string>
#include <vector>

#include "framework/bus/Msg.h"
#include "framework/ui/UIRoot.h"
#include "games/blockmerge/Launch2048.h"
#include "games/blockmerge/Launch2048Wnd.h"
#include "games/blockmerge/LaunchGuide.h"
#include "games/blockmerge/model/Launch2048Ctrl.h"
#include "games/blockmerge/model/Launch2048Params.h"
#include "platform/toolkit/Component.h"
#include "shell/MainLogic.h"
#include "tests/app/AppWorld.h"
#include "tests/app/TestAds.h"
#include "tests/games/blockmerge/BoardRows.h"

struct MergeWorld : AppWorld {
  using Rows = BoardRows::Rows;

  explicit MergeWorld(const std::filesystem::path& prefsFile = {}, std::function<void()> configure = {},
                      toolkit::IRasterizer* rasterizer = nullptr)
      : AppWorld(prefsFile, std::move(configure), TestAds::Install, rasterizer) {}

  LaunchDrop2048::Launch2048& Game() { return *LaunchDrop2048::Launch2048::inst; }
  LaunchDrop2048::Launch2048Ctrl& Ctrl() { return *Game().Ctrl; }
  LaunchDrop2048::Launch2048Params& Params() { return *Game().Params; }
  LaunchDrop2048::Launch2048Wnd& Wnd() { return *Game().Wnd; }

  // Boots, leaves the guide out and enters Block Merge from its panel of the main window (the
  // first start's water game is left first), so nothing else stands under the board.
  bool Enter() {
    if (!Boot()) return false;
    Game().Guide->OnGuide = false;
    Msg::Send(MsgID::CloseWater);
    Seconds(0.6);
    auto* main = dynamic_cast<MainWnd*>(UIRoot::inst->TopWindow());
    if (main) {
      main->EnterGame(3);
    } else {
      Msg::Send(MsgID::StartLaunch2048);
    }
    Seconds(0.6);
    return Game().Wnd && Game().Wnd->Exist();
  }
  int32_t Coins() { return Msg::GetCoins(); }
  void SetCoins(int32_t n) {
    int32_t have = Coins();
    if (n > have) Msg::InComeCoins(n - have);
    if (n < have) Msg::Send(MsgID::UseCoin, have - n);
  }
  // Lays a board out in the model and in the window, and gives the shooter a block.
  void Lay(const Rows& rows, int64_t shooter) {
    BoardRows::Lay(Ctrl(), rows);
    Ctrl().CtrlBox = LaunchDrop2048::LaunchBox(BigData(shooter));
    Msg::Send(MsgID::StartLaunch2048);  // the window rebuilds its views from the model
    Seconds(0.3);
    CloseTap();
  }
  Rows Board() { return BoardRows::Read(Ctrl()); }
  // Runs until the board takes a shot again (at most `limit` seconds).
  bool Settle(double limit = 6) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      world->Frames(1);
      if (!Game().Busy()) return true;
    }
    return false;
  }
  void Shoot(int32_t column) {
    Tap(Wnd().ColumnTaps()[static_cast<size_t>(column)]);
    Settle();
  }
  toolkit::Component* Window(const char* name) {
    auto* layer = UIRoot::inst ? UIRoot::inst->UIRoot_ : nullptr;
    auto* o = layer ? layer->Get<toolkit::Component>(name) : nullptr;
    return o && !o->IsDisposed() && o->Visible() ? o : nullptr;
  }
  toolkit::Object* Find(const char* window, const char* path) {
    auto* w = Window(window);
    return w ? w->Find(path) : nullptr;
  }
  // A click on a window's child; false when it is not there.
  bool Click(const char* window, const char* path, double settle = 0.5) {
    auto* o = Find(window, path);
    if (!o) return false;
    stage->Click(o);
    Seconds(settle);
    return true;
  }
  std::string Text(const char* window, const char* path) {
    auto* o = Find(window, path);
    return o ? std::string(o->Text()) : std::string("<none>");
  }
  void CloseTap() {
    if (Window("Taptostart")) {
      Click("Taptostart", "_Blank", 0.6);
    }
  }
};
