// Small helpers the views of Dice Master share: components of the "Game" package made from
// code, controller pages, the icon of a value, and calls after a delay on the stage's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/bus/MsgID.h"
#include "framework/effects/UtilsPkg.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {
class Component;
class Object;
}  // namespace toolkit

namespace Dice {

inline constexpr const char* kPkg = "Game";

// Loads "UI/Game" unless it is loaded; false (logged by the toolkit) when it cannot be.
bool LoadGamePackage();

// A component of "Game" built into a component whose owner's pointer `slot` is cleared when the
// tree destroys it; null (with a log line) when the package has no such component.
std::unique_ptr<KitComponent> MakeGameComponent(std::string_view item, toolkit::Component** slot);

// The page of a controller of `c` (nothing when either is missing).
void SetPage(toolkit::Component* c, std::string_view controller, int page);
int Page(const toolkit::Component* c, std::string_view controller);

// "ui://Game/3sanzi<v>" for faces and the gem, the bomb's and the rockets' pictures otherwise.
std::string IconUrl(int32_t value);

// Runs `cb` after `seconds` of the stage's clock (at once without a stage).
toolkit::TweenHandle After(float seconds, std::function<void()> cb);

// The centre of an object in the coordinates of the root.
engine::Vector2 GlobalCenter(const toolkit::Object* o);

}  // namespace Dice
