/*
 * Runs banner, interstitial and rewarded ads side by side, each with one listener slot, one loaded
 * ad and one loading flag, and reports results through delayed posts on AdNetworks. Banners and
 * interstitials load on request once the post made by Init has run. Rewarded videos load
 * themselves: after Init, after a failed load, after a show, and when a show finds nothing fresh.
 * Showing a full-screen ad empties its slot before the card is queued, so the card's callbacks
 * carry a copy of the ad's id.
 */
#include "platform/devices/ads/FallbackAdService.h"

#include <algorithm>

#include "platform/devices/ads/AdNetworks.h"
#include "platform/engine/Log.h"

namespace devices::ads {

namespace {
constexpr int64_t kEventDelayMs = 50;
// The service tries again by itself after a rewarded video did not fill.
constexpr int64_t kRewardedRetryMs = 30000;

AdNetworks& Net() {
  return AdNetworks::Get();
}
}  // namespace

// The slot is captured by reference and the event as a member pointer, so the listener set at
// delivery time gets the event, while the owner is the one at posting time. The slot must
// therefore be a member of the service, not a local. The arguments are copied because the caller's
// locals are gone by then.
template <typename L, typename F, typename... A>
void FallbackAdService::Fire(Slot<L>& slot, std::string name, int64_t delayMs, F L::*event, A... args) {
  Net().Post(slot.owner, std::move(name), delayMs, [&slot, event, args...] { Call(slot.listener.*event, args...); });
}

void FallbackAdService::Init(const void* owner, const std::string& appKey, const std::vector<Format>& kinds,
                             std::function<void()> initialised) {
  if (appKey.empty()) engine::log::Warn("ads: the fallback service was started without an app key");
  rewardedKind_ = std::find(kinds.begin(), kinds.end(), Format::Rewarded) != kinds.end();
  Net().Post(owner, "fallback initialised", Net().Latency(), [this, initialised = std::move(initialised)] {
    // Only the first post to arrive starts the service; the callback of a repeated Init is not
    // run.
    if (initialised_) return;
    initialised_ = true;
    if (rewardedKind_) LoadRewarded(0);
    if (initialised) initialised();
  });
}

bool FallbackAdService::Fresh(const Loaded& ad) const {
  // The limit itself still counts as fresh: with expireMs at 1000, an ad loaded at 5000 is fresh
  // at 6000 and stale at 6001.
  return ad.id != 0 && ad.loadedAtMs >= 0 && Net().NowMs() - ad.loadedAtMs <= static_cast<double>(Net().Cfg().expireMs);
}

void FallbackAdService::Refill(Loaded& ad) {
  ad.id = Net().NextId();
  ad.house = Net().PickHouseAd();
  ad.loadedAtMs = Net().NowMs();
}

// ----- banner -----

void FallbackAdService::SetBannerListener(const void* owner, FallbackBannerListener listener) {
  banner_ = {owner, std::move(listener)};
}

// Brings the strip in line with the current state, so callers change the fields first and then
// call this. The strip has its own id, apart from the ad's, which stays the same from one load to
// the next.
void FallbackAdService::PlaceBanner() {
  if (bannerAd_.id != 0 && bannerVisible_) {
    Net().ShowStrip({bannerStrip_, "fallback", "banner", bannerEdge_, bannerSize_, bannerAd_.house});
  } else if (bannerStrip_ != 0) {
    Net().HideStrip(bannerStrip_);
  }
}

void FallbackAdService::LoadBanner(AdSize size, Edge edge) {
  if (!initialised_) {
    engine::log::Warn("ads: fallback banner load before the service was initialised");
    return;
  }
  if (bannerLoading_) return;
  auto& net = Net();
  net.CountLoad("fallback.banner");
  bannerLoading_ = true;
  bannerSize_ = size;
  bannerEdge_ = edge;
  // A load undoes an earlier HideBanner, but a hide made while the load is under way still holds,
  // because PlaceBanner reads the flag on arrival.
  bannerVisible_ = true;
  if (bannerStrip_ == 0) bannerStrip_ = net.NextId();
  auto failure = net.LoadOutcome();
  net.Post(banner_.owner, failure ? "fallback banner failed" : "fallback banner loaded", net.Latency(),
           [this, failure] {
             if (!bannerLoading_) return;
             bannerLoading_ = false;
             // A failed reload leaves the banner loaded before it in place.
             if (failure) return Call(banner_.listener.loadFailed, *failure);
             Refill(bannerAd_);
             PlaceBanner();
             Call(banner_.listener.loaded, AdInfo{bannerAd_.id, "banner"});
           });
}

void FallbackAdService::DisplayBanner() {
  bannerVisible_ = true;
  PlaceBanner();
}

void FallbackAdService::HideBanner() {
  bannerVisible_ = false;
  PlaceBanner();
}

void FallbackAdService::DestroyBanner() {
  if (bannerStrip_ != 0) Net().HideStrip(bannerStrip_);
  bannerAd_ = {};
  // Also calls off a load under way: its answer finds the flag down and is dropped, unless a new
  // load has begun.
  bannerLoading_ = false;
}

// ----- interstitial -----

void FallbackAdService::SetInterstitialListener(const void* owner, FallbackInterstitialListener listener) {
  inter_ = {owner, std::move(listener)};
}

void FallbackAdService::LoadInterstitial() {
  if (!initialised_) {
    engine::log::Warn("ads: fallback interstitial load before the service was initialised");
    return;
  }
  // A call turned away here gets no event, so a caller must not wait for ready without asking
  // IsInterstitialReady. An expired ad does not block a new load.
  if (interLoading_ || Fresh(interAd_)) return;
  auto& net = Net();
  net.CountLoad("fallback.interstitial");
  interLoading_ = true;
  auto failure = net.LoadOutcome();
  net.Post(inter_.owner, failure ? "fallback interstitial failed" : "fallback interstitial loaded", net.Latency(),
           [this, failure] {
             if (!interLoading_) return;
             interLoading_ = false;
             if (failure) return Call(inter_.listener.loadFailed, *failure);
             Refill(interAd_);
             Call(inter_.listener.ready, AdInfo{interAd_.id, "interstitial"});
           });
}

bool FallbackAdService::IsInterstitialReady() const {
  return Fresh(interAd_);
}

uint64_t FallbackAdService::ShowInterstitial() {
  auto& net = Net();
  AdInfo info{interAd_.id, "interstitial"};
  auto fail = [&](ErrorCode code, const char* message) {
    Fire(inter_, "fallback interstitial show failed", kEventDelayMs, &FallbackInterstitialListener::showFailed,
         AdError{code, message}, info);
  };
  if (!Fresh(interAd_)) {
    fail(ErrorCode::NotReady, "no interstitial ready");
    return 0;
  }
  // This failure leaves the ad in its slot, so it can be shown again later. The id is returned so
  // that the caller can match the showFailed event to it.
  if (net.Uniform() < net.Cfg().showFailRate) {
    fail(ErrorCode::Internal, "could not show");
    return info.id;
  }
  HouseAd house = interAd_.house;
  interAd_ = {};
  AdCard card{Format::Interstitial, "fallback", "interstitial", house, net.Cfg().interstitialSeconds, false};
  net.QueueCard(
      std::move(card),
      [this, info](bool shown) {
        // The slot was emptied before queueing, so a refused card uses up the ad as well; a new
        // one needs another LoadInterstitial.
        if (!shown) {
          Fire(inter_, "fallback interstitial show failed", kEventDelayMs, &FallbackInterstitialListener::showFailed,
               AdError{ErrorCode::PresenterRefused, "the card could not be put up"}, info);
          return;
        }
        Fire(inter_, "fallback interstitial opened", kEventDelayMs, &FallbackInterstitialListener::opened, info);
      },
      [this, info](AdPresenter::Outcome) {
        Fire(inter_, "fallback interstitial closed", kEventDelayMs, &FallbackInterstitialListener::closed, info);
      });
  return info.id;
}

// ----- rewarded video -----

void FallbackAdService::SetRewardedListener(const void* owner, FallbackRewardedListener listener) {
  rewarded_ = {owner, std::move(listener)};
  // A listener that comes after the video loaded still hears that it is there.
  if (Fresh(rewardedAd_)) {
    AdInfo info{rewardedAd_.id, "rewarded"};
    Net().Post(owner, "fallback rewarded available", 0, [this, info] {
      // The video may have been shown or replaced since the post was made; the id check keeps it
      // from being announced then.
      if (rewardedAd_.id == info.id) Call(rewarded_.listener.available, info);
    });
  }
}

// Works in two posts: one waits out delayMs, the next delivers the outcome after the latency. The
// loading flag covers both, so other calls made during a 30-second retry wait are dropped rather
// than bringing the load forward.
void FallbackAdService::LoadRewarded(int64_t delayMs) {
  if (rewardedLoading_) return;
  rewardedLoading_ = true;
  auto& net = Net();
  // The service loads on its own schedule; the listener may not exist yet, so the
  // answer is looked up on delivery and has no owner to be forgotten with.
  net.Post(nullptr, "fallback rewarded load", delayMs, [this] {
    auto& n = Net();
    n.CountLoad("fallback.rewarded");
    auto failure = n.LoadOutcome();
    n.Post(nullptr, failure ? "fallback rewarded unavailable" : "fallback rewarded available", n.Latency(),
           [this, failure] {
             // Has to come down before the retry below, or LoadRewarded would return at once and
             // the chain of retries would end.
             rewardedLoading_ = false;
             if (failure) {
               rewardedAd_ = {};
               Call(rewarded_.listener.unavailable);
               LoadRewarded(kRewardedRetryMs);
               return;
             }
             Refill(rewardedAd_);
             Call(rewarded_.listener.available, AdInfo{rewardedAd_.id, "rewarded"});
           });
  });
}

bool FallbackAdService::IsRewardedVideoAvailable() const {
  return Fresh(rewardedAd_);
}

uint64_t FallbackAdService::ShowRewardedVideo() {
  auto& net = Net();
  AdInfo info{rewardedAd_.id, "rewarded"};
  auto failWith = [&](AdError error) {
    Fire(rewarded_, "fallback rewarded show failed", kEventDelayMs, &FallbackRewardedListener::showFailed, error, info);
  };
  if (!Fresh(rewardedAd_)) {
    failWith({ErrorCode::NotReady, "no rewarded video available"});
    // A video that expires unshown is not renewed by any timer; this failed show is what starts
    // its replacement.
    if (!rewardedLoading_ && initialised_ && rewardedKind_) LoadRewarded(0);
    return 0;
  }
  if (net.Uniform() < net.Cfg().showFailRate) {
    failWith({ErrorCode::Internal, "could not show"});
    return info.id;
  }
  HouseAd house = rewardedAd_.house;
  rewardedAd_ = {};
  AdCard card{Format::Rewarded, "fallback", "rewarded", house, net.Cfg().rewardedSeconds, true};
  net.QueueCard(
      std::move(card),
      [this, info](bool shown) {
        auto& n = Net();
        if (!shown) {
          Fire(rewarded_, "fallback rewarded show failed", kEventDelayMs, &FallbackRewardedListener::showFailed,
               AdError{ErrorCode::PresenterRefused, "the card could not be put up"}, info);
        } else {
          Fire(rewarded_, "fallback rewarded opened", kEventDelayMs, &FallbackRewardedListener::opened, info);
        }
        // The video is gone either way; the service fetches the next one.
        n.Post(nullptr, "fallback rewarded unavailable", 0, [this] {
          if (rewardedAd_.id == 0) Call(rewarded_.listener.unavailable);
        });
        // Called as the card goes up or is refused, not when it closes, so the next video can
        // arrive while this one is still playing.
        LoadRewarded(n.Latency());
      },
      [this, info](AdPresenter::Outcome outcome) {
        // The reward is posted without delay and closed 50 ms later, so the reward is due first.
        if (outcome == AdPresenter::Outcome::Watched) {
          Fire(rewarded_, "fallback rewarded reward", 0, &FallbackRewardedListener::rewarded, Reward{}, info);
        }
        Fire(rewarded_, "fallback rewarded closed", kEventDelayMs, &FallbackRewardedListener::closed, info);
      });
  return info.id;
}

void FallbackAdService::Forget(const void* owner) {
  // An empty slot has a null owner too and would otherwise match.
  if (owner == nullptr) return;
  if (banner_.owner == owner) {
    banner_ = {};
    DestroyBanner();
  }
  // Only the listener goes: a loaded interstitial or rewarded video belongs to the service and
  // stays for the next owner.
  if (inter_.owner == owner) inter_ = {};
  if (rewarded_.owner == owner) rewarded_ = {};
}

void FallbackAdService::Reset() {
  *this = FallbackAdService();
}

}  // namespace devices::ads
