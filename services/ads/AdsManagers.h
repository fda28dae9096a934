// One manager per ad kind and placement: the primary wrapper and, where the
// kind has one, the fallback wrapper behind it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ads/FallbackAds.h"
#include "services/ads/PrimaryAds.h"

namespace VqCommon {

class BannerMgr {
 public:
  BannerMgr(std::vector<std::string> ids, devices::ads::AdSize size, devices::ads::Edge pos, bool visible);

  BannerAds Ads;
  std::unique_ptr<FallbackBannerAds> Fallback;  // the bottom banner only

  void AddFallback(bool visible);
  void BeginLoad(bool onlyLoad);
  void Hide();
  void SetPos(devices::ads::Edge pos);
  // Both wrappers every frame; the fallback banner is up only while the primary one is not loaded.
  void Update();
};

class InterstitialMgr {
 public:
  explicit InterstitialMgr(std::vector<std::string> ids);

  std::vector<std::string> IntersIDs;
  InterstitialAds Ads;
  std::unique_ptr<FallbackInterstitialAds> Fallback;

  void AddFallback();
  int32_t Update();
  // The primary interstitial is loaded (after expiry) or the fallback reports ready.
  bool IsLoaded();
  bool PrimaryLoaded() { return Ads.Ready(); }
  // Primary first, else the fallback if it reports ready.
  bool Show();
  bool IsShowing() const;
};

class InterstitialVideoMgr {
 public:
  explicit InterstitialVideoMgr(std::vector<std::string> ids);
  InterstitialVideoAds Ads;

  int32_t Update() { return Ads.Update(); }
  // Whole seconds since start when the ad loaded; not positive when none is ready.
  int32_t ReadyTime();
  bool Show() { return Ads.Show(); }
  bool IsShowing() const { return Ads.IsShowing(); }
};

class VideoMgr {
 public:
  explicit VideoMgr(std::vector<std::string> ids);
  VideoAds Ads;
  std::unique_ptr<FallbackVideoAds> Fallback;

  void AddFallback();
  int32_t Update();
  // The primary wrapper's readiness time if positive, else the fallback's.
  int32_t ReadyTime();
  // The primary wrapper if it is ready, else the fallback.
  bool Show();
  bool IsShowing() const;
};

}  // namespace VqCommon
