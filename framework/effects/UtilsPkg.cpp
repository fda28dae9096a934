/*
 * Builds package components from code, picks the layer they belong on and moves objects between
 * parents. MakeKitComponent does the building for the other two makers, and ownership passes by
 * unique_ptr until a parent takes the component.
 */
#include "framework/effects/UtilsPkg.h"

#include "framework/ui/UIBase.h"
#include "framework/ui/UIRoot.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

std::unique_ptr<KitComponent> MakeKitComponent(std::string_view pkgName, std::string_view item, toolkit::Component** slot) {
  toolkit::Package* pkg = toolkit::Package::Get(pkgName);
  if (!pkg) pkg = toolkit::Package::Load("UI/" + std::string(pkgName));
  if (!pkg || !pkg->HasComponent(item)) {
    engine::log::Warn("{} has no component {}; the effect shows without it", pkgName, item);
    return nullptr;
  }
  auto c = std::make_unique<KitComponent>();
  c->SetName(std::string(item));
  pkg->Build(item, *c);
  // This only registers the slot for clearing. The caller must store the component's address in
  // it, because the destructor clears the slot only while it still points to that component.
  c->SetOwnerSlot(slot);
  return c;
}

std::unique_ptr<KitComponent> MakeUtilsComponent(std::string_view item, toolkit::Component** slot) {
  return MakeKitComponent("UtilsPkg", item, slot);
}

toolkit::Component* AddUtilsComponent(std::string_view item, toolkit::Component** slot, toolkit::Component* host) {
  auto* stage = toolkit::Stage::Current();
  // Checked before anything is built, since a null host falls back to the stage's root.
  if (!stage) return nullptr;
  auto made = MakeUtilsComponent(item, slot);
  if (!made) return nullptr;
  made->SetTouchable(false);
  return (host ? *host : stage->Root()).Add(std::move(made));
}

toolkit::Component* EffectLayer() {
  auto* stage = toolkit::Stage::Current();
  if (!stage) return nullptr;
  if (UIRoot::inst) {
    if (UIBase* top = UIRoot::inst->TopWindow(); top && top->Exist()) return top->Wnd();
  }
  return &stage->Root();
}

bool MoveToLayer(toolkit::Object& obj, toolkit::Component& host) {
  toolkit::Component* from = obj.Parent();
  if (from == &host) {
    obj.BringToFront();
    return true;
  }
  if (!from) return false;
  // The object has no parent between the two calls; this pointer keeps it alive until host takes
  // it.
  std::unique_ptr<toolkit::Object> moved = from->RemoveChild(&obj);
  if (!moved) return false;
  host.AddChild(std::move(moved));
  return true;
}
