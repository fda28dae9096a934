#include "framework/tables/LoadTableMgr.h"

#include "framework/bus/MsgResults.h"

void LoadTableMgr::InitMgr() {
  // Tables load lazily on first use, so they are ready as soon as the loader exists.
  LoadCfgOver = true;
  Bind(MsgID::GetTableStatus, [this](IMsg*) -> IMsgRst* { return MsgRstBool::Get(LoadCfgOver); });
}
