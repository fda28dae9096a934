/*
 * Holds the vibration switch for the bus: loads it from the prefs, stores each change, and passes
 * vibration requests to the device only while it is on.
 */
#include "shell/VibratorMgr.h"

#include "framework/bridge/SDKUtils.h"
#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"

void VibratorMgr::InitMgr() {
  OpenVibrator = PlayerPrefsMgr::GetInt("OpenVibrator", 1) == 1;
  Bind(MsgID::SetVibrator, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt2*>(msg);
    if (OpenVibrator && m && SDKUtils::inst) SDKUtils::inst->SetVibrator(m->Value1, m->Value2);
    return MsgRstInt::One();
  });
  Bind(MsgID::OpenVibrator, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    // A payload that is no MsgInt counts as 0, so it switches vibration off.
    int32_t v = m ? m->Value : 0;
    OpenVibrator = v == 1;
    PlayerPrefsMgr::SetInt("OpenVibrator", v);
    return MsgRstInt::One();
  });
  Bind(MsgID::VibratorStatus, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(OpenVibrator ? 1 : 0); });
}
