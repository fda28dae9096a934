// The highlight that runs over a window's main button: a shine on its "bgimg".
#pragma once

namespace toolkit {
class Object;
}

// Angle 135, width 0.05 of the picture, a 3.3 s sweep every 3 s.
void ShineMainButton(toolkit::Object* button);
