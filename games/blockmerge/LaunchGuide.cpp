/*
 * Sends the guide's six messages in table order, one per Update; the seventh call sends nothing
 * and turns OnGuide off.
 */
#include "games/blockmerge/LaunchGuide.h"

#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"

namespace Launch {

Guide::Guide() {
  OnGuide = PlayerPrefsMgr::GetInt(Key, 0) == 0;
  PlayerPrefsMgr::SetInt(Key, 1);
}

void Guide::Update() {
  if (!OnGuide) return;
  if (Step >= kSteps) {
    OnGuide = false;
    ++Step;
    return;
  }
  MsgID id = kMsgs[static_cast<size_t>(Step)];
  ++Step;
  Msg::Send(id);
}

}  // namespace Launch
