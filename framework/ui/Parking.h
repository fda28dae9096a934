// Idle pooled views (bottles' pictures, streams, block cells) wait in one hidden holder under
// the stage's root, so the tree keeps owning them: a pooled object never owns toolkit objects
// and never outlives what it points at.
#pragma once

#include <cstdint>

namespace toolkit {
class Component;
class Object;
}  // namespace toolkit

namespace Parking {

// Moves `obj` (with its tweens killed) into the holder; answers the holder's serial, 0 when
// there is no stage or the object has no parent.
uint32_t Park(toolkit::Object* obj);
// Whether an object parked under `serial` still exists (the holder has not gone since).
bool Alive(uint32_t serial);
// Moves a parked object into `parent` at `index` (< 0: on top).
void Unpark(toolkit::Object* obj, toolkit::Component* parent, int index = -1);

}  // namespace Parking
