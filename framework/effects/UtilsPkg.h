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

// A component of "UtilsPkg", loading the package first if nobody has; null (with a log
// line) when it cannot be made. `slot` is cleared when the component is destroyed.
std::unique_ptr<KitComponent> MakeUtilsComponent(std::string_view item, toolkit::Component** slot);

// The same component letting touches through, added to the stage's root (which owns it);
// null without a stage or the component.
toolkit::Component* AddUtilsComponent(std::string_view item, toolkit::Component** slot);

// Stops an owner's pointer from being cleared (the owner goes first).
inline void ForgetUtilsComponent(toolkit::Component* c) {
  if (auto* k = dynamic_cast<KitComponent*>(c)) k->SetOwnerSlot(nullptr);
}
