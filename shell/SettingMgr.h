// The settings window (privacy, vibration, contact, sound, language, exit), the
// language list, the support mail and the privacy page.
#pragma once

#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"

namespace toolkit {
class Button;
class List;
}  // namespace toolkit

class SettingWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "SettingWnd"; }
  void OnOpen() override;
  void OnShow() override;
  void ChangeLge() override;

  toolkit::Button* PrivacyBtn = nullptr;
  toolkit::Button* VibBtn = nullptr;
  toolkit::Button* RateUs = nullptr;  // the "_ContactUs" button
  toolkit::Button* SoundBtn = nullptr;
  toolkit::Button* LanguageBtn = nullptr;
};

class LanguageWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "LanguageWnd"; }
  void OnOpen() override;
  void OnShow() override;
  void ChangeLge() override;

  toolkit::List* List = nullptr;
};

class SettingMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;

  std::unique_ptr<SettingWnd> UI;
  std::unique_ptr<LanguageWnd> LanguageWnd_;
  // What the mail program was asked, and whether it answered (for tests and the log).
  bool LastMailOpened = false;
};
