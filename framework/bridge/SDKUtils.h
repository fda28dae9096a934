// The device bridge: one object (SDKUtils::inst) whose operations reach the
// native side (store links, mail, clipboard, vibration, brightness, badge,
// app-open ads, installed apps, the screen cut-out, the OS version). The
// framework declares it; the device layer provides the implementation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"

// The bridge's operations; the desktop implementation below calls the stand-ins.
class ISDKUtils : public engine::Behaviour {
 public:
  // Clears SDKUtils::inst when it names this bridge.
  ~ISDKUtils() override;

  int32_t VersionNum = -1;  // the OS version, -1 until it arrives
  bool isInitScreen = false;

  virtual void Init() {}
  virtual void Fit() {}
  virtual void GetOSVersion() {}
  virtual bool Clipboard(const std::string& title, const std::string& context) = 0;
  // Counts the launches that ask for app-open ads; the native side gets true from the fourth.
  virtual void SetAbOpen(bool b) = 0;
  virtual bool JumpAppStore() = 0;
  virtual bool JumpAppStoreUrl(const std::string& url) = 0;
  virtual bool JumpYoutubeURL(const std::string& id) = 0;
  // False when no mail program could be asked (the settings window then shows its fallback text).
  virtual bool SendEmail(const std::string& email, const std::string& title, const std::string& content,
                         const std::string& error) = 0;
  virtual std::string RequestSign() = 0;
  virtual std::string GetDeviceID() = 0;
  virtual std::string GetPkgName() = 0;
  virtual void ShowOpenAd() = 0;
  virtual void ReLoadOpenAds() = 0;
  virtual bool IsOpenAdAvailable() = 0;
  virtual std::string GetCountryCode() = 0;
  virtual void SetVibrator(int64_t milliseconds, int32_t amplitude) = 0;
  virtual void SetBadger(int32_t num) = 0;
  virtual bool CheckAppInstalled(const std::string& pkgName) = 0;
  virtual int64_t GetFreeDiskSpace() = 0;
  virtual void SetApplicationBrightnessTo(float value) = 0;

  // Answers of the native side.
  void GetFitHeight(const std::string& str);
  // The cut-out height in a fit answer: its third "|" field, 0 when that does not parse.
  static int32_t ParseFitHeight(const std::string& str);
  void ResultOsVersion(const std::string& version);
  // Reports the screen to the entry once: width, height, cut-out height.
  void InitScreen(int32_t fit);
};

// The component on "main" that installs the bridge made by `Factory`.
class SDKUtils final : public engine::Behaviour {
 public:
  static inline ISDKUtils* inst = nullptr;
  // Attaches the implementation to the object and answers it; set by the device layer.
  static inline std::function<ISDKUtils&(engine::GameObject&)> Factory;
  void Start() override;
};
