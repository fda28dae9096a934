/*
 * Runs the settings and language windows and answers the messages for help, support mail and the
 * privacy page. SettingMgr builds each window on first use and reuses it afterwards. The buttons
 * do little themselves: OnOpen ties them to messages, some of which come back to SettingMgr, while
 * the sound and vibration state lives with whoever answers the status messages. That is why
 * SettingWnd::OnShow asks for both states again instead of keeping copies.
 */
#include "shell/SettingMgr.h"

#include "framework/app/AppParam.h"
#include "framework/bridge/SDKUtils.h"
#include "framework/bus/Msg.h"
#include "framework/lang/LgeMgr.h"
#include "framework/lang/TextSetters.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/TextField.h"
#include "shell/Switches.h"

namespace {

// A key without a translation gives an empty string, so the mail and log texts can be blank but
// the callers need no check.
std::string Tr(const char* key) { return MutilLge::GetValue(key).value_or(""); }

}  // namespace

void SettingWnd::OnOpen() {
  PrivacyBtn = Child<toolkit::Button>("_PrivacyBtn");
  if (PrivacyBtn) PrivacyBtn->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OpenPrivacyURL); });
  VibBtn = Child<toolkit::Button>("_VibBtn");
  if (VibBtn) shell::OnSwitch(*VibBtn, MsgID::OpenVibrator);
  RateUs = Child<toolkit::Button>("_ContactUs");
  if (RateUs) RateUs->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::SendEmail); });
  SoundBtn = Child<toolkit::Button>("_SoundBtn");
  if (SoundBtn) shell::OnSwitch(*SoundBtn, MsgID::SwitchSoundStatus);
  LanguageBtn = Child<toolkit::Button>("_LanguageBtn");
  if (LanguageBtn) LanguageBtn->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OpenLanguageWnd); });
  if (auto* exit = Child<toolkit::Object>("_ExitBtn")) exit->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OpenExitWnd); });
  UIBase::OnOpen();
}

void SettingWnd::OnShow() {
  // Only the selected state is set here; the sound button below goes through ShowSwitch because
  // its icon may have to change as well.
  if (VibBtn) VibBtn->SetSelected(shell::Switch(MsgID::VibratorStatus));
  if (SoundBtn) shell::ShowSwitch(*SoundBtn, shell::Switch(MsgID::GetSoundStatus));
}

void SettingWnd::ChangeLge() {
  SetTitle("设置！");
  if (LanguageBtn) {
    if (auto* desc = LanguageBtn->Get<toolkit::TextField>("desc")) desc->SetText(std::string(LgeMgr::CurKey()));
  }
}

void LanguageWnd::OnOpen() {
  List = Child<toolkit::List>("_List");
  if (List) {
    List->SetItemRenderer([](int i, toolkit::Object* item) {
      auto* button = dynamic_cast<toolkit::Button*>(item);
      // The renderer indexes kLanguages directly, so an item outside the table, or one that is not
      // a button, is left as it is.
      if (!button || i < 0 || i >= static_cast<int>(kLanguages.size())) return;
      button->SetTitle(std::string(kLanguages[static_cast<size_t>(i)].displayName));
      button->SetSelected(i == LgeMgr::CurLgeIndex());
    });
    List->OnClickItem([this](int i, toolkit::Object*) {
      if (i < 0 || i >= static_cast<int>(kLanguages.size())) return;
      LgeMgr::SetLanguage(kLanguages[static_cast<size_t>(i)].name);
      // The selected mark is worked out only while items render, so the list is rendered again to
      // move it to the language just chosen.
      OnShow();
    });
    // Setting the count renders the items, so it comes after the renderer is in place.
    List->SetNumItems(static_cast<int>(kLanguages.size()));
  }
  UIBase::OnOpen();
}

void LanguageWnd::OnShow() {
  // Re-rendering marks the current language.
  if (List) List->SetNumItems(static_cast<int>(kLanguages.size()));
}

void LanguageWnd::ChangeLge() { SetTitle("语言！"); }

void SettingMgr::InitMgr() {
  Bind(MsgID::OpenSettingWnd, [this](IMsg*) -> IMsgRst* {
    if (!UI) UI = std::make_unique<SettingWnd>();
    UI->Open();
    return MsgRstInt::One();
  });
  Bind(MsgID::OpenLanguageWnd, [this](IMsg*) -> IMsgRst* {
    if (!LanguageWnd_) LanguageWnd_ = std::make_unique<LanguageWnd>();
    LanguageWnd_->Open();
    return MsgRstInt::One();
  });
  Bind(MsgID::OpenHelpWnd, [](IMsg*) -> IMsgRst* {
    Msg::Send(MsgID::OpenGuide, 0, 1);
    return MsgRstInt::One();
  });
  Bind(MsgID::SendEmail, [this](IMsg*) -> IMsgRst* {
    // The blank lines leave the player room to write above the rule; the product name and the
    // request not to edit stand below it.
    std::string content = "\n\n\n\n\n" + std::string(51, '-') + "\n" + WS_PRODUCT_NAME + "\n" + Tr("请勿修改水平线下方的内容，谢谢");
    std::string address = devices::Settings::Get().Text("app.supportMail", "support@example.org");
    // False both when there is no SDK bridge and when the bridge reports failure. The reply below
    // is One in either case, so only this field tells whether the mail opened.
    LastMailOpened = SDKUtils::inst &&
                     SDKUtils::inst->SendEmail(address, Tr("反馈"), content, Tr("您的手机没有可使用的邮件应用程序"));
    if (!LastMailOpened) engine::log::Warn("{}", Tr("您的手机没有可使用的邮件应用程序"));
    return MsgRstInt::One();
  });
  Bind(MsgID::OpenPrivacyURL, [](IMsg*) -> IMsgRst* {
    if (auto* player = engine::Player::Current()) player->OpenURL(AppParam::PrivacyURL);
    return MsgRstInt::One();
  });
}
