/*
 * Moves objects from one parent to another without destroying them, and keeps idle ones under a
 * hidden holder made on first use. Each new holder gets a new serial; a caller keeps the one Park
 * returned and asks Alive before it touches the parked object again.
 */
#include "games/blockpuzzle/ElsParking.h"

#include <memory>

#include "platform/toolkit/Component.h"
#include "platform/toolkit/Stage.h"

namespace Els::Parking {

namespace {

class Holder final : public toolkit::Component {
 public:
  // Once the holder is destroyed, Alive turns false for its serial and the next Park makes a new
  // holder.
  ~Holder() override {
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
    holder->SetName("_ElsParking");
    holder->SetVisible(false);
    holder->SetTouchable(false);
    Holder::current = stage->Root().Add(std::move(holder));
    ++Holder::serial;
  }
  obj->KillTweens(false);
  Move(obj, Holder::current);
  return Holder::serial;
}

bool Alive(uint32_t serial) { return serial != 0 && Holder::current && serial == Holder::serial; }

void Move(toolkit::Object* obj, toolkit::Component* parent) {
  // An object without a parent is left alone, because ownership can only be taken over from
  // RemoveChild.
  if (!obj || !parent || obj->Parent() == parent || !obj->Parent()) return;
  auto owned = obj->Parent()->RemoveChild(obj);
  parent->AddChild(std::move(owned));
}

}  // namespace Els::Parking
