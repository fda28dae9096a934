// The highlight that runs over a window's main button: the shine on its "bgimg"
// (angle 135, width 0.05, a 3.3 s sweep every 3 s).
#pragma once

namespace toolkit {
class Object;
}

void ShineMainButton(toolkit::Object* button);
