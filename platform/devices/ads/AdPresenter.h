// What the ad-network stand-ins need from whatever draws their ads. The stand-ins
// never touch the UI toolkit: a presenter shows full-screen cards and banner
// strips and tells how a card ended. HeadlessAdPresenter is the implementation
// for tests and the headless backend; its outcomes can be scripted.
//
// Contract for an implementation (e.g. one drawn with the UI toolkit):
// - All calls come from the main thread, inside the frame loop.
// - ShowCard is called only while no card is up (the stand-ins queue the rest).
//   Draw a full-screen card for `card` that covers and blocks the game: the
//   promoted game's title and text, a countdown from `card.seconds` to 0, and a
//   close button that works at any time. Answer false if the card cannot be put
//   up now; nothing else happens then and `done` is never called.
// - After answering true, call `done` exactly once, when the card goes away:
//   Outcome::Watched if the countdown had reached 0 (the card may then close
//   itself or wait for the close button), Outcome::ClosedEarly if the close
//   button was pressed before. For rewarded kinds say "reward earned" once the
//   countdown is over. `done` may be called from inside a later Tick or from a
//   touch handler; never from inside ShowCard.
// - ShowBanner puts up or updates the strip with `strip.id` (several strips may
//   be up at once: top, bottom, a medium rectangle); HideBanner takes it down
//   and ignores ids that are not up. Banners never take touches away from the game.
// - Tick runs once per frame with the frame time; a presenter that keeps its own
//   clock (tweens) may ignore it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/ads/AdTypes.h"

namespace devices::ads {

struct AdCard {
  Format format = Format::Interstitial;  // Interstitial, Rewarded, RewardedInterstitial or AppOpen
  std::string network;                   // "primary" or "fallback"
  std::string unit;                      // the ad unit (placement) that was loaded
  HouseAd ad;                            // what the card promotes
  int32_t seconds = 5;                   // countdown length
  bool rewarded = false;                 // the card grants a reward when watched to the end
};

struct BannerStrip {
  uint64_t id = 0;
  std::string network;
  std::string unit;
  Edge edge = Edge::Bottom;
  AdSize size;
  HouseAd ad;
};

class AdPresenter {
 public:
  enum class Outcome { Watched, ClosedEarly };
  virtual ~AdPresenter() = default;

  virtual bool ShowCard(const AdCard& card, std::function<void(Outcome)> done) = 0;
  virtual void ShowBanner(const BannerStrip& strip) = 0;
  virtual void HideBanner(uint64_t id) = 0;
  virtual void Tick(double nowMs) {}
};

// Cards count down on the frame clock and end as scripted: each ShowCard takes
// the next plan (or the default one), so a test decides how every ad ends.
class HeadlessAdPresenter final : public AdPresenter {
 public:
  enum class Plan {
    Watch,       // count down to 0, then close: Watched
    CloseEarly,  // press close after `closeAfterMs`: ClosedEarly
    FailToShow,  // ShowCard answers false
    Hold,        // stay up until Close() is called
  };

  bool ShowCard(const AdCard& card, std::function<void(Outcome)> done) override;
  void ShowBanner(const BannerStrip& strip) override;
  void HideBanner(uint64_t id) override;
  void Tick(double nowMs) override;

  void Script(Plan plan) { plans_.push_back(plan); }
  void SetDefault(Plan plan) { default_ = plan; }
  int64_t closeAfterMs = 1000;

  // Presses the close button of the card that is up (Watched once its countdown is over).
  void Close();
  bool CardUp() const { return current_.has_value(); }
  const std::optional<AdCard>& Current() const { return current_; }
  // Every card that went up, in order, and how each ended (absent while up).
  struct Shown {
    AdCard card;
    std::optional<Outcome> outcome;
  };
  const std::vector<Shown>& History() const { return history_; }
  // The strips that are up now, by id.
  const std::map<uint64_t, BannerStrip>& Banners() const { return banners_; }
  void Clear();

 private:
  void End(Outcome outcome);

  std::deque<Plan> plans_;
  Plan default_ = Plan::Watch;
  std::optional<AdCard> current_;
  Plan currentPlan_ = Plan::Watch;
  std::function<void(Outcome)> done_;
  double shownAtMs_ = -1;
  std::vector<Shown> history_;
  std::map<uint64_t, BannerStrip> banners_;
};

}  // namespace devices::ads
