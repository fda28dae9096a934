/*
 * Describes the whole application as data: lists of behaviours, a start hook and two ordered
 * batches of named manager factories. Building the composition creates no manager and attaches no
 * behaviour; it only stores callables, and the objects come into being when the holder of the
 * composition invokes them. The start hook and one factory also fill static function slots in UI
 * and shell classes, so those classes can reach ad, device and game code through a callback.
 */
#include "app/AppManagers.h"

#include "framework/bridge/SDKUtils.h"
#include "framework/effects/BeizerMgr.h"
#include "framework/effects/ShaderUtils.h"
#include "framework/ui/UIPkgMgr.h"
#include "games/blockmerge/Launch2048.h"
#include "games/blockpuzzle/Els1010.h"
#include "games/dice/DiceFlow.h"
#include "games/dice/DiceMgr.h"
#include "games/watersort/GameEventListen.h"
#include "progression/coins/ShopMgr.h"
#include "progression/level/ExpMgr.h"
#include "progression/level/GoodMgr.h"
#include "progression/level/ShareMgr.h"
#include "progression/themes/ThemeMgr.h"
#include "progression/tasks/ChengjiuMgr.h"
#include "progression/tasks/TaskMgr.h"
#include "framework/ui/UIRoot.h"
#include "platform/devices/ads/AdNetworks.h"
#include "services/ads/AdsCtrl.h"
#include "services/ads/VqUtilsAds.h"
#include "services/analytics/AnalyseMgr.h"
#include "services/leaderboard/PhbMrg.h"
#include "services/moregame/MoreGameMgr.h"
#include "services/bridge/SDKUtils.h"
#include "services/bridge/UserSDK.h"
#include "shell/AutoMgr.h"
#include "shell/MainLogic.h"
#include "shell/PauseMgr.h"
#include "shell/SettingMgr.h"
#include "shell/SoundMgr.h"
#include "shell/SplashLogic.h"
#include "shell/StopMgr.h"
#include "shell/VibratorMgr.h"

namespace {
// Wraps the default constructor of T in a factory that captures nothing, so each call builds a new
// object and hands its ownership to the caller. A manager that needs constructor arguments or
// extra wiring gets a lambda of its own in the table, as AdsCtrl does with its 30.
template <typename T>
MgrCtrl::Factory Make() {
  return [] { return std::make_unique<T>(); };
}
}  // namespace

// A row without a factory is a manager whose feature is not built yet; its slot stays empty.
AppComposition MakeAppComposition() {
  AppComposition c;
  c.entryBehaviours = {[](engine::GameObject& main) { main.AddComponent<AutoBrightness>(); }};
  // The empty first entry keeps the scheduler's position, so the entries after it stay at indices
  // 1 to 6.
  c.behaviours = {
      nullptr,  // the deferred-task scheduler
      [](engine::GameObject& main) { main.AddComponent<SDKUtils>(); },
      [](engine::GameObject& main) { main.AddComponent<AnalyseUtils>(); },
      [](engine::GameObject& main) { main.AddComponent<LogCollect>(); },
      // The ad networks' pump first, so each frame's events land before the ad layer reads them.
      [](engine::GameObject& main) { main.AddComponent<devices::ads::AdServices>(); },
      [](engine::GameObject& main) { main.AddComponent<VqUtilsAds>(); },
  };
  // These slots are static and get filled when onStarted is called, not while the composition is
  // built. The touch hook only raises its flag; lowering it is left to other code.
  c.onStarted = [] {
    UIRoot::OnTouched = [] { VqUtilsAds::isTouch = true; };
    // The instance is looked up on each call instead of being captured, so the answer is -1 for as
    // long as no SDKUtils exists.
    ShaderUtils::OsVersion = [] { return SDKUtils::inst ? SDKUtils::inst->VersionNum : -1; };
    // The dice pause window's restart ends the round first; the shell cannot reach the game.
    DicePauseWnd::EndRound = [] { Dice::DiceFlow::GameOver(true); };
  };
  c.firstManagers = {{
      {"UIRoot", Make<UIRoot>()},
      {"SplashLogic", Make<SplashLogic>()},
      {"AnalyseMgr", Make<AnalyseMgr>()},
  }};
  // Row order is the order of the batch, and the trailing numbers give each row's index, 0 to 31.
  // A row inserted in the middle shifts all those below it, so their numbers must move too.
  c.mainManagers = {{
      {"MoreGameMgr", [] {
         // The count hook is set as this factory runs, just before the manager is constructed. It
         // calls a static function and holds no pointer to the manager.
         MainWnd::MoreGameCount = [] { return VqCommon::MoreGameMgr::NotInstalledCount(); };
         return std::make_unique<VqCommon::MoreGameMgr>();
       }},  // 0
      {"ExpMgr", Make<ExpMgr>()},           // 1
      {"UIPkgMgr", Make<UIPkgMgr>()},   // 2
      {"TaskMgr", Make<TaskMgr>()},         // 3
      {"AdsCtrl", [] { return std::make_unique<AdsCtrl>(30); }},  // 4
      {"PauseMgr", Make<PauseMgr>()},       // 5
      {"ShaderUtils", Make<ShaderUtils>()}, // 6
      {"PhbMrg", Make<PhbMrg>()},           // 7
      {"ShopMgr", Make<ShopMgr>()},         // 8
      {"SoundMgr", Make<SoundMgr>()},       // 9
      {"VibratorMgr", Make<VibratorMgr>()}, // 10
      {"SettingMgr", Make<SettingMgr>()},   // 11
      {"GoodMgr", Make<GoodMgr>()},         // 12
      {"ShareMgr", Make<ShareMgr>()},       // 13
      {"ChengjiuMgr", Make<ChengjiuMgr>()},  // 14
      {"UserSDKMgr", Make<UserSDKMgr>()},   // 15
      {"ThemeMgr", Make<WaterSort::ThemeMgr>()},  // 16
      {"MainLogic", Make<MainLogic>()},     // 17
      {"BeizerMgr", Make<BeizerMgr>()},     // 18
      {"StopMgr", Make<StopMgr>()},         // 19
      {"GameEventListen", Make<WaterSort::GameEventListen>()},  // 20
      {"Launch2048", Make<LaunchDrop2048::Launch2048>()},  // 21
      {"Els1010", Make<Els::Els1010>()},    // 22
      {"AutoMgr", Make<AutoMgr>()},         // 23
      {"DiceMgr", Make<Dice::DiceMgr>()},  // 24
      {"ContinueMgr", Make<Dice::ContinueMgr>()},  // 25
      {"ShuffleShopMgr", Make<Dice::ShuffleShopMgr>()},  // 26
      {"StartMgr", Make<Dice::StartMgr>()},  // 27
      {"ReplayMgr", Make<Dice::ReplayMgr>()},  // 28
      {"MaskMgr", Make<Dice::MaskMgr>()},  // 29
      {"DiceResultMgr", Make<Dice::DiceResultMgr>()},  // 30
      {"GameToolMgr", Make<Dice::GameToolMgr>()},  // 31
  }};
  return c;
}
