/*
 * Answers the game's native calls from the settings, the environment hooks and a small shared
 * state. Direct questions return at once, while the OS version and cut-out height are posted to
 * the "main" object through NativeChannel and picked up when it asks. Links are built here but
 * opened by OpenUrl, so its policy applies to them all. Settings are read on each call, so a
 * changed value shows in the next answer.
 */
#include "platform/devices/NativeUtils.h"

#include <filesystem>

#include "platform/devices/Environment.h"
#include "platform/devices/NativeChannel.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/UrlPolicy.h"

namespace devices {

namespace {
// Shared by the static methods of CommonUtils and AdsUtils; it lasts for the whole run, and
// Environment::Reset does not touch it.
struct State {
  bool adOpen = false;
  int badgerCalls = 0;
  AdsUtils::OpenAdHooks openAds;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

std::string UrlEncode(const std::string& text) { return engine::PercentEncode(text); }

void CommonUtils::GetAndroidVersion() {
  NativeChannel::Get().Post("main", "ResultOsVersion", Settings::Get().Text("device.osVersion", "30"));
}

std::string CommonUtils::GetCountryCode() { return Settings::Get().Text("device.countryCode", "US"); }

void CommonUtils::SetVibrator(int64_t milliseconds, int32_t amplitude) {
  auto& env = Environment::Get();
  // Counted before any hook is tried, so the number tells of requests, not of vibrations that took
  // place.
  ++env.vibrations;
  // The shake follows both when no vibrate hook is set and when the hook answers false. It gets
  // the duration but not the amplitude.
  if (env.hooks.vibrate && env.hooks.vibrate(milliseconds, amplitude)) return;
  if (env.hooks.shake) env.hooks.shake(milliseconds);
}

void CommonUtils::SetBadger(int32_t num, const std::string& title, const std::string& message) {
  ++S().badgerCalls;
  engine::log::Info("app badge {} ({} / {})", num, title, message);
}

int32_t CommonUtils::BadgerCalls() { return S().badgerCalls; }

bool CommonUtils::CheckAppInstalled(const std::string& pkgName) {
  for (const auto& p : Settings::Get().List("device.installedApps")) {
    if (p == pkgName) return true;
  }
  return false;
}

int64_t CommonUtils::GetFreeDiskSpace() {
  std::error_code ec;
  auto dir = Environment::Get().dataDir;
  // With no data folder set, the current folder is measured instead. Both calls report through
  // `ec` rather than throwing, and a failure gives 0, which a caller cannot tell from a full disk.
  auto info = std::filesystem::space(dir.empty() ? std::filesystem::current_path(ec) : dir, ec);
  return ec ? 0 : static_cast<int64_t>(info.available);
}

bool AdsUtils::copyTextToClipboard(const std::string& title, const std::string& context) {
  auto& env = Environment::Get();
  // Recorded before the hook runs, so it holds the text even when the copy fails. Without a hook
  // the copy counts as done.
  env.lastClipboard = context;
  bool ok = env.hooks.setClipboard ? env.hooks.setClipboard(context) : true;
  if (!ok) engine::log::Warn("clipboard: could not copy \"{}\"", title);
  return ok;
}

void AdsUtils::SetAdOpen(bool open) { S().adOpen = open; }
bool AdsUtils::LastAdOpen() { return S().adOpen; }

bool AdsUtils::JumpAppStore() {
  std::string url = Settings::Get().Text("store.appUrl", "https://example.org/apps/{pkg}");
  // Replaces the first {pkg}, which is 5 characters long, so "apps/{pkg}" ends in the package
  // name. An address without the mark is opened as it stands.
  if (auto at = url.find("{pkg}"); at != std::string::npos) url.replace(at, 5, GetPkgName());
  return OpenUrl(url);
}

// Links may come from downloaded data; OpenUrl lets only https: and market: links through.
bool AdsUtils::JumpAppStoreURL(const std::string& url) { return OpenUrl(url); }

bool AdsUtils::JumpYoutubeURL(const std::string& id) {
  std::string base = Settings::Get().Text("store.videoChannelUrl", "https://example.org/channel/");
  // The id is encoded so that characters with a meaning in a URL stay part of the id.
  return OpenUrl(base + UrlEncode(id));
}

bool AdsUtils::SendEmail(const std::string& email, const std::string& title, const std::string& content,
                         const std::string& error) {
  // The address comes from the settings: it must be one address, or it could add fields of its own.
  std::string url = engine::MailtoUrl(email, title, content);
  if (url.empty()) {
    engine::log::Warn("not opened: the support address \"{}\" is not one mail address", engine::UrlForLog(email));
    return false;
  }
  // `error` is only the caller's text for the log; it does not change the result.
  if (OpenUrl(url)) return true;
  engine::log::Warn("no mail program answered: {}", error);
  return false;
}

std::string AdsUtils::GetUmengInfo() { return Settings::Get().Text("analytics.sign"); }
std::string AdsUtils::GetDeviceID() { return Settings::Get().Text("device.id", "desktop"); }
std::string AdsUtils::GetPkgName() { return Settings::Get().Text("app.package", "org.example.watersort"); }

void AdsUtils::SetOpenAdHooks(OpenAdHooks hooks) { S().openAds = std::move(hooks); }
// Does nothing without a hook and does not check availability; callers ask IsOpenAdAvailable for
// that.
void AdsUtils::ShowOpenAd() {
  if (S().openAds.show) S().openAds.show();
}
void AdsUtils::ReLoadOpenAds() {
  if (S().openAds.reload) S().openAds.reload();
}
bool AdsUtils::IsOpenAdAvailable() { return S().openAds.available && S().openAds.available(); }

void NotchFit::GetHeight() {
  auto& s = Settings::Get();
  // Left and right are fixed at 0, so a cut-out height of 80 is sent as "0|0|80".
  std::string answer = "0|0|" + std::to_string(s.Int("device.cutoutHeight", 0));
  NativeChannel::Get().Post("main", "GetFitHeight", answer, s.Int("device.cutoutDelayMs", 0));
}

}  // namespace devices
