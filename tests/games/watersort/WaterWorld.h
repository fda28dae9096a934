// The whole application in a test on the project's resources, with the ad layer stood in
// for and helpers to play the board.
#pragma once

#include <cmath>
#include <memory>

#include "framework/bus/Msg.h"
#include "framework/ui/UIRoot.h"
#include "games/watersort/GameEventListen.h"
#include "games/watersort/GameWnd.h"
#include "games/watersort/Guide.h"
#include "games/watersort/Playfield.h"
#include "games/watersort/model/GameParams.h"
#include "games/watersort/model/WaterSortCtrl.h"
#include "tests/app/AppWorld.h"
#include "tests/app/TestAds.h"
#include "tests/support/BusSpy.h"
#include "games/watersort/model/Solver.h"

struct WaterWorld : AppWorld {
  explicit WaterWorld(const std::filesystem::path& prefsFile = {}, std::function<void()> configure = {},
                      toolkit::IRasterizer* rasterizer = nullptr)
      : AppWorld(prefsFile, std::move(configure), TestAds::Install, rasterizer) {}

  WaterSort::GameEventListen& Game() { return *WaterSort::GameEventListen::inst; }
  WaterSort::DefinePanel* Panel() {
    auto* w = Game().GameWnd_.get();
    return w && w->Exist() ? w->DefinePanel_.get() : nullptr;
  }
  // Bottle i's touch point in design coordinates.
  engine::Vector2 TouchOf(int i) {
    auto* p = Panel();
    return p->Root->LocalToGlobal(p->Defines[static_cast<size_t>(i)]->TouchXY());
  }
  void TapBottle(int i) { Tap(TouchOf(i)); }
  // Selects `from` and pours into `to`, then lets the pour run to its end.
  void Pour(int from, int to, double settle = 2.0) {
    TapBottle(from);
    Seconds(0.25);
    TapBottle(to);
    Seconds(settle);
  }
  // Runs frames until no bottle is busy (at most `limit` seconds).
  void Settle(double limit = 5) {
    for (int i = 0; i < static_cast<int>(limit * 60) && Panel() && Panel()->HavePoureding(); ++i) world->Frames(1);
  }
  // Plays the current level to its end with the solver's pours; false when it cannot.
  bool Solve() {
    auto slots = Game().Ctrl->Group->GetSlots();
    auto result = WaterSort::Solver::Solve(slots);
    if (!result.Solved()) return false;
    for (const auto& step : result.pours) {
      TapBottle(step.from);
      TapBottle(step.to);
      Settle();
    }
    return Game().IsWin();
  }
  // Leaves the guide and plays level `lv` from its start.
  void StartLevel(int32_t lv) {
    if (Game().Guide_) Game().Guide_->OnGuide = false;
    WaterSort::GameParams::CurLv = lv;
    Msg::Send(MsgID::WaterRestart);
    Seconds(0.1);
  }
  // Lays a board of the given bottles out on the playfield.
  void LoadBoard(const std::vector<WaterSort::SlotColors>& bottles, int32_t column) {
    auto& g = *Game().Ctrl->Group;
    g.ClearBottles();
    for (const auto& s : bottles) {
      auto* b = WaterSort::Bottle::Get();
      b->Waters = s;
      g.Bottles.push_back(b);
    }
    g.Column = column;
    g.CfgCount = static_cast<int32_t>(bottles.size());
    Game().Ctrl->Reset();
    Panel()->Reset();
    WaterSort::GameParams::Reset();
    Panel()->Sync2UI(g);
  }
};
