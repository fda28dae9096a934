/*
 * Drives the primary service's banners and full-screen ads through the IAds states. A load tries
 * the ids in order until one succeeds or the list ends, and answers from earlier loads are
 * recognised by their view or token. A full-screen ad is held in ad_ until Show hands it to a
 * session, which destroys it at its end. Loaded full-screen ads also expire, which is checked on
 * every update and before every show.
 */
#include "services/ads/PrimaryAds.h"

#include "framework/bus/Msg.h"
#include "platform/devices/ads/AdNetworks.h"
#include "platform/devices/ads/PrimaryAdService.h"
#include "platform/engine/Log.h"

namespace VqCommon {

namespace {
devices::ads::PrimaryAdService& Service() {
  return devices::ads::AdNetworks::Get().Primary();
}
}  // namespace

// ----- banner -----

BannerAds::BannerAds(std::vector<std::string> ids, devices::ads::AdSize size, devices::ads::Edge pos)
    : IAds(std::move(ids)), Pos(pos), AdSize(size) {}

void BannerAds::BeginLoad(bool onlyLoad) {
  if (!onlyLoad) NeedOpen = true;
  // LoadId indexes IDs without a check, so an empty list must stop here.
  if (IDs.empty() || Status == ADS_STATUS::LOAD) return;
  if (Status == ADS_STATUS::NONE) {
    IdIndex = 0;
    LoadId();
  } else if (Status == ADS_STATUS::DONE && !onlyLoad) {
    Show();
  }
}

void BannerAds::LoadId() {
  // A new load always starts from a fresh view.
  Destroy();
  auto& service = Service();
  view_ = service.CreateBanner(Owner(), IDs[static_cast<size_t>(IdIndex)], AdSize, Pos, {});
  devices::ads::BannerEvents events;
  // The view is captured by value so that OnLoaded and OnFailed can tell an event of a replaced
  // banner from one of the current view_.
  events.loaded = [this, view = view_] { OnLoaded(view); };
  events.loadFailed = [this, view = view_](const devices::ads::AdError&) { OnFailed(view); };
  service.SetBannerEvents(view_, std::move(events));
  Status = ADS_STATUS::LOAD;
  service.LoadBanner(view_, CreateAdRequest());
}

void BannerAds::OnLoaded(devices::ads::AdId view) {
  if (view != view_ || Status != ADS_STATUS::LOAD) return;
  Status = ADS_STATUS::DONE;
  if (NeedOpen) {
    Show();
  } else {
    // Loaded ahead of need: the banner stays hidden until BeginLoad(false) finds it in DONE and
    // shows it.
    Service().HideBanner(view_);
  }
}

void BannerAds::OnFailed(devices::ads::AdId view) {
  if (view != view_ || Status != ADS_STATUS::LOAD) return;
  Destroy();
  // With three ids, failures move IdIndex from 0 to 1 to 2; a third failure makes it 3, and Status
  // returns to NONE. The next BeginLoad starts again at the first id.
  if (++IdIndex < static_cast<int32_t>(IDs.size())) {
    LoadId();
  } else {
    Status = ADS_STATUS::NONE;
  }
}

bool BannerAds::Show() {
  if (view_ == 0 || Status != ADS_STATUS::DONE) return false;
  Service().SetBannerPosition(view_, Pos);
  Service().ShowBanner(view_);
  return true;
}

void BannerAds::Hide() {
  // Cleared even without a view, so a banner still loading stays hidden when it arrives.
  NeedOpen = false;
  if (view_ != 0) Service().HideBanner(view_);
}

void BannerAds::SetPos(devices::ads::Edge pos) {
  // Stored as well as passed on, because LoadId and Show use Pos for later views.
  Pos = pos;
  if (view_ != 0) Service().SetBannerPosition(view_, pos);
}

// Status is left alone here; LoadId and OnFailed set it after calling this.
void BannerAds::Destroy() {
  if (view_ != 0) Service().DestroyBanner(view_);
  view_ = 0;
}

// ----- full-screen kinds -----

PrimaryFullScreenAds::PrimaryFullScreenAds(std::vector<std::string> ids, devices::ads::Format format, const char* kind)
    : IAds(std::move(ids)), format_(format), kind_(kind) {}

void PrimaryFullScreenAds::BeginLoad(bool onlyLoad) {
  if (Status != ADS_STATUS::NONE) return;
  NeedOpen = !onlyLoad;
  IdIndex = 0;
  LoadId();
}

void PrimaryFullScreenAds::LoadId() {
  // Reached with an empty list or after the last id has failed.
  if (IdIndex >= static_cast<int32_t>(IDs.size())) {
    Status = ADS_STATUS::NONE;
    return;
  }
  const std::string& unit = IDs[static_cast<size_t>(IdIndex)];
  if (unit.empty() && SkipsEmptyId()) return;
  Status = ADS_STATUS::LOAD;
  // Each request gets a new number, so an answer to an earlier one no longer equals token_ and
  // cannot change Status.
  uint64_t token = ++token_;
  Service().Load(
      Owner(), format_, unit, CreateAdRequest(),
      [this, token](devices::ads::AdId ad, const devices::ads::AdError* error) { OnLoadDone(token, ad, error); });
}

// A second or late answer to a load (or one to an earlier request) changes nothing.
void PrimaryFullScreenAds::OnLoadDone(uint64_t token, devices::ads::AdId ad, const devices::ads::AdError* error) {
  if (token != token_ || Status != ADS_STATUS::LOAD) {
    // An ignored answer may still bring an ad. It is destroyed unless it is the one already held
    // in ad_.
    if (ad != 0 && ad != ad_) Service().Destroy(ad);
    return;
  }
  if (error) {
    engine::log::Info("ads: {} {} did not load: {}", kind_, IDs[static_cast<size_t>(IdIndex)], error->message);
    ++IdIndex;
    LoadId();
    return;
  }
  ad_ = ad;
  devices::ads::FullScreenEvents events;
  // The handlers keep the ad's id and check it against the session, so events of an ad that is not
  // being shown are dropped.
  events.opened = [this, ad] {
    if (InSession(ad)) OnOpened();
  };
  events.closed = [this, ad] {
    if (InSession(ad)) OnClosed();
  };
  events.showFailed = [this, ad](const devices::ads::AdError& e) {
    if (!InSession(ad)) return;
    engine::log::Info("ads: {} failed to show: {}", kind_, e.message);
    OnShowFailed();
  };
  events.rewarded = [this, ad](const devices::ads::Reward&) {
    if (InSession(ad)) OnReward();
  };
  Service().SetEvents(ad, std::move(events));
  Status = ADS_STATUS::DONE;
  LoadedTime() = WholeSeconds(Now());
}

void PrimaryFullScreenAds::CheckExpire() {
  if (Status != ADS_STATUS::DONE || LoadedTime() <= 0) return;
  // Measured from the whole second of the load; an age of exactly kExpireSeconds is still
  // accepted.
  if (Now() - static_cast<float>(LoadedTime()) <= static_cast<float>(kExpireSeconds)) return;
  Destroy();
  Msg::UmengLog("CleanAds", kind_);
}

int32_t PrimaryFullScreenAds::Update() {
  // Runs before the base update, so an expired ad leaves Status at NONE and a due reload can start
  // in the same call.
  CheckExpire();
  return IAds::Update();
}

bool PrimaryFullScreenAds::Ready() {
  // Checked here too, so an ad that expired since the last Update is not offered or shown.
  CheckExpire();
  return Status == ADS_STATUS::DONE && ad_ != 0;
}

bool PrimaryFullScreenAds::Show() {
  if (IsShowing() || !Ready()) return false;
  devices::ads::AdId ad = ad_;
  // From here the session owns the ad. Clearing ad_ keeps a later Destroy from removing it while
  // it is on screen.
  ad_ = 0;
  Status = ADS_STATUS::NONE;
  LoadedTime() = -1;
  // The session has to exist before the service is called, because the event handlers drop
  // whatever arrives outside it.
  BeginSession(ad);
  Service().Show(ad);
  return true;
}

void PrimaryFullScreenAds::Destroy() {
  if (ad_ != 0) Service().Destroy(ad_);
  ad_ = 0;
  // Only DONE is reset: a load in progress or an outcome waiting for Update must keep its Status.
  if (Status == ADS_STATUS::DONE) Status = ADS_STATUS::NONE;
  LoadedTime() = -1;
}

void PrimaryFullScreenAds::OnShowFailed() {
  Answer(ADS_STATUS::CLOSE);
  AdGone();
}

void PrimaryFullScreenAds::OnReward() {
  // The session stays open after the reward, since the ad is still there until it closes.
  Answer(ADS_STATUS::SHOW);
}

void PrimaryFullScreenAds::OnClosed() {
  // Gives a late reward one second. If it comes in time Update reports 1, otherwise 0.
  ClosedWithoutReward();
}

void PrimaryFullScreenAds::OnSessionEnd(uint64_t ad) {
  // The shown ad is released here and not in the close handler, so it lasts until its outcome has
  // been taken.
  Service().Destroy(ad);
}

// ----- interstitial -----

InterstitialAds::InterstitialAds(std::vector<std::string> ids)
    : PrimaryFullScreenAds(std::move(ids), devices::ads::Format::Interstitial, "Interstitial") {}

bool InterstitialAds::Show() {
  if (!PrimaryFullScreenAds::Show()) return false;
  // Armed only after a show has really started; OpenWatchdog turns it off once the session has an
  // outcome.
  OpenTouchTime = kOpenWatchdogMs;
  return true;
}

int32_t InterstitialAds::Update() {
  return OpenWatchdog(OpenTouchTime, PrimaryFullScreenAds::Update());
}

void InterstitialAds::OnOpened() {
  Answer(ADS_STATUS::SHOW);
}

void InterstitialAds::OnClosed() {
  // An interstitial earns no reward, so closing it counts as success even if no open event came,
  // and no grace period is needed.
  Answer(ADS_STATUS::SHOW);
  AdGone();
}

// ----- rewarded kinds: the base's rules -----

VideoAds::VideoAds(std::vector<std::string> ids)
    : PrimaryFullScreenAds(std::move(ids), devices::ads::Format::Rewarded, "VideoAds") {}

InterstitialVideoAds::InterstitialVideoAds(std::vector<std::string> ids)
    : PrimaryFullScreenAds(std::move(ids), devices::ads::Format::RewardedInterstitial, "InterstitialVideoAds") {}

}  // namespace VqCommon
