// The main window with the four game panels and the sister-app panel, game entry,
// the task marker, the more-games button, and the exit confirmation.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"

namespace toolkit {
class Button;
class Controller;
class List;
class ProgressBar;
class TextField;
}  // namespace toolkit

class MainWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "MainWnd"; }
  uint8_t CanShowAdsBanner() const override { return 4; }
  void OnOpen() override;
  void OnShow() override;
  void ChangeLge() override { OnShow(); }
  bool OnUpdate(int32_t tick) override;
  // The back key on the main window asks whether to quit.
  bool OnBackKey() override;

  // The more-games button: visible while promoted apps wait to be installed.
  void ChangeMoreGame(bool isRefash);
  // Shows the task marker (and the count when there is one).
  void SetTaskRed(int32_t v);
  // Enters game i (0 water sort, 1 dice, 2 block puzzle, 3 block merge).
  void EnterGame(int32_t i);
  // Greys out and locks the panels of games that cannot be entered, labelled "coming soon".
  void ShowAvailability();
  // The daily-gift button: shown while today's gift is still to claim.
  void ShowSignGift();

  // Promoted apps the more-games service lists as usable, minus those installed; set by the more-games layer.
  static inline std::function<int32_t()> MoreGameCount;

  toolkit::Button* MoreGameBtn = nullptr;
  toolkit::Button* TaskBtn = nullptr;
  toolkit::Controller* Redstatus = nullptr;
  toolkit::Button* LookAdsBtn = nullptr;
  toolkit::TextField* RewardLabel = nullptr;
  toolkit::Controller* RewardModel = nullptr;
  toolkit::Button* ShopBtn = nullptr;
  toolkit::List* List = nullptr;
  std::array<toolkit::TextField*, 4> TitleLabs{};
  std::array<toolkit::TextField*, 4> ScoreLabs{};
  std::array<toolkit::Controller*, 4> Ctrls{};
  std::array<toolkit::Controller*, 4> LastClicks{};
  std::array<toolkit::Controller*, 4> redStatus{};
  int32_t LastClick = 0;
  toolkit::ProgressBar* ExpBar = nullptr;
  toolkit::TextField* ExpLv = nullptr;
  bool IsFristShowMoreGame = true;
};

class ExitWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ExitWnd"; }
  uint8_t CanShowAdsBanner() const override { return 6; }
  void OnOpen() override;
  void ChangeLge() override;
  bool OnClose() override;

 private:
  bool quitting_ = false;
};

class MainLogic final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;
  std::unique_ptr<MainWnd> Wnd;
  std::unique_ptr<ExitWnd> ExitWnd_;
};
