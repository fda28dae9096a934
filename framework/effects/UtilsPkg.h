// Components of the resident "UtilsPkg" package that the kit makes from code.
#pragma once

#include <memory>
#include <string_view>

#include "platform/toolkit/Component.h"

// A component the kit made and keeps a pointer to while the tree owns it: when the tree
// destroys it (its parent went, or the stage did), the owner's pointer is cleared.
class KitComponent final : public toolkit::Component {
 public:
  ~KitComponent() override {
    if (slot_ && *slot_ == this) *slot_ = nullptr;
  }
  void SetOwnerSlot(toolkit::Component** slot) { slot_ = slot; }

 private:
  toolkit::Component** slot_ = nullptr;
};

// A component of the package `pkg` ("UI/<pkg>"), loading the package first if nobody has; null
// (with a log line) when it cannot be made. `slot` is cleared when the component is destroyed.
std::unique_ptr<KitComponent> MakeKitComponent(std::string_view pkg, std::string_view item, toolkit::Component** slot);
// The same for the resident "UtilsPkg".
std::unique_ptr<KitComponent> MakeUtilsComponent(std::string_view item, toolkit::Component** slot);

// The same component letting touches through, added to `host` (the stage's root when null),
// which owns it; null without a stage or the component.
toolkit::Component* AddUtilsComponent(std::string_view item, toolkit::Component** slot,
                                      toolkit::Component* host = nullptr);

// Where an effect or hint of the screen being played belongs: the view of the window on top
// (so a window opened above covers it and it goes when its window closes), or the stage's
// root when no window is open; null without a stage.
toolkit::Component* EffectLayer();

// Moves `obj` into `host` (drawn on top there) unless it is there already; false when it
// cannot be moved (it has no parent any more).
bool MoveToLayer(toolkit::Object& obj, toolkit::Component& host);

// Stops an owner's pointer from being cleared (the owner goes first).
inline void ForgetUtilsComponent(toolkit::Component* c) {
  if (auto* k = dynamic_cast<KitComponent*>(c)) k->SetOwnerSlot(nullptr);
}
