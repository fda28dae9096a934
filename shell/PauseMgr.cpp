/*
 * Opens the pause window of a game and turns the way it was closed into a message to that game.
 * PauseMgr picks the window by the game number it receives, builds it on first use and keeps it
 * for later openings. A button stores its choice in PauseStatus_ and closes the window;
 * PauseWnd::OnClose then resumes at once, or shows an interstitial first and calls the virtual
 * OnRestart or OnHome, where a game's window names its own message. OnOpen wires the buttons
 * through virtual methods too, so a subclass can leave one out.
 */
#include "shell/PauseMgr.h"

#include "framework/bus/Msg.h"
#include "framework/lang/TextSetters.h"
#include "framework/effects/MainButtonShine.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Stage.h"
#include "shell/Switches.h"

void PauseWnd::CloseWith(PauseStatus status) {
  PauseStatus_ = status;
  Close();
}

void PauseWnd::OnOpen() {
  Continue();
  MusicBtn();
  SoundBtn();
  PhbBtn();
  RestartBtn();
  HomeBtn();
  ShareBtn_ = Child<toolkit::Button>("_ShareBtn");
  if (ShareBtn_) {
    // Index is shared by all the pause windows, so the two texts alternate across games: 0 gives
    // the tip, 1 the call to ask friends, 2 the tip again.
    if (Index % 2 == 1) {
      MTextFormat(*ShareBtn_, "关卡很难!{0}求助朋友!", {"\n"});
    } else {
      MText(*ShareBtn_, "提示:大师可以操作多个瓶子排序!");
    }
    ShareBtn_->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OnShare); });
  }
  ++Index;
  UIBase::OnOpen();
}

void PauseWnd::ChangeLge() { SetTitle("暂停[大]"); }

void PauseWnd::Continue() {
  auto* btn = Child<toolkit::Object>("_ContinueBtn");
  if (!btn) return;
  btn->OnClick([this](toolkit::EventContext&) { CloseWith(PauseStatus::None); });
  ShineMainButton(btn);
}

void PauseWnd::MusicBtn() {
  MusicBtn_ = Child<toolkit::Button>("_MusicBtn");
  if (!MusicBtn_) return;
  shell::ShowSwitch(*MusicBtn_, shell::Switch(MsgID::GetBgSoundStatus));
  shell::OnSwitch(*MusicBtn_, MsgID::SwitchBgSoundStatus);
}

void PauseWnd::SoundBtn() {
  SoundBtn_ = Child<toolkit::Button>("_SoundBtn");
  if (!SoundBtn_) return;
  shell::ShowSwitch(*SoundBtn_, shell::Switch(MsgID::GetSoundStatus));
  shell::OnSwitch(*SoundBtn_, MsgID::SwitchSoundStatus);
}

void PauseWnd::PhbBtn() {
  PhbBtn_ = Child<toolkit::Button>("_PhbBtn");
  if (PhbBtn_) PhbBtn_->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OpenSourcePhb); });
}

void PauseWnd::RestartBtn() {
  if (auto* btn = Child<toolkit::Object>("_RestartBtn")) {
    btn->OnClick([this](toolkit::EventContext&) { CloseWith(PauseStatus::Restart); });
  }
}

void PauseWnd::HomeBtn() {
  if (auto* btn = Child<toolkit::Object>("_HomeBtn")) {
    btn->OnClick([this](toolkit::EventContext&) { CloseWith(PauseStatus::Home); });
  }
}

void PauseWnd::OnRestart() { Msg::Send(MsgID::LaunchRestart); }
void PauseWnd::OnHome() { Msg::Send(MsgID::LaunchClose); }

bool PauseWnd::OnClose() {
  switch (PauseStatus_) {
    // A close that did not go through CloseWith also arrives here with None, so it resumes the
    // game.
    case PauseStatus::None: Msg::Send(MsgID::Play); break;
    case PauseStatus::Restart: Msg::ShowInterstitial([this](bool) { OnRestart(); }); break;
    case PauseStatus::Home: Msg::ShowInterstitial([this](bool) { OnHome(); }); break;
  }
  // Reset so that the next close starts from None. The interstitial callbacks have their action
  // built in and do not read this field, so they still do the right one if they run later.
  PauseStatus_ = PauseStatus::None;
  return UIBase::OnClose();
}

void WaterPauseWnd::OnOpen() {
  if (auto* theme = Child<toolkit::Object>("_ThemeBtn")) {
    theme->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OpenShop, 1); });
  }
  Msg::Send(MsgID::RefashPhb);
  PauseWnd::OnOpen();
}

void WaterPauseWnd::OnHome() { Msg::Send(MsgID::CloseWater); }

void ElsPauseWnd::OnOpen() {
  Msg::Send(MsgID::RefashPhb);
  PauseWnd::OnOpen();
}

void ElsPauseWnd::OnRestart() { Msg::Send(MsgID::Restart1010, 0); }
void ElsPauseWnd::OnHome() { Msg::Send(MsgID::Close1010); }

void DicePauseWnd::OnRestart() {
  // The round must end before the restart message is sent. Without a stage to hold the timer, the
  // message goes out immediately instead of being lost.
  if (EndRound) EndRound();
  if (auto* stage = toolkit::Stage::Current()) {
    stage->DelayedCall(1.0f, [] { Msg::Send(MsgID::DiceRestart); });
  } else {
    Msg::Send(MsgID::DiceRestart);
  }
}

void DicePauseWnd::OnHome() { Msg::Send(MsgID::DiceClose); }

void PauseMgr::InitMgr() {
  Bind(MsgID::OpenPauseWnd, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    if (!m) return nullptr;
    UIBase* wnd = nullptr;
    switch (m->Value) {
      case 0:
        if (!WaterPause) WaterPause = std::make_unique<WaterPauseWnd>();
        wnd = WaterPause.get();
        break;
      case 1:
        if (!ElsPauseUI) ElsPauseUI = std::make_unique<ElsPauseWnd>();
        wnd = ElsPauseUI.get();
        break;
      case 2:
        if (!LaunchPause) LaunchPause = std::make_unique<PauseWnd>();
        wnd = LaunchPause.get();
        break;
      case 6:
        if (!DicePauseWnd_) DicePauseWnd_ = std::make_unique<DicePauseWnd>();
        wnd = DicePauseWnd_.get();
        break;
      // Returning here keeps a null wnd from reaching Open: value 3, for example, logs a warning
      // and opens nothing.
      default: engine::log::Warn("no pause window for game {}", m->Value); return nullptr;
    }
    wnd->Open();
    return nullptr;
  });
}
