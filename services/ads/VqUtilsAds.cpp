/*
 * Runs the ad flow from consent to the answer a caller gets. Update delivers consent answers to
 * OkBack, and the first accepted one builds the managers through InitAds; until then Update
 * repeats the consent request at intervals. A show request passes Accept, starts its manager and
 * is stored by Serve, and a later Update hands that manager's result to Answer. Banner wishes live
 * in static fields, so they can be set before any manager exists. Returning to the app can also
 * put up an ad that no caller asked for.
 */
#include "services/ads/VqUtilsAds.h"

#include "framework/app/AppParam.h"
#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"
#include "platform/devices/Environment.h"
#include "platform/devices/NativeChannel.h"
#include "platform/devices/ads/AdNetworks.h"
#include "platform/devices/ads/AppOpenAds.h"
#include "platform/devices/ads/FallbackAdService.h"
#include "platform/devices/ads/PrimaryAdService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "services/ads/AdsData.h"
#include "framework/bridge/SDKUtils.h"

namespace {

constexpr float kConsentRetrySeconds = 15;

devices::ads::AdNetworks& Net() {
  return devices::ads::AdNetworks::Get();
}

}  // namespace

// The banner wishes and the big banner's edge are static and would outlive this object, so they
// are reset here for the next component. inst is cleared only if it still points here, because a
// newer component may have taken it over.
VqUtilsAds::~VqUtilsAds() {
  StateDump::Unregister("ads");
  Net().Forget(this);
  if (inst == this) inst = nullptr;
  BannerShowTop = BannerShowBtm = BannerShowBig = false;
  bigEdge_ = devices::ads::Edge::Top;
}

void VqUtilsAds::Start() {
  if (inst && inst != this) engine::log::Error("a second VqUtilsAds was attached; the newer one is used");
  inst = this;
  AdsData::Load();
  // The dump callback captures this, which is why the destructor has to unregister it.
  StateDump::Register("ads", [this] {
    auto status = [](const VqCommon::IAds* ads) {
      return ads ? std::string(VqCommon::StatusName(ads->Status)) : std::string("absent");
    };
    nlohmann::json j;
    j["consent"] = IsChildAds;
    j["started"] = isLinkAdsed;
    j["waiting"] = static_cast<bool>(CallBack);
    j["onScreen"] = AdOnScreen();
    j["video1"] = status(VideoAds1 ? &VideoAds1->Ads : nullptr);
    j["video2"] = status(VideoAds2 ? &VideoAds2->Ads : nullptr);
    j["interstitial"] = status(InterAds ? &InterAds->Ads : nullptr);
    j["interstitialVideo"] = status(InterVideoAds ? &InterVideoAds->Ads : nullptr);
    j["bannerWanted"] = {{"top", BannerShowTop}, {"bottom", BannerShowBtm}, {"big", BannerShowBig}};
    return j;
  });
}

void VqUtilsAds::RequestConsent() {
  auto& primary = Net().Primary();
  primary.SetiOSAppPauseOnBackground(true);
  // The third network's flags are set before it is initialised, and only once the primary service
  // reports back.
  primary.Initialize(this, [] {
    auto& p = Net().Primary();
    p.SetThirdNetworkAgeRestrictedUser(true);
    p.SetThirdNetworkHasUserConsent(true);
    p.InitializeThirdNetwork();
  });
  Net().Consent().RequestConsentInfoUpdate(AdsData::PublisherID, true, AppParam::PrivacyURL);
}

void VqUtilsAds::OkBack(const std::string& status) {
  if (status == "NON_PERSONALIZED") {
    IsChildAds = 1;
  } else if (status == "PERSONALIZED") {
    IsChildAds = 2;
  } else {
    engine::log::Warn("consent answer \"{}\" is neither PERSONALIZED nor NON_PERSONALIZED; ignored", status);
    // With no earlier choice an unknown answer stops here, so the consent retries go on; otherwise
    // the earlier choice stays in force.
    if (IsChildAds == 0) return;
  }
  // The managers are built once. A later answer changes only IsChildAds.
  if (isLinkAdsed) return;
  isLinkAdsed = true;
  InitAds();
}

