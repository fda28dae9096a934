#include "games/watersort/Guide.h"

#include <array>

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
  static constexpr std::array<MsgID, kSteps> kMsgs = {MsgID::WaterGuide1, MsgID::WaterGuide2, MsgID::WaterGuide3,
                                                      MsgID::WaterGuide4, MsgID::WaterGuide5, MsgID::WaterGuide6,
                                                      MsgID::WaterGuide7, MsgID::WaterGuide8};
  MsgID id = kMsgs[static_cast<size_t>(Step)];
  ++Step;
  Msg::Send(id);
}

}  // namespace WaterSort
