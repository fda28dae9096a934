#include "app/AppManagers.h"

#include "framework/ui/UIPkgMgr.h"
#include "framework/ui/UIRoot.h"
#include "services/analytics/AnalyseMgr.h"
#include "services/bridge/SDKUtils.h"
#include "services/bridge/UserSDK.h"

namespace {
template <typename T>
MgrCtrl::Factory Make() {
  return [] { return std::make_unique<T>(); };
}
}  // namespace

// A row without a factory is a manager whose feature is not built yet; its slot stays empty.
AppComposition MakeAppComposition() {
  AppComposition c;
  c.behaviours = {
      nullptr,  // the deferred-task scheduler
      [](engine::GameObject& main) { main.AddComponent<SDKUtils>(); },
      [](engine::GameObject& main) { main.AddComponent<AnalyseUtils>(); },
      [](engine::GameObject& main) { main.AddComponent<LogCollect>(); },
  };
  c.firstManagers = {{
      {"UIRoot", Make<UIRoot>()},
      {"SplashLogic", nullptr},
      {"AnalyseMgr", Make<AnalyseMgr>()},
  }};
  c.mainManagers = {{
      {"MoreGameMgr", nullptr},     // 0
      {"ExpMgr", nullptr},          // 1
      {"UIPkgMgr", Make<UIPkgMgr>()},   // 2
      {"TaskMgr", nullptr},         // 3
      {"AdsCtrl", nullptr},         // 4, MaxInterTime 30
      {"PauseMgr", nullptr},        // 5
      {"ShaderUtils", nullptr},     // 6
      {"PhbMrg", nullptr},          // 7
      {"ShopMgr", nullptr},         // 8
      {"SoundMgr", nullptr},        // 9
      {"VibratorMgr", nullptr},     // 10
      {"SettingMgr", nullptr},      // 11
      {"GoodMgr", nullptr},         // 12
      {"ShareMgr", nullptr},        // 13
      {"ChengjiuMgr", nullptr},     // 14
      {"UserSDKMgr", nullptr},      // 15
      {"ThemeMgr", nullptr},        // 16
      {"MainLogic", nullptr},       // 17
      {"BeizerMgr", nullptr},       // 18
      {"StopMgr", nullptr},         // 19
      {"GameEventListen", nullptr}, // 20
      {"Launch2048", nullptr},      // 21
      {"Els1010", nullptr},         // 22
      {"AutoMgr", nullptr},         // 23
      {"DiceMgr", nullptr},         // 24
      {"ContinueMgr", nullptr},     // 25
      {"ShuffleShopMgr", nullptr},  // 26
      {"StartMgr", nullptr},        // 27
      {"ReplayMgr", nullptr},       // 28
      {"MaskMgr", nullptr},         // 29
      {"DiceResultMgr", nullptr},   // 30
      {"GameToolMgr", nullptr},     // 31
  }};
  return c;
}
