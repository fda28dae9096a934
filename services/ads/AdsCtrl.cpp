/*
 * Answers ad messages by calling the shared VqUtilsAds instance and the app-open ads of SDKUtils.
 * InitMgr connects each message to its handler. Banner requests are compared with the bits last
 * applied, interstitial requests pass a time gate, and rewarded requests get a callback that also
 * reports task progress. OnUpdate adds up ticks to time the reload of app-open ads.
 */
#include "services/ads/AdsCtrl.h"

#include "framework/bus/Msg.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Log.h"
#include "services/ads/IAds.h"
#include "services/ads/VqUtilsAds.h"
#include "framework/bridge/SDKUtils.h"

namespace {

// The callback of a request payload; a payload without one gets a no-op.
CallbackBool CallbackOf(IMsg* msg) {
  if (auto* m = dynamic_cast<MsgCallBackBool*>(msg)) return m->Cb;
  if (auto* m = dynamic_cast<MsgCallBackBoolStr*>(msg)) return m->Cb;
  engine::log::Warn("{} without a callback", MsgIDName(msg->ID()));
  // The result may be empty, so test it before calling; WrapReward does that for the rewarded
  // handlers.
  return nullptr;
}

}  // namespace

AdsCtrl::AdsCtrl(float maxInterTime) : MaxInterTime(maxInterTime) {}

void AdsCtrl::InitMgr() {
  storedLogIn_ = PlayerPrefsMgr::GetIntInRange("AutoFirst", 0, 0, INT32_MAX);
  Bind(MsgID::AdsPos, &AdsCtrl::AdsPos);
  Bind(MsgID::ShowVideo, &AdsCtrl::ShowVideo);
  Bind(MsgID::HasVideo, &AdsCtrl::HasVideo);
  Bind(MsgID::HasInterstitialVideo, &AdsCtrl::HasInterstitialVideo);
  Bind(MsgID::ShowInterstitial, &AdsCtrl::ShowInterstitial);
  Bind(MsgID::ShowIntersVideo, &AdsCtrl::ShowIntersVideo);
}

int32_t AdsCtrl::LogIn() const {
  return LogInSource ? LogInSource() : storedLogIn_;
}

bool AdsCtrl::LongRun() const {
  // The wait shrinks by 10 seconds per launch: with LogIn() at 30 it is 1500 - 300 = 1200 seconds,
  // and at 151 it is -10, so even time 0 passes.
  return VqCommon::IAds::Now() > 1500.0f - 10.0f * static_cast<float>(LogIn());
}

CallbackBool AdsCtrl::WrapReward(CallbackBool cb) {
  // The returned function is non-empty even when cb is empty, which is why ShowVideo and
  // ShowIntersVideo can call cb(false) without a test.
  return [cb = std::move(cb)](bool ok) {
    if (ok) {
      Msg::Send(MsgID::CompleteTask, TaskType::Daily_Ads, 1, true);
      Msg::Send(MsgID::CompleteTask, TaskType::LJ_LookAds, 1, true);
    }
    if (cb) cb(ok);
  };
}

IMsgRst* AdsCtrl::AdsPos(IMsg* msg) {
  auto* m = dynamic_cast<MsgInt*>(msg);
  if (!m) {
    engine::log::Warn("AdsPos without banner bits");
    return MsgRstInt::One();
  }
  if (m->Value != Current) {
    Current = m->Value;
    ApplyBits(Current);
  }
  return MsgRstInt::One();
}

void AdsCtrl::ApplyBits(int32_t bits) {
  VqUtilsAds::ShowTopBanner((bits & 1) != 0);
  // Bits 2 and 8 drive the same big banner, and bit 8 is handled last. So 10 ends at the bottom
  // edge, and 12 first hides the big banner, then shows it at the bottom.
  if ((bits & 2) != 0) {
    VqUtilsAds::ShowBigBanner(devices::ads::Edge::Top);
  } else {
    VqUtilsAds::HideBigBanner();
  }
  VqUtilsAds::ShowBtmBanner((bits & 4) != 0);
  if ((bits & 8) != 0) VqUtilsAds::ShowBigBanner(devices::ads::Edge::Bottom);
}

IMsgRst* AdsCtrl::ShowVideo(IMsg* msg) {
  auto cb = WrapReward(CallbackOf(msg));
  auto* ads = VqUtilsAds::inst;
  if (ads && ads->HasVideo() && LongRun() && VqUtilsAds::OpenAdAvailable()) {
    SDKUtils::inst->ShowOpenAd();
    ++AddOpenAd;
    Msg::UmengLog("AddOpenAd_Video",
                  FormatPlaceholders("LogIn:{0}_{1}", {std::to_string(LogIn()), std::to_string(AddOpenAd)}));
  }
  if (ads) {
    ads->OnShowVideo(std::move(cb));
  } else {
    cb(false);
  }
  return MsgRstInt::One();
}

IMsgRst* AdsCtrl::HasVideo(IMsg*) {
  auto* ads = VqUtilsAds::inst;
  return MsgRstInt::Get(ads && ads->HasVideo() ? 1 : 0);
}

IMsgRst* AdsCtrl::HasInterstitialVideo(IMsg*) {
  auto* ads = VqUtilsAds::inst;
  return MsgRstInt::Get(!ads || ads->HasIntersVideo() ? 1 : 0);
}

IMsgRst* AdsCtrl::ShowInterstitial(IMsg* msg) {
  auto cb = CallbackOf(msg);
  float now = VqCommon::IAds::Now();
  // With the default of 30, a request at 129 s after one that passed at 100 s is refused and one
  // at 130 s passes. InterTime starts at 0, so the first 30 seconds are refused too.
  if (now - InterTime < MaxInterTime) {
    if (cb) cb(false);
    return MsgRstInt::Zero();
  }
  // Set before the load state is known, so a request that finds nothing loaded still starts a new
  // interval.
  InterTime = now;
  auto* ads = VqUtilsAds::inst;
  bool loaded = ads && ads->IsInterstitialLoaded();
  if (loaded) {
    if (LongRun() && VqUtilsAds::OpenAdAvailable()) {
      SDKUtils::inst->ShowOpenAd();
      ++AddOpenAd;
      Msg::UmengLog("AddOpenAd", std::to_string(AddOpenAd));
    }
  } else if (VqUtilsAds::OpenAdAvailable()) {
    SDKUtils::inst->ShowOpenAd();
    Msg::UmengLog("SwitchInterAds", "OpenAds");
  }
  if (ads) {
    ads->OnShowInterstitial(std::move(cb));
  } else if (cb) {
    cb(false);
  }
  return MsgRstInt::Zero();
}

IMsgRst* AdsCtrl::ShowIntersVideo(IMsg* msg) {
  auto cb = WrapReward(CallbackOf(msg));
  if (auto* ads = VqUtilsAds::inst) {
    ads->OnShowIntersVideo(std::move(cb));
  } else {
    cb(false);
  }
  return nullptr;
}

bool AdsCtrl::OnUpdate(int32_t tick) {
  ReLoadOpenAdsTime += tick;
  // The sum is reset only when a reload is due, so it keeps growing while an ad is available and
  // the reload comes on the first update after that ad is gone.
  if (ReLoadOpenAdsTime > 60000 && !VqUtilsAds::OpenAdAvailable()) {
    ReLoadOpenAdsTime = 0;
    if (SDKUtils::inst) SDKUtils::inst->ReLoadOpenAds();
  }
  return true;
}
