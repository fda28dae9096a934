// The rating prompt: once the player went to the store page from it, it never asks again.
#pragma once

#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"

class GoodWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "GoodWnd"; }
  void OnOpen() override;
  void ChangeLge() override;
};

class GoodMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;
  bool OpenedStore = false;
  std::unique_ptr<GoodWnd> Wnd;
};
