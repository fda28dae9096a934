/*
 * Copies an invitation text, opens the share window, jumps to the video channel and credits the
 * matching tasks. The window's button only sends OnShare, so the copying and the task credit stay
 * together in one handler.
 */
#include "progression/level/ShareMgr.h"

#include "framework/bridge/SDKUtils.h"
#include "framework/bus/Msg.h"
#include "framework/lang/TextSetters.h"
#include "framework/effects/MainButtonShine.h"
#include "platform/devices/Settings.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/TextField.h"

void ShareFriendWnd::OnOpen() {
  if (auto* share = Child<toolkit::Object>("_ShareBtn")) {
    ShineMainButton(share);
    share->OnClick([this](toolkit::EventContext&) {
      Msg::Send(MsgID::OnShare);
      Close();
    });
  }
  UIBase::OnOpen();
}

void ShareFriendWnd::ChangeLge() {
  SetTitle("与朋友一起玩！");
  if (auto* desc = Child<toolkit::TextField>("_DescLab2")) MText(*desc, "这是一个很棒的游戏！");
  if (auto* share = Child<toolkit::Button>("_ShareBtn")) MText(*share, "现在分享！");
}

void ShareMgr::InitMgr() {
  Bind(MsgID::OnShare, [](IMsg*) -> IMsgRst* {
    if (SDKUtils::inst) {
      // A text the lookup cannot find is passed on as an empty string.
      SDKUtils::inst->Clipboard(MutilLge::GetValue("分享").value_or(""),
                                MutilLge::GetValue("据说IQ 130的才能可以达到这个水平！").value_or(""));
    }
    // Sent even without an SDK bridge, when nothing was copied; the flag true asks for the 1 to be
    // added to the progress.
    Msg::Send(MsgID::CompleteTask, TaskType::Daily_Share, 1, true);
    return MsgRstInt::One();
  });
  Bind(MsgID::OpenShareFriend, [this](IMsg*) -> IMsgRst* {
    if (!Wnd) Wnd = std::make_unique<ShareFriendWnd>();
    Wnd->Open();
    return MsgRstInt::One();
  });
  Bind(MsgID::OnYoutube, [](IMsg*) -> IMsgRst* {
    // The channel handle comes from the settings, with a built-in fallback when none is set.
    if (SDKUtils::inst) SDKUtils::inst->JumpYoutubeURL(devices::Settings::Get().Text("store.videoChannelHandle", "watersort"));
    Msg::Send(MsgID::CompleteTask, TaskType::Youtube, 1, true);
    Msg::UmengLog("youtube", "任务点击跳转YOUTUBE");
    return nullptr;
  });
}
