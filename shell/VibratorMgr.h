// The vibration switch, and vibration requests passed to the device while it is on.
#pragma once

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

class VibratorMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;
  bool OpenVibrator = true;
};
