/*
 * Puts a star effect beside each of two named graph holders in a window. SetStarGraph finds both
 * holders before showing either, and Show reuses an effect already hosted in a holder, so repeated
 * calls do not pile up effects.
 */
#include "framework/effects/UIGraphMgr.h"

#include <string_view>

#include "framework/effects/ParticleEffect.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Graph.h"

namespace {

// Direct children are checked before any subtree. A direct child with the right name that is not a
// Graph ends the search of this component with null, without looking deeper.
toolkit::Graph* FindHolder(toolkit::Component& com, std::string_view name) {
  for (const auto& c : com.Children()) {
    if (c->Name() == name) return dynamic_cast<toolkit::Graph*>(c.get());
  }
  for (const auto& c : com.Children()) {
    if (auto* sub = dynamic_cast<toolkit::Component*>(c.get())) {
      if (auto* g = FindHolder(*sub, name)) return g;
    }
  }
  return nullptr;
}

void Show(toolkit::Graph& holder) {
  toolkit::Component* parent = holder.Parent();
  // The effect is added as a sibling, so a holder without a parent has no place for it.
  if (!parent) return;
  // A window shown again keeps its stars and replays them.
  if (ParticleEffect* shown = ParticleEffect::HostedIn(holder)) {
    shown->Play();
    return;
  }
  auto fx = ParticleEffect::Create("Effect/Block");
  // A later sibling of the holder: the parent destroys it before the holder.
  auto* placed = static_cast<ParticleEffect*>(parent->AddChildAt(std::move(fx), parent->GetChildIndex(&holder) + 1));
  placed->HostIn(holder);
  placed->Play();
}

}  // namespace

void UIGraphMgr::SetStarGraph(toolkit::Component* Wnd) {
  if (!Wnd) return;
  toolkit::Graph* a = FindHolder(*Wnd, "imgEffect1");
  toolkit::Graph* b = FindHolder(*Wnd, "imgEffect2");
  if (!a || !b) {
    engine::log::Info("{} has no star holders imgEffect1 and imgEffect2", Wnd->Name());
    return;
  }
  Show(*a);
  Show(*b);
}
