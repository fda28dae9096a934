/*
 * Flies an object along a list of points: each finished tween calls FlySigle with the next index,
 * and the callback travels along until the list is used up.
 */
#include "framework/effects/UIBeizer.h"

#include "platform/engine/Log.h"
#include "platform/toolkit/Object.h"
#include "platform/toolkit/Stage.h"

void UIBeizer::FlySigle(toolkit::Object* go, std::vector<engine::Vector2> points, int index, std::function<void()> cb,
                        float sp) {
  // Tested before the object, so an empty list at index 0 runs the callback even when go is null.
  if (index >= static_cast<int>(points.size())) {
    if (cb) cb();
    return;
  }
  if (!go || index < 0 || !toolkit::Stage::Current()) {
    engine::log::Error("fly path: cannot fly to point {} of {}{}", index, points.size(),
                       go ? "" : " without an object");
    return;
  }
  // Copied out before the list is moved into the completion lambda.
  engine::Vector2 to = points[static_cast<size_t>(index)];
  go->TweenMove(to, sp)
      .SetEase(toolkit::Ease::Linear())
      .OnComplete([go, pts = std::move(points), index, cb = std::move(cb), sp]() mutable {
        FlySigle(go, std::move(pts), index + 1, std::move(cb), sp);
      });
}
