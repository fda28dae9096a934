// Desktop stand-ins for the app's native classes: "vq.common.Utils"
// (CommonUtils), "VqUtils.AdsUtils" (AdsUtils) and the notch-fit library.
// They answer from the settings and the desktop, and post late answers to the
// scene object "main" through the native channel, as the device would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace devices {

class CommonUtils {
 public:
  // Answers later with ResultOsVersion(<settings device.osVersion>).
  static void GetAndroidVersion();
  static std::string GetCountryCode();
  // Haptics if the machine has them, else a short shake of the picture.
  static void SetVibrator(int64_t milliseconds, int32_t amplitude);
  // The desktop has no app-icon badge: logged only.
  static void SetBadger(int32_t num, const std::string& title, const std::string& message);
  // True for packages listed in settings device.installedApps.
  static bool CheckAppInstalled(const std::string& pkgName);
  // Free bytes on the file system of the data folder.
  static int64_t GetFreeDiskSpace();
  static int32_t BadgerCalls();
};

class AdsUtils {
 public:
  static bool copyTextToClipboard(const std::string& title, const std::string& context);
  static void SetAdOpen(bool open);
  static bool LastAdOpen();
  // The store page of this collection (settings store.appUrl with {pkg}).
  static bool JumpAppStore();
  static bool JumpAppStoreURL(const std::string& url);
  static bool JumpYoutubeURL(const std::string& id);
  // Opens a mailto: address; false when no mail program could be asked.
  static bool SendEmail(const std::string& email, const std::string& title, const std::string& content,
                        const std::string& error);
  static std::string GetUmengInfo();
  static std::string GetDeviceID();
  static std::string GetPkgName();

  // App-open ads: the ad stand-ins plug in here; without them none is ever available.
  struct OpenAdHooks {
    std::function<bool()> available;
    std::function<void()> show;
    std::function<void()> reload;
  };
  static void SetOpenAdHooks(OpenAdHooks hooks);
  static void ShowOpenAd();
  static void ReLoadOpenAds();
  static bool IsOpenAdAvailable();
};

class NotchFit {
 public:
  // Answers later with GetFitHeight("<left>|<right>|<top cut-out>") after settings device.cutoutDelayMs.
  static void GetHeight();
};

// Percent-encodes a text for a URL query or mailto: field.
std::string UrlEncode(const std::string& text);

}  // namespace devices
