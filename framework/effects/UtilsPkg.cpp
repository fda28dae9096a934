#include "framework/effects/UtilsPkg.h"

#include "platform/engine/Log.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

std::unique_ptr<KitComponent> MakeUtilsComponent(std::string_view item, toolkit::Component** slot) {
  toolkit::Package* pkg = toolkit::Package::Get("UtilsPkg");
  if (!pkg) pkg = toolkit::Package::Load("UI/UtilsPkg");
  if (!pkg || !pkg->HasComponent(item)) {
    engine::log::Warn("UtilsPkg has no component {}; the effect shows without it", item);
    return nullptr;
  }
  auto c = std::make_unique<KitComponent>();
  c->SetName(std::string(item));
  pkg->Build(item, *c);
  c->SetOwnerSlot(slot);
  return c;
}

toolkit::Component* AddUtilsComponent(std::string_view item, toolkit::Component** slot) {
  auto* stage = toolkit::Stage::Current();
  if (!stage) return nullptr;
  auto made = MakeUtilsComponent(item, slot);
  if (!made) return nullptr;
  made->SetTouchable(false);
  return stage->Root().Add(std::move(made));
}
