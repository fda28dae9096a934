// The first-batch manager that answers whether the tables are ready.
#pragma once

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

class LoadTableMgr final : public MessagerBase, public IMgr {
 public:
  // Sets LoadCfgOver and binds MsgID::GetTableStatus (a bool result).
  void InitMgr() override;

  bool LoadCfgOver = false;
};
