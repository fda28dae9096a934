// What the application puts together at start: the behaviours attached after the
// clock and the store, and the manager lists. The app layer fills it in; the
// framework cannot name the features above it.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "framework/app/MgrCtrl.h"
#include "platform/engine/GameObject.h"

struct AppComposition {
  // Attached by the entry itself before the manager root: the idle-dimming watcher.
  std::vector<std::function<void(engine::GameObject&)>> entryBehaviours;
  // Attached in order after the clock and the store: the deferred-task
  // scheduler, the platform bridge, the analytics component.
  std::vector<std::function<void(engine::GameObject&)>> behaviours;
  // The rest of the first batch: window layer, splash logic, analytics manager.
  std::array<MgrCtrl::Entry, 3> firstManagers;
  // The 32 main managers in creation order.
  std::array<MgrCtrl::Entry, MgrCtrl::kMainCount> mainManagers;
  // Runs once the scene has started and the first managers exist (UI set-up of the toolkit).
  std::function<void()> onStarted;
};
