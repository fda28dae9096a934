#include "framework/effects/ObjectProbe.h"

#include "platform/toolkit/Stage.h"

void ObjectProbe::Watch(toolkit::Object* object) {
  Clear();
  auto* stage = toolkit::Stage::Current();
  if (!object || !stage) return;
  object_ = object;
  stage_ = stage;
  // About 30 years of frame time: the probe never ends by itself.
  handle_ = toolkit::TweenManager::HandleOf(stage->Tweens().To(*object, toolkit::TweenProp::None, {}, 1e9f));
}

bool ObjectProbe::Alive() const {
  // The tween belongs to the stage it was made on; another stage means that one is gone.
  if (!object_ || stage_ != toolkit::Stage::Current()) return false;
  return handle_.Active() && handle_.tween->Target() == object_;
}

void ObjectProbe::Clear() {
  if (Alive()) handle_.Kill();
  handle_.Clear();
  object_ = nullptr;
  stage_ = nullptr;
}
