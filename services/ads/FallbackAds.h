// Wrappers over the fallback mediation service. Its listeners are registered
// once per kind; the service names its placements itself.
#pragma once

#include "platform/devices/ads/AdTypes.h"
#include "services/ads/IAds.h"

namespace VqCommon {

class FallbackBannerAds final : public IAds {
 public:
  FallbackBannerAds();

  devices::ads::Edge Pos = devices::ads::Edge::Bottom;  // always at the bottom
  devices::ads::AdSize AdSize;                          // the standard banner
  bool IsInitEvent = false;

  void BeginLoad(bool onlyLoad) override;
  void Destroy() override;
  void Hide() override;
  bool Show() override;
  // The bottom-banner manager shows this one only while the primary banner is not loaded.
  void SetSuppressed(bool suppressed);

 private:
  void Place();
  bool suppressed_ = false;
  bool shown_ = false;
};

class FallbackInterstitialAds final : public IAds {
 public:
  FallbackInterstitialAds() = default;

  int32_t OpenTouchTime = -1;
  bool isInitEvent = false;

  void BeginLoad(bool onlyLoad) override;
  int32_t Update() override;
  bool Show() override;
  // The service's own ready query.
  bool IsReady() const;

 private:
  void InitEvents();
};

class FallbackVideoAds final : public IAds {
 public:
  FallbackVideoAds();

  int32_t CanLookVideoTime = -1;
  bool IsInitEvent = false;

  float RefashTime() override { return 20; }
  // The service loads rewarded videos on its own: nothing to ask for.
  void BeginLoad(bool onlyLoad) override {}
  bool Show() override;
  // Readiness time, only while the service also says a video is available.
  int32_t ReadyTime();

 private:
  void InitEvents();
};

}  // namespace VqCommon