void VqUtilsAds::InitAds() {
  auto& fallback = Net().Fallback();
  fallback.SetMetaData("networkA.childDirected", "false");
  fallback.SetMetaData("networkB.childDirected", "false");
  fallback.SetMetaData("networkC.childDirected", "false");
  fallback.Init(this, AdsData::FallbackAppKey,
                {devices::ads::Format::Rewarded, devices::ads::Format::Interstitial, devices::ads::Format::Banner},
                [this] { OnFallbackInitialised(); });

  VideoAds1 = std::make_unique<VqCommon::VideoMgr>(AdsData::VideoIDs1);
  VideoAds2 = std::make_unique<VqCommon::VideoMgr>(AdsData::VideoIDs2);
  InterVideoAds = std::make_unique<VqCommon::InterstitialVideoMgr>(AdsData::IntersVideoIDs);
  InterAds = std::make_unique<VqCommon::InterstitialMgr>(AdsData::IntersIDs);

  // The adaptive banner spans the screen in device-independent units (the desktop has no safe area).
  int32_t screen = engine::Player::Current() ? engine::Player::Current()->ScreenWidth() : AppParam::kDesignWidth;
  // The cast drops the fraction: 1080 pixels at a scale of 3 give a width of 360.
  auto width = static_cast<int32_t>(screen / AdsData::DeviceScale);
  auto adaptive = devices::ads::AnchoredAdaptive(width);
  TopAds = std::make_unique<VqCommon::BannerMgr>(AdsData::BannerIDs, adaptive, devices::ads::Edge::Top, BannerShowTop);
  BtmAds =
      std::make_unique<VqCommon::BannerMgr>(AdsData::BtmBannerIDs, adaptive, devices::ads::Edge::Bottom, BannerShowBtm);
  BigAds = std::make_unique<VqCommon::BannerMgr>(AdsData::BigBannerIDs, devices::ads::MediumRectangle(), bigEdge_,
                                                 BannerShowBig);
}

// Only the bottom banner, the interstitial and the first video unit get a fallback. The bottom
// banner's wish is read now, since it may have changed since InitAds.
void VqUtilsAds::OnFallbackInitialised() {
  if (BtmAds) BtmAds->AddFallback(BannerShowBtm);
  if (InterAds) InterAds->AddFallback();
  if (VideoAds1) VideoAds1->AddFallback();
}

void VqUtilsAds::Update() {
  devices::NativeChannel::Get().Deliver("main", {"OkBack"}, [this](const devices::NativeMessage& m) { OkBack(m.arg); });
  if (!isLinkAdsed && !devices::Environment::Get().offline) {
    // time starts at 0, so the first frame with a positive delta asks at once; after that a
    // request goes out about every 15 seconds until an answer is accepted.
    time -= VqCommon::IAds::DeltaTime();
    if (time < 0) {
      time = kConsentRetrySeconds;
      RequestConsent();
    }
  }
  // Past this point InitAds has run, so the managers are used without null checks.
  if (IsChildAds == 0 || !isLinkAdsed) return;
  Answer(VideoAds1.get(), VideoAds1->Update());
  Answer(VideoAds2.get(), VideoAds2->Update());
  Answer(InterAds.get(), InterAds->Update());
  Answer(InterVideoAds.get(), InterVideoAds->Update());
  TopAds->Update();
  BtmAds->Update();
  BigAds->Update();
}

// A result answers the callback only if it comes from the manager serving it:
// an ad shown without a request, or a late result, has nobody to answer.
void VqUtilsAds::Answer(const void* manager, int32_t result) {
  // -1 means nothing to report this frame; 1 is success and any other value is passed on as
  // failure.
  if (result == -1) return;
  if (!CallBack || serving_ != manager) return;
  InvokeCallBack(result == 1);
}

void VqUtilsAds::InvokeCallBack(bool ok) {
  // The pending state is cleared before the call, so a callback that makes a new request at once
  // does not have it wiped afterwards.
  auto cb = std::move(CallBack);
  CallBack = nullptr;
  serving_ = nullptr;
  if (cb) cb(ok);
}

// False (answered at once) while another ad is on screen. A request that is
// still waiting is answered false before the new one takes its place.
bool VqUtilsAds::Accept(CallbackBool& cb) {
  // This test comes before the one for a waiting request, so a request whose ad is already up
  // keeps its callback. When false is returned cb has been answered, and the caller must not call
  // it again.
  if (AdOnScreen()) {
    engine::log::Info("ads: a show was asked for while an ad is on screen; answered false");
    if (cb) cb(false);
    return false;
  }
  if (CallBack) {
    engine::log::Warn("ads: a new show request replaces a waiting one; the waiting one is answered false");
    InvokeCallBack(false);
  }
  return true;
}

void VqUtilsAds::Serve(const void* manager, CallbackBool cb, bool started) {
  if (!started) {
    if (cb) cb(false);
    return;
  }
  // An empty callback becomes a no-op, because a non-empty CallBack is what marks a request as
  // pending and holds back unrequested interstitials.
  CallBack = cb ? std::move(cb) : [](bool) {};
  serving_ = manager;
}

void VqUtilsAds::OnShowVideo(CallbackBool cb) {
  if (!Accept(cb)) return;
  // Only a time above zero counts as ready, and a missing unit gives -1. With 40 and 25 the second
  // unit is shown; with 40 and -1 the first.
  int32_t r1 = VideoAds1 ? VideoAds1->ReadyTime() : -1;
  int32_t r2 = VideoAds2 ? VideoAds2->ReadyTime() : -1;
  if (r1 <= 0 && r2 <= 0) {
    if (cb) cb(false);
    return;
  }
  // The unit that loaded first; ties go to the first unit.
  VqCommon::VideoMgr* unit = (r1 > 0 && (r2 <= 0 || r1 <= r2)) ? VideoAds1.get() : VideoAds2.get();
  Serve(unit, std::move(cb), unit->Show());
}

