// The on/off buttons of the pause and settings windows: each shows a status the bus
// answers and sends the new state (1 on, 0 off) when clicked.
#pragma once

#include "framework/bus/MsgID.h"

namespace toolkit {
class Button;
}

namespace shell {

// The answer to `status` as on/off; off when nobody answers.
bool Switch(MsgID status);
// Shows the switch on or off (its look, and the sound switch's icon).
void ShowSwitch(toolkit::Button& btn, bool on);
// A click on `btn` sends `change` with the state the click left it in.
void OnSwitch(toolkit::Button& btn, MsgID change);

}  // namespace shell
