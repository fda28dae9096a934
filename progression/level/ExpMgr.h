// The player level, fed by experience points from the games.
#pragma once

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

class ExpMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;

  int32_t CurLv = 1;
  int32_t CurExp = 0;

 private:
  void Add(int32_t points);
};
