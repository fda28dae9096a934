/*
 * Watches for an idle player, dims the screen and opens a window whose closing shows an ad.
 * AutoBrightness adds up frame time and, past MaxTime, sends OpenStopWnd, which StopMgr answers
 * with a window it builds once and reuses. The window notes its opening time, and OnClose picks
 * the kind of ad from the time elapsed.
 */
#include "shell/StopMgr.h"

#include "framework/bridge/SDKUtils.h"
#include "framework/bus/Msg.h"
#include "framework/lang/TextSetters.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/TextField.h"

void StopMgr::InitMgr() {
  Bind(MsgID::OpenStopWnd, [this](IMsg*) -> IMsgRst* {
    if (!Wnd) Wnd = std::make_unique<StopWnd>();
    Wnd->Open();
    return nullptr;
  });
}

void StopWnd::OnOpen() {
  // Its own children close it at once, without the usual delay.
  for (const char* name : {"_Blank", "_CloseBtn"}) {
    if (auto* obj = Wnd()->GetChild(name)) obj->OnClick([this](toolkit::EventContext&) { Close(); });
  }
  UIBase::OnOpen();
}

bool StopWnd::OnBackKey() {
  // Back counts as handled even while touches are blocked, though the window then stays open.
  if (!TouchBlocked()) Close();
  return true;
}

void StopWnd::OnShow() {
  auto* player = engine::Player::Current();
  OpenStopTime = player ? static_cast<float>(player->FrameTime()) : 0.0f;
}

void StopWnd::ChangeLge() {
  if (auto* title = Child<toolkit::TextField>("title")) MText(*title, "继续[大]");
}

bool StopWnd::OnClose() {
  auto* player = engine::Player::Current();
  int32_t s = player ? static_cast<int32_t>(player->FrameTime() - OpenStopTime) : 0;
  // Seconds are cut to whole numbers and the limit is exclusive: opened at 1000 and closed at
  // 1300.9 gives 300, the plain interstitial; 1301 gives 301.
  if (s > 300 && Msg::HasIntersVideo()) {
    Msg::UmengLog("OpenStopTime", "离线时间【插页激励】:" + std::to_string(s));
    Msg::ShowInterstitialVideo([](bool) {});
  } else {
    Msg::UmengLog("OpenStopTime", "离线时间【插页】:" + std::to_string(s));
    Msg::ShowInterstitial([](bool) {});
  }
  return UIBase::OnClose();
}

void AutoBrightness::Update() {
  auto* player = engine::Player::Current();
  if (!player) return;
  Current += static_cast<float>(player->DeltaTime());
  // isAuto lets this run once per idle spell; without it the window would be opened again after
  // another 240 seconds.
  if (Current > MaxTime && !isAuto) {
    Current = 0;
    isAuto = true;
    if (SDKUtils::inst) SDKUtils::inst->SetApplicationBrightnessTo(0.01f);
    player->SetTargetFrameRate(0);
    Msg::UmengLog("Brightness", "触发降低屏幕亮度");
    Msg::Send(MsgID::OpenStopWnd);
  }
  // The back key is the player coming back as much as a touch is.
  if (player->Input().FingerDown() || !player->Input().Events().empty() || player->Input().BackPressed()) {
    player->SetTargetFrameRate(player->RefreshRate());
    if (isAuto) {
      if (SDKUtils::inst) SDKUtils::inst->SetApplicationBrightnessTo(-1);
      isAuto = false;
    }
    Current = 0;
  }
}
