// The desktop implementation of the device bridge, over the native-class stand-ins.
#pragma once

#include "framework/bridge/SDKUtils.h"

// The implementation on the desktop, over the native-class stand-ins.
class DesktopUtils final : public ISDKUtils {
 public:
  void Start() override;
  void Update() override;

  void Init() override;
  void Fit() override;
  void GetOSVersion() override;
  bool Clipboard(const std::string& title, const std::string& context) override;
  void SetAbOpen(bool b) override;
  bool JumpAppStore() override;
  bool JumpAppStoreUrl(const std::string& url) override;
  bool JumpYoutubeURL(const std::string& id) override;
  bool SendEmail(const std::string& email, const std::string& title, const std::string& content,
                 const std::string& error) override;
  std::string RequestSign() override;
  std::string GetDeviceID() override;
  std::string GetPkgName() override;
  void ShowOpenAd() override;
  void ReLoadOpenAds() override;
  bool IsOpenAdAvailable() override;
  std::string GetCountryCode() override;
  void SetVibrator(int64_t milliseconds, int32_t amplitude) override;
  void SetBadger(int32_t num) override;
  bool CheckAppInstalled(const std::string& pkgName) override;
  int64_t GetFreeDiskSpace() override;
  void SetApplicationBrightnessTo(float value) override;

  int32_t RedNum = 0;  // the badge count last set

 private:
  bool firstFrame_ = true;
};

// Makes SDKUtils attach the desktop bridge; every program and test that includes this header gets it.
void InstallDesktopBridge();
inline const bool kDesktopBridgeInstalled = (InstallDesktopBridge(), true);
