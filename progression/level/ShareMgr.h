// Sharing: a text copied for the player to paste, the share window, and the
// makers' video channel.
#pragma once

#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"

class ShareFriendWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ShareFriendWnd"; }
  uint8_t CanShowAdsBanner() const override { return 4; }
  void OnOpen() override;
  void ChangeLge() override;
};

class ShareMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;
  std::unique_ptr<ShareFriendWnd> Wnd;
};
