// The player level, fed by experience points from the games; the manager also opens the
// daily sign-in window (the sign-in lives with the level, not with the coins).
#pragma once

#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

class SignWnd;

class ExpMgr final : public MessagerBase, public IMgr {
 public:
  ExpMgr();
  ~ExpMgr() override;
  void InitMgr() override;

  std::unique_ptr<SignWnd> SignWnd_;

  int32_t CurLv = 1;
  int32_t CurExp = 0;

 private:
  void Add(int32_t points);
};
