// Wrappers over the primary ad service: banner views and the three full-screen
// kinds (interstitial, rewarded video, rewarded interstitial).
#pragma once

#include "platform/devices/ads/AdTypes.h"
#include "services/ads/IAds.h"

namespace VqCommon {

class BannerAds final : public IAds {
 public:
  BannerAds(std::vector<std::string> ids, devices::ads::AdSize size, devices::ads::Edge pos);

  devices::ads::Edge Pos;
  devices::ads::AdSize AdSize;

  // Unless onlyLoad, the banner is wanted (NeedOpen). Loads from NONE; shows when loaded and wanted.
  void BeginLoad(bool onlyLoad) override;
  void Destroy() override;
  // Hides the view and clears NeedOpen.
  void Hide() override;
  bool Show() override;
  void SetPos(devices::ads::Edge pos);

 private:
  void LoadId();
  void OnLoaded(devices::ads::AdId view);
  void OnFailed(devices::ads::AdId view);

  devices::ads::AdId view_ = 0;
};

// Loading by id list, showing once, expiry, and the per-ad events of the primary service.
class PrimaryFullScreenAds : public IAds {
 public:
  static constexpr int32_t kExpireSeconds = 3000;

  void BeginLoad(bool onlyLoad) override;
  // Checks expiry first.
  int32_t Update() override;
  bool Show() override;
  void Destroy() override;
  // Drops an ad that has been loaded for more than 3000 s (NONE, times -1, "CleanAds").
  void CheckExpire();
  // Loaded, after the expiry check.
  bool Ready();

 protected:
  PrimaryFullScreenAds(std::vector<std::string> ids, devices::ads::Format format, const char* kind);
  // The wrapper's loaded-at time field (whole seconds since start, -1 none).
  virtual int32_t& LoadedTime() = 0;
  virtual void OnOpened() {}
  virtual void OnShowFailed();
  // By default the rewarded kinds' rules: success only with the earned reward.
  virtual void OnClosed();
  virtual void OnReward();
  virtual bool SkipsEmptyId() const { return false; }
  void OnSessionEnd(uint64_t ad) override;

 private:
  void LoadId();
  void OnLoadDone(uint64_t token, devices::ads::AdId ad, const devices::ads::AdError* error);

  devices::ads::Format format_;
  const char* kind_;
  devices::ads::AdId ad_ = 0;
  uint64_t token_ = 0;
};

class InterstitialAds final : public PrimaryFullScreenAds {
 public:
  explicit InterstitialAds(std::vector<std::string> ids);

  int32_t OpenTouchTime = -1;  // ms left of the show watchdog, -1 off
  int32_t CanLookTime = -1;

  int32_t Update() override;
  bool Show() override;

 protected:
  int32_t& LoadedTime() override { return CanLookTime; }
  void OnOpened() override;
  void OnClosed() override;
};

class VideoAds final : public PrimaryFullScreenAds {
 public:
  explicit VideoAds(std::vector<std::string> ids);
  int32_t CanLookVideoTime = -1;
  float RefashTime() override { return 20; }

 protected:
  int32_t& LoadedTime() override { return CanLookVideoTime; }
};

class InterstitialVideoAds final : public PrimaryFullScreenAds {
 public:
  explicit InterstitialVideoAds(std::vector<std::string> ids);
  int32_t CanLookVideoTime = -1;
  float RefashTime() override { return 20; }

 protected:
  int32_t& LoadedTime() override { return CanLookVideoTime; }
  bool SkipsEmptyId() const override { return true; }
};

}  // namespace VqCommon
