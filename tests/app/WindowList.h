// The windows a player can open, each with a way to open it: its message, or where only a
// flow of play reaches it, the window made directly. Shared by the tests that walk them all.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/bus/Msg.h"
#include "framework/ui/UIBase.h"
#include "games/blockmerge/Launch2048.h"
#include "games/blockmerge/LaunchWindows.h"
#include "games/blockpuzzle/ElsParams.h"
#include "games/blockpuzzle/ElsWindows.h"
#include "games/dice/model/GlobalData.h"
#include "games/watersort/GameOverWnd.h"
#include "progression/themes/ThemeMgr.h"

struct Opener {
  const char* window;
  std::function<void()> open;
  // What the back key does on it: close it (the default, for a window with a close button),
  // or open another window on top (the main window asks to quit, a game screen pauses).
  const char* backOpens = nullptr;
  // It leaves by itself when its animation ends, whatever the player presses.
  bool leavesByItself = false;
};

// Windows opened by their messages, or (where only a flow reaches them) made directly.
inline std::vector<Opener> Openers(std::vector<std::unique_ptr<UIBase>>& made) {
  auto direct = [&made](auto wnd, auto open) {
    return [&made, wnd, open] {
      made.push_back(wnd());
      open(*made.back());
    };
  };
  return {
      {"MainWnd", [] { Msg::Send(MsgID::OpenMain); }, "ExitWnd"},
      {"ExitWnd", [] { Msg::Send(MsgID::OpenExitWnd); }},
      {"StopWnd", [] { Msg::Send(MsgID::OpenStopWnd); }},
      {"SettingWnd", [] { Msg::Send(MsgID::OpenSettingWnd); }},
      {"LanguageWnd", [] { Msg::Send(MsgID::OpenLanguageWnd); }},
      {"GoodWnd", [] { Msg::Send(MsgID::OpenGoodWnd, 1); }},
      {"ShareFriendWnd", [] { Msg::Send(MsgID::OpenShareFriend); }},
      {"ShopWnd", [] { Msg::Send(MsgID::OpenShop); }},
      {"FreeCoinsWnd", [] { Msg::Send(MsgID::OpenFreeCoins); }},
      {"ShowCoinWnd", [] { Msg::Send(MsgID::OpenShowCoin, CallbackBool([](bool) {}), "100"); }, nullptr, true},
      {"SignWnd", [] { Msg::Send(MsgID::OpenSignWnd); }},
      {"ThemeWnd", [] { Msg::Send(MsgID::OpenTheme, 0); }},
      {"SelectThemeWnd", direct([] { return std::make_unique<WaterSort::SelectThemeWnd>(); },
                                [](UIBase& w) {
                                  static_cast<WaterSort::SelectThemeWnd&>(w).OpenWith(3, 1500, WaterSort::ThemeKind::Bottle, {});
                                })},
      {"WaterPauseWnd", [] { Msg::Send(MsgID::OpenPauseWnd, 0); }},
      {"PauseWnd", [] { Msg::Send(MsgID::OpenPauseWnd, 1); }},
      {"PauseWnd", [] { Msg::Send(MsgID::OpenPauseWnd, 2); }},
      {"PauseWnd", [] { Msg::Send(MsgID::OpenPauseWnd, 6); }},
      {"GameWnd", [] { Msg::Send(MsgID::OpenWaterSort); }, "WaterPauseWnd"},
      {"GameOverWnd", direct([] { return std::make_unique<WaterSort::GameOverWnd>(); }, [](UIBase& w) { w.Open(); })},
      {"WaterRewardWnd", direct([] { return std::make_unique<WaterSort::WaterRewardWnd>(); },
                                [](UIBase& w) { static_cast<WaterSort::WaterRewardWnd&>(w).OpenWith(15, 15); })},
      // Block Merge: the board (the back key pauses it) and its windows, made directly where only
      // a game reaches them, with their endings kept off the bus.
      {"LaunchWnd",
       [] {
         Msg::Send(MsgID::StartLaunch2048);
         // A game in progress shows "tap to start" over the board first.
         if (auto* g = LaunchDrop2048::Launch2048::inst; g && g->TapWnd) g->TapWnd->Close();
       },
       "PauseWnd"},
      {"LaunchBeginWnd", direct([] { return std::make_unique<LaunchDrop2048::LaunchBeginWnd>(); }, [](UIBase& w) { w.Open(); })},
      {"Taptostart", direct([] { return std::make_unique<LaunchDrop2048::LaunchTapWnd>(); }, [](UIBase& w) { w.Open(); })},
      {"LaunchContinueWnd", direct([] { return std::make_unique<LaunchDrop2048::LaunchContinueWnd>(); },
                                   [](UIBase& w) {
                                     auto& c = static_cast<LaunchDrop2048::LaunchContinueWnd&>(w);
                                     c.Done = [](bool) {};
                                     c.OpenWith(1, 30);
                                   })},
      {"LaunchGreatWnd", direct([] { return std::make_unique<LaunchDrop2048::LaunchGreatWnd>(); },
                                [](UIBase& w) { static_cast<LaunchDrop2048::LaunchGreatWnd&>(w).OpenWith(BigData(20, false)); })},
      {"LaunchDoubleNumWnd", direct([] { return std::make_unique<LaunchDrop2048::LaunchDoubleWnd>(); },
                                    [](UIBase& w) { static_cast<LaunchDrop2048::LaunchDoubleWnd&>(w).OpenWith(2, 0); })},
      {"ElsBestWnd", direct([] { return std::make_unique<LaunchDrop2048::LaunchBestWnd>(); },
                            [](UIBase& w) { static_cast<LaunchDrop2048::LaunchBestWnd&>(w).OpenWith({}, BigData(1234567), 1); }),
       nullptr, true},
      {"DropOverWnd", direct([] { return std::make_unique<LaunchDrop2048::LaunchOverWnd>(); },
                             [](UIBase& w) {
                               auto& o = static_cast<LaunchDrop2048::LaunchOverWnd&>(w);
                               o.Done = [](int32_t, int32_t) {};
                               o.OpenWith(BigData(123456), BigData(987654), BigData(5000),
                                          {{BigData(1024), 3}, {BigData(512), 5}, {BigData(16), 2}});
                             })},
      {"LogWnd", direct([] { return std::make_unique<LaunchDrop2048::LaunchLogWnd>(); },
                        [](UIBase& w) {
                          static_cast<LaunchDrop2048::LaunchLogWnd&>(w).OpenWith(
                              {{BigData(4), 120}, {BigData(64), 31}, {BigData(2048), 2}, {BigData(22, false), 1}},
                              BigData(51200), BigData(1234567));
                        })},
      {"NoMoveWnd", direct([] { return std::make_unique<LaunchDrop2048::LaunchNoMoveWnd>(); },
                           [](UIBase& w) { static_cast<LaunchDrop2048::LaunchNoMoveWnd&>(w).OpenWith("游戏结束", {}, 1); }),
       nullptr, true},
      // Block Puzzle: its game window, and the windows the end of a game opens.
      {"1010AddOneWnd", [] { Msg::Send(MsgID::Start1010AddOne); }, "PauseWnd"},
      {"NoMoveWnd", direct([] { return std::make_unique<Els::NoMoveWnd>(); },
                           [](UIBase& w) {
                             static_cast<Els::NoMoveWnd&>(w).SetValue("没有方块可以移动！", {}, 1);
                             w.Open();
                           }), nullptr, true},
      {"ProtectionWnd", direct([] { return std::make_unique<Els::ProtectionWnd>(); },
                               [](UIBase& w) {
                                 static_cast<Els::ProtectionWnd&>(w).SetValue(1280);
                                 w.Open();
                               })},
      {"101ContinueWnd", direct([] { return std::make_unique<Els::ElsContinueWnd>(); }, [](UIBase& w) { w.Open(); })},
      {"ElsBestWnd", direct([] { return std::make_unique<Els::ElsBestWnd>(); },
                            [](UIBase& w) {
                              static_cast<Els::ElsBestWnd&>(w).SetValue(24500, {});
                              w.Open();
                            }), nullptr, true},
      {"ElsOverWnd", direct([] { return std::make_unique<Els::ElsOverWnd>(); },
                            [](UIBase& w) {
                              static_cast<Els::ElsOverWnd&>(w).SetScore(12800, 24500, 20000);
                              w.Open();
                            })},
      {"ElsLogWnd", direct([] {
                             static Els::SuduLog log;
                             log.day = 1280;
                             log.week = 2450;
                             log.month = 12800;
                             log._year = 24500;
                             return std::make_unique<Els::ElsSuduLogWnd>(log);
                           },
                           [](UIBase& w) { w.Open(); })},
      // Tasks, achievements and more games.
      {"TaskWnd", [] { Msg::Send(MsgID::OpenTaskWnd, 1); }},
      {"ChengjiuWnd", [] { Msg::Send(MsgID::OpenChengjiu); }},
      {"MoreGameWnd2", [] { Msg::Send(MsgID::MoreGameOpen, CallbackBool([](bool) {})); }},
      // Dice Master: its game window, and the windows around a game.
      // One game plays at a time: the others are left first, so that only this one pauses.
      {"DiceMain",
       [] {
         Msg::Send(MsgID::CloseWater);
         Msg::Send(MsgID::Close1010);
         Msg::Send(MsgID::OpenDiceWnd);
       },
       "PauseWnd"},
      {"GameStart", [] { Msg::Send(MsgID::DiceStartEffectWnd); }, nullptr, true},
      {"NullStep", [] { Msg::Send(MsgID::OpenDiceNullStep, std::string_view("无法继续操作"), 2, Callback([] {})); }},
      {"Continue", [] { Msg::Send(MsgID::OpenContinue, 3, 0, Callback([] {})); }},
      {"DiceResultWnd", [] {
         // Below the best, so that the new best does not open over it.
         Dice::GlobalData::SetScore(24500);
         Dice::GlobalData::SetScore(12800);
         Msg::Send(MsgID::OpenDiceResultWnd, 0, 0, Callback([] {}));
       }},
      {"HightScoreWnd", [] { Msg::Send(MsgID::OpenDiceHighScoreWnd); }},
      {"DiceGameTools", [] { Msg::Send(MsgID::OpenDiceTool); }},
      {"ShuffleShop", [] { Msg::Send(MsgID::OpenShuffleShop); }},
      {"ReplayWnd", [] { Msg::Send(MsgID::OpenReplayWnd); }},
  };
}

