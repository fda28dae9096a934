// The ad component on the scene object "main": asks for consent, starts the two
// ad services, owns one manager per ad kind and placement, and turns their
// events into the single pending callback of the request being served.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/bus/MsgPayloads.h"
#include "platform/devices/ads/AdTypes.h"
#include "platform/engine/GameObject.h"
#include "services/ads/AdsManagers.h"

class VqUtilsAds final : public engine::Behaviour {
 public:
  static inline VqUtilsAds* inst = nullptr;

  // The wanted banners; kept before the managers exist and applied when they are made.
  static inline bool BannerShowTop = false;
  static inline bool BannerShowBtm = false;
  static inline bool BannerShowBig = false;
  // Set by the window layer whenever the player touches the screen.
  static inline bool isTouch = false;

  CallbackBool CallBack;   // the request being served; answered exactly once
  int32_t IsChildAds = 0;  // consent: 0 not answered, 1 non-personalised, 2 personalised
  std::unique_ptr<VqCommon::BannerMgr> TopAds, BtmAds, BigAds;
  std::unique_ptr<VqCommon::VideoMgr> VideoAds1, VideoAds2;
  std::unique_ptr<VqCommon::InterstitialMgr> InterAds;
  std::unique_ptr<VqCommon::InterstitialVideoMgr> InterVideoAds;
  bool isLinkAdsed = false;
  float time = 0;  // seconds to the next consent attempt
  float other_t = 0;
  float t = 0;

  ~VqUtilsAds() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  // The consent module's answer: "PERSONALIZED" or "NON_PERSONALIZED"; anything else is ignored.
  void OkBack(const std::string& status);

  // Each request's callback is called exactly once: at once when nothing can be
  // shown (or an ad is already on screen), else from a later Update.
  void OnShowVideo(CallbackBool cb);
  void OnShowIntersVideo(CallbackBool cb);
  void OnShowInterstitial(CallbackBool cb);
  // An interstitial with nobody waiting for it (the return to the game).
  void ShowInterstitialWithoutCallBack();

  bool HasVideo();
  bool HasIntersVideo();
  bool IsInterstitialLoaded();
  bool PrimaryInterstitialLoaded();
  // One of this component's ads is up or its outcome is pending.
  bool AdOnScreen() const;
  // The device bridge has an app-open ad ready.
  static bool OpenAdAvailable();

  // Banner wishes from the window bits.
  static void ShowTopBanner(bool show);
  static void ShowBtmBanner(bool show);
  static void ShowBigBanner(devices::ads::Edge edge);
  static void HideBigBanner();

 private:
  void RequestConsent();
  void InitAds();
  void OnFallbackInitialised();
  bool Accept(CallbackBool& cb);
  void Serve(const void* manager, CallbackBool cb, bool started);
  void Answer(const void* manager, int32_t result);
  void InvokeCallBack(bool ok);

  static inline devices::ads::Edge bigEdge_ = devices::ads::Edge::Top;
  const void* serving_ = nullptr;  // the manager whose result answers CallBack
};
