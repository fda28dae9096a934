/*
 * Keeps idle views in one invisible, untouchable component under the stage's root, made by the
 * first Park and made anew once it has been destroyed. Every new holder raises the serial, so the
 * number Park returned tells later, through Alive, whether the object went down with its holder.
 * Check that before using the pointer again.
 */
#include "framework/ui/Parking.h"

#include <memory>

#include "platform/toolkit/Component.h"
#include "platform/toolkit/Stage.h"

namespace Parking {

namespace {

class Holder final : public toolkit::Component {
 public:
  ~Holder() override {
    // With current cleared, Alive answers false for everything parked here and the next Park
    // builds a fresh holder.
    if (current == this) current = nullptr;
  }
  static inline Holder* current = nullptr;
  static inline uint32_t serial = 0;
};

}  // namespace

uint32_t Park(toolkit::Object* obj) {
  auto* stage = toolkit::Stage::Current();
  if (!obj || !stage || !obj->Parent()) return 0;
  if (!Holder::current) {
    auto holder = std::make_unique<Holder>();
    holder->SetName("_Parking");
    holder->SetVisible(false);
    holder->SetTouchable(false);
    Holder::current = stage->Root().Add(std::move(holder));
    ++Holder::serial;
  }
  obj->KillTweens(false);
  // An object that is already parked stays where it is and just gets the serial again.
  if (obj->Parent() != Holder::current) {
    auto owned = obj->Parent()->RemoveChild(obj);
    Holder::current->AddChild(std::move(owned));
  }
  return Holder::serial;
}

bool Alive(uint32_t serial) { return serial != 0 && Holder::current && serial == Holder::serial; }

void Unpark(toolkit::Object* obj, toolkit::Component* parent, int index) {
  if (!obj || !parent || obj->Parent() == parent) return;
  auto* from = obj->Parent();
  if (!from) return;
  auto owned = from->RemoveChild(obj);
  if (index < 0) {
    parent->AddChild(std::move(owned));
  } else {
    parent->AddChildAt(std::move(owned), index);
  }
}

}  // namespace Parking
