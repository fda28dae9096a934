// The window that opens by itself after start: nothing on the first start, then
// the rating prompt or the share window.
#pragma once

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

class AutoMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;
  // The number of launches before this one.
  static inline int32_t LogIn = 0;
};
