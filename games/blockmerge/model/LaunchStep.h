// The step records the board controller leaves for the board view: every change of the
// grid has already happened when its step is written; the view only plays it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "framework/bignum/BigData.h"
#include "framework/bus/IMsg.h"
#include "games/blockmerge/model/LaunchBox.h"

namespace LaunchDrop2048 {

// A block sliding up a column: the shooter's block entering from row 6, or a gap closing.
struct MoveStep {
  bool IsNew = false;
  int32_t X = 0, Y = 0;
  int32_t ToX = 0, ToY = 0;
  BigData Score;
  bool NextEquip = false;  // merges with the block above on arrival: no landing effect
  int32_t Id = 0;

  int32_t PxX() const { return X * LaunchBox::PITCH; }
  int32_t PxY() const { return Y * LaunchBox::PITCH + 10; }
  int32_t ToPxY() const { return ToY * LaunchBox::PITCH + 10; }
  std::string ToString() const;
};

// A neighbour merged into the block at (X, Y) from direction Dir.
struct MixStep {
  int32_t X = 0, Y = 0;
  LaunchMixDir Dir = LaunchMixDir::NONE;
  BigData StartScore;
  BigData EndScore;
  int32_t Id = 0;
};

using ILaunchStep = std::variant<MoveStep, MixStep>;

enum class LaunchStatus : int32_t { Begin = 0, Update = 1, End = 2 };

// One batch of steps played together (a shot, one gravity pass, one merge). Pooled; the
// view retires it once every step has finished.
class LaunchStepGroup final : public Pooled<LaunchStepGroup, PoolType::LaunchStepGroup, IPool> {
 public:
  LaunchStepGroup() {
    Steps.reserve(8);
    RemoveQueues.reserve(8);
  }
  static LaunchStepGroup* Get() { return Take(); }

  void Add(MoveStep step);
  void Add(MixStep step);
  void LockStep() { Status = LaunchStatus::Update; }
  void UnLockStep() { Status = LaunchStatus::End; }
  // Marks a step finished; it leaves the list at the next TrueRemove.
  void Remove(int32_t stepId) { RemoveQueues.push_back(stepId); }
  void TrueRemove();
  int32_t Count() const { return static_cast<int32_t>(Steps.size()); }
  // Changes each time the group goes back to its pool, so a late callback can tell it is stale.
  uint32_t Serial() const { return serial_; }

  void Reset() override;
  void Dispose() override;

  LaunchStatus Status = LaunchStatus::Begin;
  std::vector<ILaunchStep> Steps;
  std::vector<int32_t> RemoveQueues;

 private:
  int32_t nextId_ = 1;
  uint32_t serial_ = 0;
};

}  // namespace LaunchDrop2048
