// The splash: shown once the screen is known; when its animation has played and
// the tables are ready it builds the main managers, opens the main flow and leaves.
#pragma once

#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"

class SplashWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "SplashWnd"; }
  std::string WndName() const override { return "SplashWnd"; }
  uint8_t CanShowAdsBanner() const override { return 0; }
  void OnShow() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  // Builds the main managers, opens the main flow and schedules the automatic window.
  static void Leave();

  bool CanClose = false;

 private:
  bool leaving_ = false;
};

class SplashLogic final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;
  std::unique_ptr<SplashWnd> Wnd;
};
