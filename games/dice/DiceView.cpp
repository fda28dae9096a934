/*
 * Gives the views shared access to the game package, controller pages, icons, delays and
 * positions. The lookups accept null objects, so a view can pass on the result of a child search
 * without testing it first.
 */
#include "games/dice/DiceView.h"

#include "framework/bus/Msg.h"
#include "games/dice/model/DiceTypes.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

namespace Dice {

bool LoadGamePackage() { return toolkit::Package::Get(kPkg) || toolkit::Package::Load(std::string("UI/") + kPkg); }

std::unique_ptr<KitComponent> MakeGameComponent(std::string_view item, toolkit::Component** slot) {
  return MakeKitComponent(kPkg, item, slot);
}

void SetPage(toolkit::Component* c, std::string_view controller, int page) {
  if (auto* ctrl = c ? c->GetController(controller) : nullptr) {
    if (ctrl->SelectedIndex() != page) ctrl->SetSelectedIndex(page);
  }
}

// -1 stands for a missing component or controller and so differs from page 0.
int Page(const toolkit::Component* c, std::string_view controller) {
  auto* ctrl = c ? c->GetController(controller) : nullptr;
  return ctrl ? ctrl->SelectedIndex() : -1;
}

std::string IconUrl(int32_t value) {
  switch (value) {
    case kBomb: return "ui://Game/yx_zhadan";
    case kRowRocket: return "ui://Game/huojian2";
    case kColumnRocket: return "ui://Game/huojian1";
    default: return "ui://Game/3sanzi" + std::to_string(value >= 1 && value <= kGem ? value : 1);
  }
}

// Without a stage `cb` runs before this call returns, so callers should have their own state set
// up beforehand.
toolkit::TweenHandle After(float seconds, std::function<void()> cb) {
  auto* stage = toolkit::Stage::Current();
  if (!stage) {
    cb();
    return {};
  }
  return stage->DelayedCall(seconds, std::move(cb));
}

engine::Vector2 GlobalCenter(const toolkit::Object* o) {
  if (!o) return {};
  return o->LocalToGlobal({o->Width() * 0.5f, o->Height() * 0.5f});
}

}  // namespace Dice
