// The primary ad service's stand-in: initialisation, a mediated third network,
// banner views, and interstitial, rewarded and rewarded-interstitial ads that are
// loaded by unit id and shown once. Each ad object has its own events; an event
// for an ad that was destroyed is dropped.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/devices/ads/AdTypes.h"

namespace devices::ads {

struct FullScreenEvents {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void(const AdError&)> showFailed;
  // The earned-reward callback of a rewarded show: only after the ad was watched to the end.
  std::function<void(const Reward&)> rewarded;
};

struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  std::function<void()> opened;  // full screen opened from the banner
  std::function<void()> closed;
};

class PrimaryAdService {
 public:
  // `done` runs once the service is ready (after the latency), for `owner`.
  void Initialize(const void* owner, std::function<void()> done);
  // Only meaningful on iOS; the desktop has nothing to pause.
  void SetiOSAppPauseOnBackground(bool) {}

  // The mediated third network.
  void SetThirdNetworkAgeRestrictedUser(bool on) { thirdAgeRestricted_ = on; }
  void SetThirdNetworkHasUserConsent(bool on) { thirdConsent_ = on; }
  void InitializeThirdNetwork();

  // Loads a full-screen ad of `format` (not Banner); `done` gets the ad or, with 0, an error.
  using LoadDone = std::function<void(AdId ad, const AdError* error)>;
  void Load(const void* owner, Format format, const std::string& unit, const AdRequest& request, LoadDone done);
  void SetEvents(AdId ad, FullScreenEvents events);
  // Shows a loaded ad once; failures come as showFailed.
  void Show(AdId ad);
  void Destroy(AdId ad);

  AdId CreateBanner(const void* owner, const std::string& unit, AdSize size, Edge edge, BannerEvents events);
  void SetBannerEvents(AdId banner, BannerEvents events);
  void LoadBanner(AdId banner, const AdRequest& request);
  void ShowBanner(AdId banner);
  void HideBanner(AdId banner);
  void SetBannerPosition(AdId banner, Edge edge);
  void DestroyBanner(AdId banner);

  void Forget(const void* owner);
  void Reset();

 private:
  struct Ad {
    const void* owner = nullptr;
    Format format = Format::Interstitial;
    std::string unit;
    HouseAd house;
    double loadedAtMs = -1;
    bool shown = false;
    FullScreenEvents events;
  };
  struct Banner {
    const void* owner = nullptr;
    std::string unit;
    AdSize size;
    Edge edge = Edge::Bottom;
    BannerEvents events;
    HouseAd house;
    bool loaded = false;
    bool visible = true;  // a banner view shows once loaded unless hidden
    uint64_t loadGen = 0;
  };
  void Fire(AdId ad, const char* what, std::function<void(FullScreenEvents&)> call, int64_t delayMs);
  void PlaceStrip(AdId id, const Banner& banner);
  int32_t CardSeconds(Format format) const;

  bool thirdAgeRestricted_ = false;
  bool thirdConsent_ = false;
  std::map<AdId, Ad> ads_;
  std::map<AdId, Banner> banners_;
};

}  // namespace devices::ads
