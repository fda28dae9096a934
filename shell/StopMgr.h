// Idle dimming: after four minutes without a touch the screen dims and the stop
// window opens; a touch brings the screen back.
#pragma once

#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"
#include "platform/engine/GameObject.h"

class StopWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "StopWnd"; }
  uint8_t CanShowAdsBanner() const override { return 6; }
  void OnOpen() override;
  void OnShow() override;
  void ChangeLge() override;
  bool OnClose() override;
  bool OnBackKey() override;
  // It asks the idle player back, so the dimming never covers it.
  bool StaysBright() const override { return true; }

  float OpenStopTime = 0;  // frame time at opening, seconds
};

class StopMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;
  std::unique_ptr<StopWnd> Wnd;
};

// A per-frame behaviour on "main".
class AutoBrightness final : public engine::Behaviour {
 public:
  void Update() override;

  static constexpr float MaxTime = 240;
  float Current = 0;
  bool isAuto = false;
};
