/*
 * Plays a window's animations: the slot Show draws stays in RandomNum for Close, which uses slot 0
 * if Show never ran.
 */
#include "framework/ui/UITransition.h"

#include "framework/core/Random.h"
#include "platform/toolkit/Transition.h"

void UITransition::Show() {
  int32_t n = (OpenTrans[0] != nullptr) + (OpenTrans[1] != nullptr);
  int32_t r = Random::Range(0, n);
  RandomNum = r;
  if (r < 2 && OpenTrans[static_cast<size_t>(r)]) OpenTrans[static_cast<size_t>(r)]->Play();
}

void UITransition::Close(std::function<void()> cb) {
  toolkit::Transition* t = RandomNum >= 0 && RandomNum < 2 ? CloseTrans[static_cast<size_t>(RandomNum)] : nullptr;
  if (!t) {
    if (cb) cb();
    return;
  }
  t->Play(std::move(cb));
}
