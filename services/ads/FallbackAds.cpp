/*
 * Adapts the fallback service's banner, interstitial and rewarded video to the IAds state machine.
 * Listeners move Status while loading, and during a show they write the outcome of the session
 * whose id matches. The banner has no session: Place compares what is wanted with what is shown.
 * The interstitial and the video both ask the service whether an ad is ready before a show.
 */
#include "services/ads/FallbackAds.h"

#include "platform/devices/ads/AdNetworks.h"
#include "platform/devices/ads/FallbackAdService.h"
#include "platform/engine/Log.h"
#include "services/ads/AdsData.h"

namespace VqCommon {

namespace {
devices::ads::FallbackAdService& Service() {
  return devices::ads::AdNetworks::Get().Fallback();
}
}  // namespace

// ----- banner -----

FallbackBannerAds::FallbackBannerAds() : IAds(AdsData::FallbackBannerIDs), AdSize(devices::ads::StandardBanner()) {}

void FallbackBannerAds::BeginLoad(bool onlyLoad) {
  // NeedOpen is not cleared by a load-only call, so an automatic retry keeps an earlier wish to
  // show the banner.
  if (!onlyLoad) NeedOpen = true;
  if (!IsInitEvent) {
    IsInitEvent = true;
    devices::ads::FallbackBannerListener listener;
    listener.loaded = [this](const devices::ads::AdInfo&) {
      if (Status != ADS_STATUS::LOAD) return;
      Status = ADS_STATUS::DONE;
      // The service puts a loaded banner up by itself; say what is wanted.
      shown_ = true;
      Place();
    };
    listener.loadFailed = [this](const devices::ads::AdError&) {
      if (Status != ADS_STATUS::LOAD) return;
      // Destroy puts Status back to NONE, which lets IAds::Update try again once its timer has run
      // out.
      Destroy();
    };
    Service().SetBannerListener(Owner(), std::move(listener));
  }
  if (IDs.empty() || Status == ADS_STATUS::LOAD) return;
  if (Status == ADS_STATUS::NONE) {
    Status = ADS_STATUS::LOAD;
    Service().LoadBanner(AdSize, Pos);
  } else if (Status == ADS_STATUS::DONE && !onlyLoad) {
    Place();
  }
}

// Calls the service only on a change. If a banner loads while suppressed, the listener sets shown_
// to true and want is false, so HideBanner is called; without that assignment both would be false
// and the banner would stay up.
void FallbackBannerAds::Place() {
  bool want = Status == ADS_STATUS::DONE && NeedOpen && !suppressed_;
  if (want == shown_) return;
  shown_ = want;
  if (want) {
    Service().DisplayBanner();
  } else {
    Service().HideBanner();
  }
}

bool FallbackBannerAds::Show() {
  Place();
  return Status == ADS_STATUS::DONE;
}

void FallbackBannerAds::Hide() {
  NeedOpen = false;
  Place();
}

void FallbackBannerAds::SetSuppressed(bool suppressed) {
  suppressed_ = suppressed;
  Place();
}

void FallbackBannerAds::Destroy() {
  Service().DestroyBanner();
  // The service's banner is gone, so a later Place must not take it for visible.
  shown_ = false;
  Status = ADS_STATUS::NONE;
}

// ----- interstitial -----

void FallbackInterstitialAds::InitEvents() {
  if (isInitEvent) return;
  isInitEvent = true;
  devices::ads::FallbackInterstitialListener listener;
  listener.ready = [this](const devices::ads::AdInfo&) {
    if (Status == ADS_STATUS::LOAD) Status = ADS_STATUS::DONE;
  };
  listener.loadFailed = [this](const devices::ads::AdError&) {
    if (Status == ADS_STATUS::LOAD) Status = ADS_STATUS::NONE;
  };
  listener.opened = [this](const devices::ads::AdInfo& info) {
    // Opening already counts as success, but the session goes on until the ad closes and Update
    // has taken the outcome.
    if (InSession(info.id)) Answer(ADS_STATUS::SHOW);
  };
  listener.closed = [this](const devices::ads::AdInfo& info) {
    if (!InSession(info.id)) return;
    // Covers a close without an earlier open event; after an open, Answer ignores this second
    // outcome.
    Answer(ADS_STATUS::SHOW);
    AdGone();
  };
  listener.showFailed = [this](const devices::ads::AdError& error, const devices::ads::AdInfo& info) {
    if (!InSession(info.id)) return;
    engine::log::Info("ads: fallback interstitial failed to show: {}", error.message);
    Answer(ADS_STATUS::CLOSE);
    AdGone();
  };
  Service().SetInterstitialListener(Owner(), std::move(listener));
}

void FallbackInterstitialAds::BeginLoad(bool onlyLoad) {
  InitEvents();
  if (Status != ADS_STATUS::NONE) return;
  NeedOpen = !onlyLoad;
  // An ad the service already holds is taken as loaded, without a second request.
  if (Service().IsInterstitialReady()) {
    Status = ADS_STATUS::DONE;
    return;
  }
  Status = ADS_STATUS::LOAD;
  Service().LoadInterstitial();
}

bool FallbackInterstitialAds::IsReady() const {
  return Service().IsInterstitialReady();
}

bool FallbackInterstitialAds::Show() {
  // Readiness comes from the service and not from Status, so a ready ad can be shown even while
  // Status is still LOAD.
  if (IsShowing() || !IsReady()) return false;
  uint64_t id = Service().ShowInterstitial();
  // Id 0 means that no show started: Status stays as it is and no session begins.
  if (id == 0) return false;
  // The loaded ad is used up. Status has to be free for the outcome that Answer writes later.
  Status = ADS_STATUS::NONE;
  BeginSession(id);
  OpenTouchTime = kOpenWatchdogMs;
  return true;
}

int32_t FallbackInterstitialAds::Update() {
  return OpenWatchdog(OpenTouchTime, IAds::Update());
}

// ----- rewarded video -----

FallbackVideoAds::FallbackVideoAds() {
  // Registered at construction because BeginLoad does nothing for this kind, so it cannot do it on
  // first use as the other two do.
  InitEvents();
}

void FallbackVideoAds::InitEvents() {
  if (IsInitEvent) return;
  IsInitEvent = true;
  devices::ads::FallbackRewardedListener listener;
  listener.available = [this](const devices::ads::AdInfo&) {
    // Writing DONE now could overwrite an outcome that Update has not reported yet. Otherwise any
    // state is accepted, including NONE, since the service loads without being asked.
    if (IsShowing() || Status == ADS_STATUS::SHOW || Status == ADS_STATUS::CLOSE) return;
    Status = ADS_STATUS::DONE;
    CanLookVideoTime = WholeSeconds(Now());
  };
  listener.unavailable = [this] {
    if (IsShowing() || Status != ADS_STATUS::DONE) return;
    Status = ADS_STATUS::NONE;
    CanLookVideoTime = -1;
  };
  listener.closed = [this](const devices::ads::AdInfo& info) {
    // The reward event may follow the close, so this starts the grace period and does not answer
    // CLOSE at once.
    if (InSession(info.id)) ClosedWithoutReward();
  };
  listener.showFailed = [this](const devices::ads::AdError& error, const devices::ads::AdInfo& info) {
    if (!InSession(info.id)) return;
    engine::log::Info("ads: fallback rewarded video failed to show: {}", error.message);
    Answer(ADS_STATUS::CLOSE);
    AdGone();
  };
  listener.rewarded = [this](const devices::ads::Reward&, const devices::ads::AdInfo& info) {
    if (InSession(info.id)) Answer(ADS_STATUS::SHOW);
  };
  Service().SetRewardedListener(Owner(), std::move(listener));
}

int32_t FallbackVideoAds::ReadyTime() {
  if (IsShowing() || Status == ADS_STATUS::SHOW || Status == ADS_STATUS::CLOSE) return -1;
  // A video that became available during a show was not taken then; take it now.
  if (Service().IsRewardedVideoAvailable()) {
    // The time is set on the change to DONE only, so repeated calls return the same value while
    // the video stays available.
    if (Status != ADS_STATUS::DONE) {
      Status = ADS_STATUS::DONE;
      CanLookVideoTime = WholeSeconds(Now());
    }
    return CanLookVideoTime;
  }
  if (Status == ADS_STATUS::DONE) {
    Status = ADS_STATUS::NONE;
    CanLookVideoTime = -1;
  }
  return -1;
}

bool FallbackVideoAds::Show() {
  // ReadyTime also brings Status in line with the service, so a video that has since become
  // unavailable is refused here.
  if (ReadyTime() <= 0) return false;
  uint64_t id = Service().ShowRewardedVideo();
  if (id == 0) return false;
  Status = ADS_STATUS::NONE;
  CanLookVideoTime = -1;
  BeginSession(id);
  return true;
}

}  // namespace VqCommon
