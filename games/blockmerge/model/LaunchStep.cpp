/*
 * Numbers the steps of a batch as they are added, so finished ones can be queued by id and swept
 * out together, and rewinds the batch for its next use.
 */
#include "games/blockmerge/model/LaunchStep.h"

#include <algorithm>

#include "framework/core/NotImplemented.h"

namespace LaunchDrop2048 {

std::string MoveStep::ToString() const {
  return "(" + std::to_string(X) + "," + std::to_string(Y) + ")=>(" + std::to_string(ToX) + "," + std::to_string(ToY) +
         "),Score=" + Score.ToLongNum(false);
}

void LaunchStepGroup::Add(MoveStep step) {
  step.Id = nextId_++;
  Steps.emplace_back(step);
}

void LaunchStepGroup::Add(MixStep step) {
  step.Id = nextId_++;
  Steps.emplace_back(step);
}

// Remove just queues ids, so Steps keeps its layout until this sweep.
void LaunchStepGroup::TrueRemove() {
  if (RemoveQueues.empty()) return;
  std::erase_if(Steps, [this](const ILaunchStep& s) {
    int32_t id = std::visit([](const auto& v) { return v.Id; }, s);
    return std::find(RemoveQueues.begin(), RemoveQueues.end(), id) != RemoveQueues.end();
  });
  RemoveQueues.clear();
}

void LaunchStepGroup::Reset() {
  Status = LaunchStatus::Begin;
  Steps.clear();
  RemoveQueues.clear();
  nextId_ = 1;
  // The serial counts on instead of restarting with the ids, or an old holder could not see the
  // reuse.
  ++serial_;
}

void LaunchStepGroup::Dispose() { throw NotImplemented(); }

}  // namespace LaunchDrop2048
