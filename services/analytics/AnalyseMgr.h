// Analytics and crash reporting: the four event messages, the component that
// starts the analytics service from the bridge's sign text, and the one that
// starts crash reporting.
#pragma once

#include <string>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "platform/engine/GameObject.h"

// Binds UmengLog, UmengLvEnter, UmengLvSuccess and UmengLvFail; none answers.
class AnalyseMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;
};

// At its first frame: asks the bridge for the sign text and, when there is one,
// starts the service with its second field as app key and its third as channel.
class AnalyseUtils final : public engine::Behaviour {
 public:
  void Update() override;

 private:
  bool started_ = false;
};

// At its first frame: checks the crash service (here: that the data folder takes
// reports), installs the handler, and reports crash reports left by earlier runs.
class LogCollect final : public engine::Behaviour {
 public:
  void Update() override;

 private:
  bool checked_ = false;
};
