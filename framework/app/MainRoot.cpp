/*
 * Puts the clock, the store and the composed behaviours on one scene object before making MgrCtrl,
 * so they are already attached when the managers' owner is built.
 */
#include "framework/app/MainRoot.h"

#include "framework/app/TimeMgr.h"
#include "framework/store/PlayerPrefsMgr.h"

void MainRoot::Init(engine::GameObject& gameObject) {
  gameObject.AddComponent<TimeMgr>();
  gameObject.AddComponent<PlayerPrefsMgr>();
  for (auto& attach : composition_.behaviours) {
    if (attach) attach(gameObject);
  }
  MgrCtrl_ = std::make_unique<MgrCtrl>(composition_.firstManagers, composition_.mainManagers);
}
