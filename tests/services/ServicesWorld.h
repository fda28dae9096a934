// A fresh world with the device stand-ins reset and the bridge attached to "main".
#pragma once

#include "platform/devices/AnalyticsService.h"
#include "platform/devices/Environment.h"
#include "platform/devices/NativeChannel.h"
#include "platform/devices/PlayGames.h"
#include "platform/devices/Settings.h"
#include "services/analytics/AnalyseMgr.h"
#include "services/bridge/SDKUtils.h"
#include "tests/support/TestWorld.h"

// Puts the process-wide device objects back to a known state so that one test can't influence the
// next. The data folder is assigned after the environment reset, because the reset would otherwise
// discard it.
inline void ResetDevices(const std::filesystem::path& dataDir) {
  devices::Environment::Reset();
  devices::Environment::Get().dataDir = dataDir;
  devices::Settings::Get().LoadText("{}");
  devices::NativeChannel::Get().Clear();
  devices::PlayGames::Get().Reset();
  devices::AnalyticsService::Get().Reset();
}

struct ServicesWorld {
  explicit ServicesWorld(std::function<void()> configure = {}) {
    ResetDevices(dir.Path());
    // Runs between the reset and the building of the world. Earlier, its settings would be wiped;
    // later, components could already have read the defaults.
    if (configure) configure();
    TestWorldOptions o;
    o.composition.behaviours.push_back([](engine::GameObject& main) { main.AddComponent<SDKUtils>(); });
    o.composition.behaviours.push_back([](engine::GameObject& main) { main.AddComponent<AnalyseUtils>(); });
    o.composition.behaviours.push_back([](engine::GameObject& main) { main.AddComponent<LogCollect>(); });
    o.composition.firstManagers[2] = {"AnalyseMgr", [] { return std::make_unique<AnalyseMgr>(); }};
    world = std::make_unique<TestWorld>(std::move(o));
  }
  ~ServicesWorld() {
    // The world goes first, so its components are torn down while the devices still have their
    // test state. The temporary folder is a member and is removed after this body ends.
    world.reset();
    ResetDevices({});
  }
  TempDir dir;
  std::unique_ptr<TestWorld> world;
};
