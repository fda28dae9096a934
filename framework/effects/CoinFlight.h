// The coin flights of the windows that pay coins: the shop, the themes and the games' result
// windows share them, so they live below all of them.
#pragma once

#include <functional>

#include "platform/engine/Vector2.h"

class UIBase;
namespace toolkit {
class Image;
class Object;
}

// The coin flight of a watched video: from the screen's centre to the window's counter; `landed` runs on arrival.
void FlyCoins(UIBase& wnd, std::function<void()> landed);
// Coins fly from `from` to `to`, where the counter's `icon` is; `landed` runs on arrival, at
// once when this build has no flights.
void FlyCoins(engine::Vector2 from, engine::Vector2 to, toolkit::Image* icon, std::function<void()> landed);

// A coin piece of `wnd` has reached the counter: it vanishes with a sound and a buzz, `landed`
// runs, and the counter's icon pulses; `pulsed` runs when the pulse is over (at once without an icon).
void LandCoinPiece(UIBase& wnd, toolkit::Object& piece, const std::function<void()>& landed = {},
                   std::function<void()> pulsed = {});
