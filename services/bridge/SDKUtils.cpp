/*
 * Carries the game's device requests to the native classes and brings their answers back. Most
 * methods forward straight to one native call. Answers to the screen-fit and system-version
 * questions arrive as messages on the native channel, which Update collects once per frame.
 * SetAbOpen, SetBadger and SetApplicationBrightnessTo add rules of their own before they forward.
 */
#include "services/bridge/SDKUtils.h"

#include "framework/app/TimeMgr.h"
#include "framework/core/Saturate.h"
#include "framework/lang/MutilLge.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/devices/Environment.h"
#include "platform/devices/NativeChannel.h"
#include "platform/devices/NativeUtils.h"
#include "platform/engine/Log.h"

// Only stores the recipe; the component is created when the factory is called with the main
// object.
void InstallDesktopBridge() {
  SDKUtils::Factory = [](engine::GameObject& main) -> ISDKUtils& { return main.AddComponent<DesktopUtils>(); };
}

void DesktopUtils::Start() {
  Init();
  Fit();
  // Without an answer from the native side within 0.1 s the screen is fitted with no cut-out.
  TimeMgr::AddInterEvent([this](int32_t, float) { InitScreen(0); }, 100, 1);
}

void DesktopUtils::Update() {
  // The version is asked for once, at the first frame, and its answer is picked up by the delivery
  // below at that or a later frame.
  if (firstFrame_) {
    firstFrame_ = false;
    GetOSVersion();
  }
  // The else branch relies on this list naming just two methods; a third name needs its own test.
  devices::NativeChannel::Get().Deliver("main", {"GetFitHeight", "ResultOsVersion"}, [this](const devices::NativeMessage& m) {
    if (m.method == "GetFitHeight") GetFitHeight(m.arg);
    else ResultOsVersion(m.arg);
  });
}

void DesktopUtils::Init() {}
void DesktopUtils::Fit() { devices::NotchFit::GetHeight(); }
void DesktopUtils::GetOSVersion() { devices::CommonUtils::GetAndroidVersion(); }

bool DesktopUtils::Clipboard(const std::string& title, const std::string& context) {
  return devices::AdsUtils::copyTextToClipboard(title, context);
}

// Counts the calls with true across runs and allows the ad from the fourth on: a stored 2 becomes
// 3 and stays closed, a stored 3 becomes 4 and opens. A call with false closes the ad and leaves
// the count as it was.
void DesktopUtils::SetAbOpen(bool b) {
  int32_t count = PlayerPrefsMgr::GetIntInRange("OpenScreenNum", 0, 0, INT32_MAX);
  if (b) {
    count = SatAdd(count, 1);
    PlayerPrefsMgr::SetInt("OpenScreenNum", count);
  }
  devices::AdsUtils::SetAdOpen(b && count > 3);
}

bool DesktopUtils::JumpAppStore() { return devices::AdsUtils::JumpAppStore(); }
bool DesktopUtils::JumpAppStoreUrl(const std::string& url) { return devices::AdsUtils::JumpAppStoreURL(url); }
bool DesktopUtils::JumpYoutubeURL(const std::string& id) { return devices::AdsUtils::JumpYoutubeURL(id); }
bool DesktopUtils::SendEmail(const std::string& email, const std::string& title, const std::string& content,
                             const std::string& error) {
  return devices::AdsUtils::SendEmail(email, title, content, error);
}
// Both the analytics start and the more-games manager split this text at its bars, so the field
// order matters to both.
std::string DesktopUtils::RequestSign() { return devices::AdsUtils::GetUmengInfo(); }
std::string DesktopUtils::GetDeviceID() { return devices::AdsUtils::GetDeviceID(); }
std::string DesktopUtils::GetPkgName() { return devices::AdsUtils::GetPkgName(); }
void DesktopUtils::ShowOpenAd() { devices::AdsUtils::ShowOpenAd(); }
void DesktopUtils::ReLoadOpenAds() { devices::AdsUtils::ReLoadOpenAds(); }
bool DesktopUtils::IsOpenAdAvailable() { return devices::AdsUtils::IsOpenAdAvailable(); }
std::string DesktopUtils::GetCountryCode() { return devices::CommonUtils::GetCountryCode(); }
void DesktopUtils::SetVibrator(int64_t milliseconds, int32_t amplitude) {
  devices::CommonUtils::SetVibrator(milliseconds, amplitude);
}

void DesktopUtils::SetBadger(int32_t num) {
  // RedNum starts at 0, so a first call with 0 does nothing.
  if (num == RedNum) return;
  // Remembered before the version test, so RedNum also follows the number where no badge is sent.
  RedNum = num;
  if (VersionNum < 24) return;
  // A text missing from the language table becomes an empty format, and the badge is still set.
  std::string title = FormatPlaceholders(MutilLge::GetValue("{0}惊喜{1}").value_or(""), {"👉👉", "💡💡"});
  std::string message = FormatPlaceholders(MutilLge::GetValue("{0}你可以领取{1}个奖励{2}").value_or(""),
                                           {"👉👉", std::to_string(num), "🎁🎁🎁🎁🎁🎁"});
  devices::CommonUtils::SetBadger(num, title, message);
}

bool DesktopUtils::CheckAppInstalled(const std::string& pkgName) { return devices::CommonUtils::CheckAppInstalled(pkgName); }
int64_t DesktopUtils::GetFreeDiskSpace() { return devices::CommonUtils::GetFreeDiskSpace(); }

void DesktopUtils::SetApplicationBrightnessTo(float value) {
  auto& env = devices::Environment::Get();
  // A negative value hands the brightness back to the system.
  if (value < 0) value = 1.0f;
  // Stored before the hook runs, so the value is kept even when no hook is set. Values above 1
  // pass through unchanged.
  env.brightness = value;
  if (env.hooks.brightness) env.hooks.brightness(value);
}

