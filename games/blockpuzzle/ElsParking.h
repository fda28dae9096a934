// Idle cell views wait in one hidden holder under the stage's root, so the tree keeps owning
// them and a pooled cell never outlives the object it points at.
#pragma once

#include <cstdint>

namespace toolkit {
class Component;
class Object;
}  // namespace toolkit

namespace Els::Parking {

// Moves `obj` (tweens killed) into the holder; the holder's serial, 0 without a stage or parent.
uint32_t Park(toolkit::Object* obj);
// Whether an object parked under `serial` still exists.
bool Alive(uint32_t serial);
// Moves an object into `parent`, on top.
void Move(toolkit::Object* obj, toolkit::Component* parent);

}  // namespace Els::Parking
