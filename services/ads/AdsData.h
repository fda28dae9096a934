// The ad unit ids and account values of this build, read from the settings
// ("ads.units.*", "ads.publisherId", "ads.fallbackAppKey", "ads.deviceScale").
#pragma once

#include <string>
#include <vector>

struct AdsData {
  static inline std::vector<std::string> BannerIDs;       // top banner; empty: no top banner is loaded
  static inline std::vector<std::string> BtmBannerIDs;    // bottom banner
  static inline std::vector<std::string> BigBannerIDs;    // medium rectangle
  static inline std::vector<std::string> VideoIDs1;       // first rewarded unit
  static inline std::vector<std::string> VideoIDs2;       // second rewarded unit
  static inline std::vector<std::string> IntersIDs;       // interstitial
  static inline std::vector<std::string> IntersVideoIDs;  // rewarded interstitial
  // The fallback service names its placements itself: one empty id.
  static inline std::vector<std::string> FallbackBannerIDs{""};

  static inline std::string PublisherID;
  static inline std::string FallbackAppKey;
  // Pixels per device-independent unit, for the adaptive banner width.
  static inline double DeviceScale = 2.0;

  static void Load();
};
