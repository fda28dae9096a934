#include "shell/Switches.h"

#include "framework/bus/Msg.h"
#include "platform/toolkit/Button.h"

namespace shell {

bool Switch(MsgID status) {
  IMsgRst* r = Msg::Send(status);
  return r && r->B();
}

void OnSwitch(toolkit::Button& btn, MsgID change) {
  toolkit::Button* b = &btn;
  btn.OnClick([b, change](toolkit::EventContext&) { Msg::Send(change, b->Selected() ? 1 : 0); });
}

}  // namespace shell
