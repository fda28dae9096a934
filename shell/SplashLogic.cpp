#include "shell/SplashLogic.h"

#include "framework/app/TimeMgr.h"
#include "framework/bridge/SDKUtils.h"
#include "framework/bus/Msg.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

void SplashLogic::InitMgr() {
  Bind(MsgID::OpenSplash, [this](IMsg*) -> IMsgRst* {
    if (!Wnd) Wnd = std::make_unique<SplashWnd>();
    Wnd->Open();
    // Without its picture the game must still start: go on as if the splash had played.
    if (!Wnd->Exist()) SplashWnd::Leave();
    return MsgRstInt::Zero();
  });
}

void SplashWnd::OnShow() {
  if (SDKUtils::inst) SDKUtils::inst->SetAbOpen(true);
  if (!Wnd()->PlayTransition("show", [this] { CanClose = true; })) CanClose = true;
}

bool SplashWnd::OnUpdate(int32_t) {
  if (leaving_ || !CanClose) return false;
  IMsgRst* ready = Msg::Send(MsgID::GetTableStatus);
  if (!ready || !ready->B()) return false;
  // Once: the splash keeps ticking while it animates out.
  leaving_ = true;
  Leave();
  Close();
  return false;
}

void SplashWnd::Leave() {
  Msg::Send(MsgID::InitMgrCtrl);
  Msg::Send(MsgID::OpenMain);
  TimeMgr::AddInterEvent([](int32_t, float) { Msg::Send(MsgID::AutoOpenWnd); }, 100, 1);
}

bool SplashWnd::OnClose() {
  UIBase::OnClose();
  // The view goes at the end of this frame; its pictures must outlive it.
  if (auto* stage = toolkit::Stage::Current()) {
    stage->DelayedCall(0.1f, [] { toolkit::Package::Remove("SplashWnd"); });
  }
  return true;
}
