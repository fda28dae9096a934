// The fallback mediation service's stand-in: one listener per ad kind, a bottom
// banner, an interstitial loaded on request, and a rewarded video that the
// service keeps loaded by itself. Its events carry an AdInfo whose id tells one
// loaded ad from the next, so a late event of an earlier ad can be recognised.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/devices/ads/AdTypes.h"

namespace devices::ads {

struct AdInfo {
  uint64_t id = 0;
  std::string placement;
};

struct FallbackBannerListener {
  std::function<void(const AdInfo&)> loaded;
  std::function<void(const AdError&)> loadFailed;
};

struct FallbackInterstitialListener {
  std::function<void(const AdInfo&)> ready;
  std::function<void(const AdError&)> loadFailed;
  std::function<void(const AdInfo&)> opened;
  std::function<void(const AdError&, const AdInfo&)> showFailed;
  std::function<void(const AdInfo&)> closed;
};

struct FallbackRewardedListener {
  std::function<void(const AdInfo&)> opened;
  std::function<void(const AdInfo&)> closed;
  std::function<void(const AdInfo&)> available;
  std::function<void()> unavailable;
  std::function<void(const AdError&, const AdInfo&)> showFailed;
  // Only after the video was watched to the end.
  std::function<void(const Reward&, const AdInfo&)> rewarded;
};

class FallbackAdService {
 public:
  // The mediated networks' settings; the stand-ins have none to apply.
  void SetMetaData(const std::string&, const std::string&) {}
  // Starts the service for the given kinds; `initialised` runs later for `owner`.
  void Init(const void* owner, const std::string& appKey, const std::vector<Format>& kinds,
            std::function<void()> initialised);
  void OnApplicationPause(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  void SetBannerListener(const void* owner, FallbackBannerListener listener);
  void LoadBanner(AdSize size, Edge edge);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();

  void SetInterstitialListener(const void* owner, FallbackInterstitialListener listener);
  void LoadInterstitial();
  bool IsInterstitialReady() const;
  // Answers the id of the ad that goes up (its events carry it), 0 when none is ready.
  uint64_t ShowInterstitial();

  void SetRewardedListener(const void* owner, FallbackRewardedListener listener);
  bool IsRewardedVideoAvailable() const;
  // Answers the id of the video that goes up (its events carry it), 0 when none is available.
  uint64_t ShowRewardedVideo();

  void Forget(const void* owner);
  void Reset();

 private:
  template <typename L>
  struct Slot {
    const void* owner = nullptr;
    L listener;
  };
  struct Loaded {
    uint64_t id = 0;  // 0: nothing loaded
    HouseAd house;
    double loadedAtMs = -1;
  };
  // A loaded ad written over the one before, so its texts reuse their buffers.
  static void Refill(Loaded& ad);
  // Calls a listener through a copy of it: the call may replace the listener.
  template <typename... P, typename... A>
  static void Call(const std::function<void(P...)>& listener, const A&... args) {
    auto cb = listener;
    if (cb) cb(args...);
  }
  // Posts an event for the slot's owner; the listener is looked up on delivery.
  template <typename L, typename F, typename... A>
  void Fire(Slot<L>& slot, std::string name, int64_t delayMs, F L::*event, A... args);
  void LoadRewarded(int64_t delayMs);
  bool Fresh(const Loaded& ad) const;
  void PlaceBanner();

  bool initialised_ = false;
  bool paused_ = false;
  bool rewardedKind_ = false;
  Slot<FallbackBannerListener> banner_;
  Slot<FallbackInterstitialListener> inter_;
  Slot<FallbackRewardedListener> rewarded_;

  bool bannerLoading_ = false;
  Loaded bannerAd_;
  AdSize bannerSize_;
  Edge bannerEdge_ = Edge::Bottom;
  bool bannerVisible_ = false;
  uint64_t bannerStrip_ = 0;

  bool interLoading_ = false;
  Loaded interAd_;
  bool rewardedLoading_ = false;
  Loaded rewardedAd_;
};

}  // namespace devices::ads
