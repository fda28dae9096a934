/*
 * Shows dice on screen, through objects that are reused together with their component. Get readies
 * the view under a parent, SetValue gives it a cell, face and position, and Reset hides and parks
 * it for the next use. ShowFace draws the face and mark both for these dice and for the two dice
 * of the drag agent.
 */
#include "games/dice/UIDice.h"

#include "games/dice/DiceView.h"
#include "games/dice/model/DiceTypes.h"
#include "games/dice/model/FactoryMgr.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/Transition.h"

namespace Dice {

namespace {
constexpr float kParked = -5000;
}

UIDice::~UIDice() {
  if (view) ForgetUtilsComponent(view);
}

UIDice* UIDice::Get(toolkit::Component* parent) {
  UIDice* d = Take();
  if (!parent) return d;
  // A view left in another layer (a window made again) moves along.
  if (d->view && d->view->Parent() != parent) MoveToLayer(*d->view, *parent);
  // The view is null on first use or once the tree has destroyed it. If making one fails, the die
  // is returned without a view, which the other methods tolerate.
  if (!d->view) {
    auto made = MakeGameComponent("UIDice", &d->view);
    if (!made) return d;
    made->SetPivot(0.5f, 0.5f, true);
    made->SetTouchable(false);
    d->view = parent->Add(std::move(made));
  }
  // Reset hid the view, and a tween cut short may have left it faded, scaled or turned.
  d->view->SetVisible(true);
  d->view->SetAlpha(1);
  d->view->SetScale(1, 1);
  d->view->SetRotation(0);
  return d;
}

void UIDice::ShowFace(toolkit::Component* die, int32_t value, int32_t mark) {
  if (!die) return;
  if (auto* icon = die->Get<toolkit::Loader>("icon")) {
    std::string url = IconUrl(value);
    if (icon->Url() != url) icon->SetUrl(std::move(url));
  }
  // A mark that fails either test shows page 0.
  SetPage(die->Get<toolkit::Component>("_Up"), "status", IsMark(mark) && mark < static_cast<int32_t>(SUPER_DICE::MAX) ? mark : 0);
}

void UIDice::SetDragData(toolkit::Component* agent, const DiceInfo& piece) {
  if (!agent) return;
  SetPage(agent, "type", piece.single ? 0 : piece.Vertical() ? 2 : 1);
  ShowFace(agent->Get<toolkit::Component>("_DiceA"), piece.ValueA(), piece.MarkA());
  if (!piece.single) ShowFace(agent->Get<toolkit::Component>("_DiceB"), piece.ValueB(), piece.MarkB());
}

void UIDice::SetFace(int32_t value, int32_t mark) { ShowFace(view, value, mark); }

void UIDice::SetValue(int32_t key, int32_t index, int32_t param, engine::Vector2 localPos) {
  ID_ = index;
  SUPER_TYPE = param;
  Key = key;
  X = KeyX(key);
  Y = KeyY(key);
  SetFace(index, param);
  ShowMask(false);
  if (view) view->SetXY(localPos);
}

void UIDice::ShowMask(bool on) {
  if (!view || maskOn_ == on) return;
  maskOn_ = on;
  auto* mask = view->Get<toolkit::Component>("_Mask");
  if (!mask) return;
  mask->SetVisible(on);
  if (auto* t = mask->GetTransition("t0")) {
    if (on) {
      t->Play({}, -1);
    } else {
      t->Stop(true, false);
    }
  }
}

void UIDice::Pulse() {
  if (view) view->PlayTransition("tran");
}

void UIDice::Shake() {
  if (view) view->PlayTransition("shake");
}

void UIDice::Reset() {
  ID_ = -1;
  Key = -1;
  SUPER_TYPE = 0;
  if (view) {
    ShowMask(false);
    view->KillTweens();
    for (const auto& t : view->Transitions()) t->Stop(true, false);
    view->SetVisible(false);
    view->SetXY(kParked, kParked);
  }
  // Without a view ShowMask returns early and keeps the flag, so a later ShowMask(true) on a new
  // view would be ignored.
  maskOn_ = false;
}

}  // namespace Dice
