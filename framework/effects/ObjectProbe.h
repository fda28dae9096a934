// Tells whether a toolkit object someone else owns still exists, without touching it.
// It holds a do-nothing tween on the object; the stage kills an object's tweens when the
// object is destroyed, so a probe whose tween has lost its target watches a gone object.
#pragma once

#include "platform/toolkit/Tween.h"

namespace toolkit {
class Object;
class Stage;
}  // namespace toolkit

class ObjectProbe {
 public:
  ObjectProbe() = default;
  ObjectProbe(const ObjectProbe&) = delete;
  ObjectProbe& operator=(const ObjectProbe&) = delete;

  // Starts watching `object` (null watches nothing). Needs a stage.
  void Watch(toolkit::Object* object);
  // True while the watched object exists. Someone killing all tweens of the object also
  // ends the probe: the answer is then false, which callers treat as gone (the safe side).
  bool Alive() const;
  // Stops watching; the tween goes back to the stage.
  void Clear();

 private:
  toolkit::Object* object_ = nullptr;
  toolkit::Stage* stage_ = nullptr;  // whose clock holds the tween
  toolkit::TweenHandle handle_;
};
