/*
 * Brings the application up in two steps. Start sets up the device, attaches the entry behaviours
 * and builds the manager root; GameMain takes the screen report, works out the UI measures and
 * only then asks for the splash screen.
 */
#include "framework/app/MainScript.h"

#include "framework/app/AppParam.h"
#include "framework/bus/Msg.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

MainScript* MainScript::iinst = nullptr;

MainScript::MainScript(AppComposition composition) : composition_(std::move(composition)) {}

MainScript::~MainScript() {
  // Managers go before the clock and store that were attached after this behaviour.
  Root.reset();
  if (iinst == this) iinst = nullptr;
}

void MainScript::Start() {
  iinst = this;
  if (auto* player = engine::Player::Current()) {
    player->SetMultiTouch(false);
    player->SetNeverSleep(true);
  }
  for (auto& attach : composition_.entryBehaviours) {
    if (attach) attach(*gameObject);
  }
  // Copied out first, because the next line moves the composition away.
  auto onStarted = composition_.onStarted;
  Root = std::make_unique<MainRoot>(std::move(composition_));
  // Root is assigned before Init runs, so code called from Init can already reach it through
  // iinst.
  Root->Init(*gameObject);
  if (onStarted) onStarted();
}

void MainScript::OnApplicationFocus(bool isIn) {
  if (isIn) Msg::Send(MsgID::RefashMoreGame);
}

void MainScript::GameMain(std::array<int32_t, 3> value) {
  if (screenReported_) {
    engine::log::Warn("second screen report ignored");
    return;
  }
  screenReported_ = true;
  AppParam::ScreenWidth = value[0];
  AppParam::ScreenHeight = value[1] - value[2];
  float scale = AppParam::ContentScaleFactor();
  // Needs the new width and height, which the scale is computed from. A report of 1080, 2400, 120
  // leaves 2280 usable pixels, scale 1.5 and base 720 x 1520, so the centre is (360, 760 + 80) =
  // (360, 840).
  AppParam::offxy = {AppParam::GUIBaseWidth() * 0.5f, AppParam::GUIBaseHeight() * 0.5f + value[2] / scale};
  Msg::Send(MsgID::OpenSplash);
}
