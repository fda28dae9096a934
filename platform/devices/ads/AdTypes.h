// Vocabulary shared by the ad-network stand-ins, their presenter and the ad
// layer above them: formats, sizes, requests, errors and the behaviour settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devices::ads {

enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* FormatName(Format format);

enum class Edge { Top, Bottom };

// Sizes in device-independent units.
struct AdSize {
  int32_t width = 320;
  int32_t height = 50;
  bool operator==(const AdSize&) const = default;
};
AdSize StandardBanner();
AdSize MediumRectangle();
// The anchored adaptive banner for a width: full width, height by the usual phone rule.
AdSize AnchoredAdaptive(int32_t widthDp);

struct AdRequest {
  std::vector<std::string> keywords;
  bool nonPersonalized = false;
};

enum class ErrorCode : int32_t {
  Internal = 0,
  InvalidRequest = 1,
  Network = 2,
  NoFill = 3,
  NotReady = 4,     // show asked for an ad that is not loaded
  Expired = 5,      // the loaded ad is too old to be shown
  AlreadyUsed = 6,  // a full-screen ad is shown once
  PresenterRefused = 7,
  NotInitialised = 8,
};

struct AdError {
  ErrorCode code = ErrorCode::Internal;
  std::string message;
};

struct Reward {
  std::string type = "coins";
  int32_t amount = 1;
};

// Every ad the stand-ins fill with promotes one of the collection's own games.
struct HouseAd {
  std::string game;   // "water", "dice", "blockPuzzle", "blockMerge"
  std::string title;  // "Dice Master"
  std::string text;   // one line under the title
};

// How the networks behave; read from settings "ads.*" (see Config::FromSettings).
struct Config {
  bool fill = true;                      // "ads.fill": false answers every load with no fill
  double fillRate = 1.0;                 // "ads.fillRate": chance that a load fills
  int64_t latencyMs = 1500;              // "ads.latencyMs": time a load, init or consent answer takes
  double latencyJitter = 0.25;           // "ads.latencyJitter": latency varies by this fraction either way
  int64_t expireMs = 3600000;            // "ads.expireMs": a loaded ad older than this fails to show
  double loadErrorRate = 0.0;            // "ads.loadErrorRate": chance of a network error instead of an answer
  double showFailRate = 0.0;             // "ads.showFailRate": chance that a show fails
  bool appOpen = true;                   // "ads.appOpen": whether app-open ads exist at all
  std::string consent = "PERSONALIZED";  // "ads.consent": the consent module's answer

  // Seconds a full-screen card counts down ("ads.cardSeconds.<kind>").
  int32_t interstitialSeconds = 5;
  int32_t rewardedSeconds = 15;
  int32_t rewardedInterstitialSeconds = 10;
  int32_t appOpenSeconds = 4;

  // Test mode ("ads.faults.*"): events arrive late, twice or in another order.
  double duplicateRate = 0.0;  // chance that an event is delivered a second time
  int64_t lateMs = 0;          // each event may be up to this much later than it should
  bool shuffle = false;        // events due in the same frame come in random order

  std::vector<HouseAd> house;  // "ads.house"; the collection's four games when absent

  static Config FromSettings();
};

using AdId = uint64_t;

}  // namespace devices::ads
