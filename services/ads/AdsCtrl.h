// The ad layer's messages: banner bits, rewarded videos and interstitials with
// their pacing, and the periodic reload of app-open ads. Game code only ever
// talks to ads through these six messages.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/bus/MessagerBase.h"
#include "framework/bus/MsgPayloads.h"
#include "framework/core/IMgr.h"

class AdsCtrl final : public MessagerBase, public IMgr, public ITime {
 public:
  explicit AdsCtrl(float maxInterTime = 30);

  int32_t Current = 0;  // banner bits last applied
  float InterTime = 0;  // frame time (s) of the last interstitial that passed the pacing
  float MaxInterTime;   // seconds between interstitials
  int32_t ReLoadOpenAdsTime = 0;
  int32_t AddOpenAd = 0;  // app-open ads shown instead of or before other ads

  // The launch count (earlier starts); when unset, the store's "AutoFirst" as read at InitMgr.
  static inline std::function<int32_t()> LogInSource;

  void InitMgr() override;
  bool OnUpdate(int32_t tick) override;

  // The callback of a rewarded request: an earned reward also completes the two ad tasks.
  static CallbackBool WrapReward(CallbackBool cb);

 private:
  IMsgRst* AdsPos(IMsg* msg);
  IMsgRst* ShowVideo(IMsg* msg);
  IMsgRst* HasVideo(IMsg* msg);
  IMsgRst* HasInterstitialVideo(IMsg* msg);
  IMsgRst* ShowInterstitial(IMsg* msg);
  IMsgRst* ShowIntersVideo(IMsg* msg);
  void ApplyBits(int32_t bits);
  int32_t LogIn() const;
  // The app has run long enough for an app-open ad to go with another ad.
  bool LongRun() const;

  int32_t storedLogIn_ = 0;
};