void VqUtilsAds::OnShowIntersVideo(CallbackBool cb) {
  if (!Accept(cb)) return;
  if (!InterVideoAds || InterVideoAds->ReadyTime() <= 0) {
    if (cb) cb(false);
    return;
  }
  Serve(InterVideoAds.get(), std::move(cb), InterVideoAds->Show());
}

void VqUtilsAds::OnShowInterstitial(CallbackBool cb) {
  if (!Accept(cb)) return;
  if (!InterAds || !InterAds->IsLoaded()) {
    if (cb) cb(false);
    return;
  }
  Serve(InterAds.get(), std::move(cb), InterAds->Show());
}

void VqUtilsAds::ShowInterstitialWithoutCallBack() {
  // serving_ is left unset, so the outcome of this ad answers nobody.
  if (AdOnScreen() || CallBack || !InterAds || !InterAds->IsLoaded()) return;
  InterAds->Show();
}

bool VqUtilsAds::HasVideo() {
  return (VideoAds1 && VideoAds1->ReadyTime() > 0) || (VideoAds2 && VideoAds2->ReadyTime() > 0);
}

bool VqUtilsAds::HasIntersVideo() {
  return InterVideoAds && InterVideoAds->ReadyTime() > 0;
}
bool VqUtilsAds::IsInterstitialLoaded() {
  return InterAds && InterAds->IsLoaded();
}
bool VqUtilsAds::PrimaryInterstitialLoaded() {
  return InterAds && InterAds->PrimaryLoaded();
}

bool VqUtilsAds::OpenAdAvailable() {
  return SDKUtils::inst && SDKUtils::inst->IsOpenAdAvailable();
}

// Banners do not count here, and before InitAds the result is false.
bool VqUtilsAds::AdOnScreen() const {
  return (VideoAds1 && VideoAds1->IsShowing()) || (VideoAds2 && VideoAds2->IsShowing()) ||
         (InterAds && InterAds->IsShowing()) || (InterVideoAds && InterVideoAds->IsShowing());
}

void VqUtilsAds::OnApplicationFocus(bool hasFocus) {
  float now = VqCommon::IAds::Now();
  Net().Fallback().OnApplicationPause(!hasFocus);
  if (!hasFocus) {
    // Without a touch since the last loss of focus, t lies far ahead and the 20 second test on
    // return fails. Leaving at 100 after a touch and returning at 121 passes, as 21 is over 20;
    // untouched, t would be 10099.
    t = isTouch ? now : now + 9999;
    if (SDKUtils::inst) SDKUtils::inst->SetBadger(1);
    isTouch = false;
    return;
  }
  // Nothing goes up over one of our own ads.
  if (AdOnScreen()) return;
  bool openAd = OpenAdAvailable();
  if (!CallBack && now - t > 20 && now - other_t > 20 && now > 60) {
    // The open ad is used only when the primary interstitial is not loaded. openAd being true also
    // guarantees that SDKUtils::inst is set.
    if (PrimaryInterstitialLoaded() || !openAd) {
      ShowInterstitialWithoutCallBack();
    } else {
      SDKUtils::inst->ShowOpenAd();
      Msg::UmengLog("OpenAd", "插页过期了，播放开屏");
    }
    return;
  }
  if (openAd) {
    SDKUtils::inst->ShowOpenAd();
    // Setting this 30 seconds ahead lengthens the pause: after an open ad at 200, the branch above
    // needs a time past 250.
    other_t = now + 30;
  }
}

void VqUtilsAds::ShowTopBanner(bool show) {
  BannerShowTop = show;
  if (!inst || !inst->TopAds) return;
  if (show) {
    inst->TopAds->BeginLoad(false);
  } else {
    inst->TopAds->Hide();
  }
}

void VqUtilsAds::ShowBtmBanner(bool show) {
  BannerShowBtm = show;
  if (!inst || !inst->BtmAds) return;
  if (show) {
    inst->BtmAds->BeginLoad(false);
  } else {
    inst->BtmAds->Hide();
  }
}

void VqUtilsAds::ShowBigBanner(devices::ads::Edge edge) {
  BannerShowBig = true;
  bigEdge_ = edge;
  if (!inst || !inst->BigAds) return;
  // The edge is set before loading starts, so the banner is already placed when it can show.
  // Without a manager, InitAds picks up bigEdge_ instead.
  inst->BigAds->SetPos(edge);
  inst->BigAds->BeginLoad(false);
}

void VqUtilsAds::HideBigBanner() {
  BannerShowBig = false;
  if (inst && inst->BigAds) inst->BigAds->Hide();
}
