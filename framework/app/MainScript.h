// The scene's entry behaviour on the object named "main": sets the device up,
// builds the manager root, and takes the native screen report.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/app/AppComposition.h"
#include "framework/app/MainRoot.h"
#include "platform/engine/GameObject.h"

class MainScript final : public engine::Behaviour {
 public:
  explicit MainScript(AppComposition composition);
  ~MainScript() override;

  static MainScript* iinst;
  static constexpr int32_t Speed = 1100;  // UI units per second of coins flying to a counter

  void Start() override;
  void OnApplicationFocus(bool isIn) override;

  // The native screen report: width, height, cut-out height. Runs once.
  void GameMain(std::array<int32_t, 3> value);

  std::unique_ptr<MainRoot> Root;

 private:
  AppComposition composition_;
  bool screenReported_ = false;
};
