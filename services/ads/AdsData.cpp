/*
 * Copies the ad settings into static fields that the wrappers read, so Load has to run before a
 * wrapper that takes its ids from them is built. Missing unit lists are logged and do not stop the
 * load.
 */
#include "services/ads/AdsData.h"

#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"

void AdsData::Load() {
  const auto& s = devices::Settings::Get();
  BannerIDs = s.List("ads.units.banner");
  BtmBannerIDs = s.List("ads.units.bottomBanner");
  BigBannerIDs = s.List("ads.units.bigBanner");
  VideoIDs1 = s.List("ads.units.video1");
  VideoIDs2 = s.List("ads.units.video2");
  IntersIDs = s.List("ads.units.interstitial");
  IntersVideoIDs = s.List("ads.units.interstitialVideo");
  FallbackBannerIDs = {""};
  PublisherID = s.Text("ads.publisherId");
  FallbackAppKey = s.Text("ads.fallbackAppKey");
  // Set first, so that a missing, non-numeric, zero or negative setting leaves 2, also when Load
  // runs again.
  DeviceScale = 2.0;
  if (const auto* scale = s.Find("ads.deviceScale")) {
    if (scale->is_number() && scale->get<double>() > 0) {
      DeviceScale = scale->get<double>();
    } else {
      engine::log::Warn("settings ads.deviceScale is not a positive number; using 2");
    }
  }
  // The entries refer to the lists filled above, without copying them. BannerIDs is not among
  // them, so an empty top banner list is not logged.
  struct {
    const char* name;
    const std::vector<std::string>& ids;
  } units[] = {{"bottomBanner", BtmBannerIDs}, {"bigBanner", BigBannerIDs}, {"video1", VideoIDs1},
               {"video2", VideoIDs2},          {"interstitial", IntersIDs}, {"interstitialVideo", IntersVideoIDs}};
  for (const auto& u : units) {
    if (u.ids.empty()) engine::log::Info("ads: no ad unit for {} in the settings; that kind stays empty", u.name);
  }
  if (PublisherID.empty()) engine::log::Warn("ads: settings ads.publisherId is empty");
}
