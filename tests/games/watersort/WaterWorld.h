// The whole application in a test on the project's resources, with the ad layer stood in
// for and helpers to play the board.
#pragma once

#include <cmath>
#include <memory>

#include "app/AppManagers.h"
#include "framework/bus/Msg.h"
#include "framework/ui/UIRoot.h"
#include "games/watersort/GameEventListen.h"
#include "games/watersort/GameWnd.h"
#include "games/watersort/Guide.h"
#include "games/watersort/Playfield.h"
#include "games/watersort/model/GameParams.h"
#include "games/watersort/model/WaterSortCtrl.h"
#include "platform/devices/AnalyticsService.h"
#include "platform/devices/Environment.h"
#include "platform/devices/NativeChannel.h"
#include "platform/devices/PlayGames.h"
#include "platform/devices/Settings.h"
#include "platform/toolkit/NullRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "tests/support/BusSpy.h"
#include "tests/support/TestWorld.h"
#include "games/watersort/model/Solver.h"

// Stands in for the ad layer: a video is ready or not, is watched or not, and every
// interstitial is counted and answered at once.
class FakeAds final : public MessagerBase, public IMgr {
 public:
  static inline bool ready = true;
  static inline bool watch = true;
  static inline int interstitials = 0;
  static inline int videos = 0;
  static void Clear() {
    ready = true;
    watch = true;
    interstitials = 0;
    videos = 0;
  }
  void InitMgr() override {
    Bind(MsgID::HasVideo, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(ready); });
    Bind(MsgID::ShowVideo, [](IMsg* m) -> IMsgRst* {
      ++videos;
      if (auto* cb = dynamic_cast<MsgCallBackBool*>(m); cb && cb->Cb) cb->Cb(ready && watch);
      return nullptr;
    });
    Bind(MsgID::ShowInterstitial, [](IMsg* m) -> IMsgRst* {
      ++interstitials;
      if (auto* cb = dynamic_cast<MsgCallBackBool*>(m); cb && cb->Cb) cb->Cb(true);
      return nullptr;
    });
  }
};

struct WaterWorld {
  // `prefsFile` keeps the store on disk for a second start; `configure` runs before the start.
  explicit WaterWorld(const std::filesystem::path& prefsFile = {}, std::function<void()> configure = {},
                      toolkit::IRasterizer* rasterizer = nullptr) {
    devices::Environment::Reset();
    devices::Settings::Get().LoadText("{}");
    devices::NativeChannel::Get().Clear();
    devices::PlayGames::Get().Reset();
    devices::AnalyticsService::Get().Reset();
    devices::Environment::Get().dataDir = data.Path();
    if (configure) configure();
    stage = std::make_unique<toolkit::Stage>(rasterizer ? rasterizer : &raster);
    TestWorldOptions o;
    o.prefsFile = prefsFile;
    o.composition = MakeAppComposition();
    FakeAds::Clear();
    o.composition.mainManagers[4] = {"AdsCtrl", [] { return std::make_unique<FakeAds>(); }};
    o.clockMs = 1797940800000LL;  // 2026-12-22 12:00 UTC
    world = std::make_unique<TestWorld>(std::move(o));
    world->Player().Clock().SetUtcOffsetMinutes(0);
    world->Player().SetFrameListener(stage.get());
  }
  ~WaterWorld() {
    world->Player().NotifyQuit();
    world->Player().SetFrameListener(nullptr);
    world->Player().GetScene().Clear();
    world.reset();
    stage.reset();
    toolkit::Package::RemoveAll();
    devices::Environment::Reset();
  }
  void Seconds(double s) { world->Player().RunFor(s * 1000.0); }
  bool Boot() {
    for (int i = 0; i < 600; ++i) {
      world->Frames(1);
      if (world->Main().Root->MgrCtrl_->MainCreated()) {
        Seconds(0.3);
        return true;
      }
    }
    return false;
  }
  void Tap(engine::Vector2 p) {
    world->Player().FingerDown(p);
    world->Frames(1);
    world->Player().FingerUp(p);
    world->Frames(1);
  }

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

  TempDir data;
  toolkit::NullRasterizer raster;
  std::unique_ptr<toolkit::Stage> stage;
  std::unique_ptr<TestWorld> world;
};
