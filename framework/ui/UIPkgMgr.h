// Loads the two resident UI packages, "WaterSort" and "UtilsPkg"; they stay loaded.
#pragma once

#include "framework/core/IMgr.h"

class UIPkgMgr final : public IMgr {
 public:
  void InitMgr() override;
};
