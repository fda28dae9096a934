// The whole application in a test: the real manager list over the project's
// resources, a UI stage on a measuring rasteriser, the device stand-ins reset,
// and a store that can be kept on disk so a test can start the program again.
#pragma once

#include <memory>

#include "app/AppManagers.h"
#include "framework/bus/Msg.h"
#include "framework/ui/UIRoot.h"
#include "platform/devices/AnalyticsService.h"
#include "platform/devices/Environment.h"
#include "platform/devices/NativeChannel.h"
#include "platform/devices/PlayGames.h"
#include "platform/devices/Settings.h"
#include "platform/toolkit/NullRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "tests/support/TestWorld.h"

struct AppWorld {
  // `prefsFile` keeps the store on disk for a second start; `configure` runs before the start;
  // `adjust` may replace managers of the list; `rasterizer` draws instead of the measuring one.
  explicit AppWorld(const std::filesystem::path& prefsFile = {}, std::function<void()> configure = {},
                    std::function<void(AppComposition&)> adjust = {}, toolkit::IRasterizer* rasterizer = nullptr) {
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
    if (adjust) adjust(o.composition);
    o.clockMs = 1797940800000LL;  // 2026-12-22 12:00 UTC
    world = std::make_unique<TestWorld>(std::move(o));
    world->Player().Clock().SetUtcOffsetMinutes(0);
    world->Player().SetFrameListener(stage.get());
  }
  ~AppWorld() {
    world->Player().NotifyQuit();
    world->Player().SetFrameListener(nullptr);
    world->Player().GetScene().Clear();
    world.reset();
    stage.reset();
    toolkit::Package::RemoveAll();
    devices::Environment::Reset();
  }
  void Seconds(double s) { world->Player().RunFor(s * 1000.0); }
  // Runs until the splash has handed over to the main flow (at most 10 s of frame time).
  bool Boot() {
    for (int i = 0; i < 600; ++i) {
      world->Frames(1);
      if (world->Main().Root->MgrCtrl_->MainCreated()) {
        Seconds(0.3);  // the automatic window is scheduled 0.1 s later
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

  TempDir data;
  toolkit::NullRasterizer raster;
  std::unique_ptr<toolkit::Stage> stage;
  std::unique_ptr<TestWorld> world;
};
