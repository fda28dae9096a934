// Stands in for the ad layer in whole-application tests: a video is ready or not and watched
// or not, an interstitial video likewise, and every interstitial is counted and answered at once.
#pragma once

#include <memory>

#include "app/AppManagers.h"
#include "framework/bus/MessagerBase.h"
#include "framework/bus/Msg.h"
#include "framework/core/IMgr.h"

class TestAds final : public MessagerBase, public IMgr {
 public:
  static inline bool ready = true;
  static inline bool watch = true;
  static inline bool intersVideo = false;
  static inline int interstitials = 0;
  static inline int videos = 0;
  static void Clear() {
    ready = watch = true;
    intersVideo = false;
    interstitials = videos = 0;
  }
  // Puts a fresh stand-in in the ad controller's row of the manager list.
  static void Install(AppComposition& c) {
    Clear();
    c.mainManagers[4] = {"AdsCtrl", [] { return std::make_unique<TestAds>(); }};
  }

  void InitMgr() override {
    Bind(MsgID::HasVideo, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(ready); });
    // Answered as the real controller does, as a number.
    Bind(MsgID::HasInterstitialVideo, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(intersVideo ? 1 : 0); });
    Bind(MsgID::ShowVideo, [](IMsg* m) -> IMsgRst* {
      ++videos;
      Answer(m, ready && watch);
      return nullptr;
    });
    Bind(MsgID::ShowIntersVideo, [](IMsg* m) -> IMsgRst* {
      Answer(m, intersVideo && watch);
      return nullptr;
    });
    Bind(MsgID::ShowInterstitial, [](IMsg* m) -> IMsgRst* {
      ++interstitials;
      Answer(m, true);
      return nullptr;
    });
  }

 private:
  static void Answer(IMsg* m, bool result) {
    if (auto* cb = dynamic_cast<MsgCallBackBool*>(m); cb && cb->Cb) cb->Cb(result);
  }
};
