// The manager root: attaches the per-frame services to the scene object and owns MgrCtrl.
#pragma once

#include <memory>

#include "framework/app/AppComposition.h"
#include "framework/app/MgrCtrl.h"

class MainRoot {
 public:
  explicit MainRoot(AppComposition composition) : composition_(std::move(composition)) {}

  // Attaches, in order: frame clock, store, then the composition's behaviours; then makes MgrCtrl.
  void Init(engine::GameObject& gameObject);

  std::unique_ptr<MgrCtrl> MgrCtrl_;

 private:
  AppComposition composition_;
};
