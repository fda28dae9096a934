/*
 * Asks the player for a rating and sends them to the store page. The window's button only sends
 * SendGood; the manager's handler records the visit and makes the jump, so another sender of that
 * message gets the same effect.
 */
#include "progression/level/GoodMgr.h"

#include "framework/bridge/SDKUtils.h"
#include "framework/bus/Msg.h"
#include "framework/lang/TextSetters.h"
#include "framework/effects/MainButtonShine.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/TextField.h"

void GoodWnd::OnOpen() {
  if (auto* good = Child<toolkit::Object>("_GoodBtn")) {
    ShineMainButton(good);
    good->OnClick([this](toolkit::EventContext&) {
      Msg::Send(MsgID::SendGood);
      Close();
    });
  }
  UIBase::OnOpen();
}

void GoodWnd::ChangeLge() {
  if (auto* desc = Child<toolkit::TextField>("_DescLab")) MTextFormat(*desc, "如果您喜欢我们的游戏，{0}请给我们好评！", {"\n"});
}

void GoodMgr::InitMgr() {
  OpenedStore = PlayerPrefsMgr::GetInt("_OpenedStore", 0) == 1;
  Bind(MsgID::OpenGoodWnd, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    // Other values open nothing but are still answered with One, so the reply does not tell
    // whether the window came up.
    if (m && m->Value == 1) {
      if (!Wnd) Wnd = std::make_unique<GoodWnd>();
      Wnd->Open();
    }
    return MsgRstInt::One();
  });
  Bind(MsgID::SendGood, [this](IMsg*) -> IMsgRst* {
    OpenedStore = true;
    PlayerPrefsMgr::SetInt("_OpenedStore", 1);
    if (SDKUtils::inst) SDKUtils::inst->JumpAppStore();
    return MsgRstInt::One();
  });
  // The reply is OpenedStore itself: false before the store visit, true after it.
  Bind(MsgID::CanReview, [this](IMsg*) -> IMsgRst* { return MsgRstBool::Get(OpenedStore); });
}
