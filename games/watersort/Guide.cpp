/*
 * Sends the guide's messages in order, one for an Update call.
 */
#include "games/watersort/Guide.h"

#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/watersort/model/GameParams.h"

namespace WaterSort {

Guide::Guide() {
  OnGuide = PlayerPrefsMgr::GetInt(Key, 0) == 0;
  PlayerPrefsMgr::SetInt(Key, 1);
}

void Guide::Update() {
  if (!OnGuide) return;
  if (Step >= kSteps) {
    OnGuide = false;
    return;
  }
  if (Step == 2 && GameParams::CurLv != 2) return;
  MsgID id = kMsgs[static_cast<size_t>(Step)];
  // Step moves on before the send, so a handler that calls Update again gets the next step.
  ++Step;
  Msg::Send(id);
}

}  // namespace WaterSort
