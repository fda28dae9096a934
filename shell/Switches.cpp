/*
 * Links a toggle button to a setting held elsewhere: the state is read through a status message,
 * and a click sends the new one as 1 or 0.
 */
#include "shell/Switches.h"

#include "framework/bus/Msg.h"
#include "platform/toolkit/Button.h"

#include <string_view>

namespace shell {

// No reply counts as off.
bool Switch(MsgID status) {
  IMsgRst* r = Msg::Send(status);
  return r && r->B();
}

namespace {

constexpr std::string_view kSoundOn = "ui://WaterSort/ic_sound";
constexpr std::string_view kSoundOff = "ui://WaterSort/ic_sound_off";

// The sound switch shows a silent speaker while it is off.
void ShowIcon(toolkit::Button& btn) {
  std::string_view icon = btn.Icon();
  // Buttons with any other icon keep it, so the same helpers serve switches without a speaker
  // picture.
  if (icon != kSoundOn && icon != kSoundOff) return;
  btn.SetIcon(std::string(btn.Selected() ? kSoundOn : kSoundOff));
}

}  // namespace

void ShowSwitch(toolkit::Button& btn, bool on) {
  btn.SetSelected(on);
  ShowIcon(btn);
}

void OnSwitch(toolkit::Button& btn, MsgID change) {
  toolkit::Button* b = &btn;
  btn.OnClick([b, change](toolkit::EventContext&) {
    ShowIcon(*b);
    Msg::Send(change, b->Selected() ? 1 : 0);
  });
}

}  // namespace shell
