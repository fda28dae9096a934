// The desktop's stand-ins for the ad services: a primary service (banner,
// interstitial, rewarded, rewarded interstitial), a fallback mediation service
// (banner, interstitial, rewarded), app-open ads and the native consent module.
// They behave like real networks: loads answer later and may not fill, loaded
// ads expire, shows can fail, and every answer is an event queued here and
// delivered by Update. Listeners only get called from Update (or from a test
// that releases held events); they must only set state that the program's own
// per-frame update reads, as they would for events from another thread.
//
// AdNetworks owns the shared parts: the clock, the seeded random source, the
// event queue with its test faults, the screen (one full-screen card at a time,
// the rest wait) and the presenter that draws it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/devices/ads/AdPresenter.h"
#include "platform/devices/ads/AdTypes.h"
#include "platform/engine/GameObject.h"

namespace devices::ads {

class PrimaryAdService;
class FallbackAdService;
class AppOpenAds;
class ConsentModule;

class AdNetworks {
 public:
  static AdNetworks& Get();
  ~AdNetworks();

  void Configure(const Config& config);
  const Config& Cfg() const { return config_; }
  void Seed(uint64_t seed) { rng_.seed(seed); }

  // Non-owning; must outlive its use. Null means the built-in headless presenter.
  void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
  AdPresenter& Presenter() { return presenter_ ? *presenter_ : headless_; }
  HeadlessAdPresenter& Headless() { return headless_; }

  // One frame: puts up a waiting card, delivers due events, ticks the presenter.
  void Update();
  // Drops every ad, listener, event and card; the configuration goes back to defaults.
  void Reset();

  PrimaryAdService& Primary() { return *primary_; }
  FallbackAdService& Fallback() { return *fallback_; }
  AppOpenAds& OpenAds() { return *openAds_; }
  ConsentModule& Consent() { return *consent_; }

  // --- for the services ---
  // The frame clock in ms.
  static double NowMs();
  double Uniform();
  // A load's answer time: the configured latency with its jitter.
  int64_t Latency();
  const HouseAd& PickHouseAd();
  // Decides a load's answer: an error, no fill (nullopt means a fill).
  std::optional<AdError> LoadOutcome();
  // Queues `fire` for `owner` after `delayMs`, applying the configured faults.
  void Post(const void* owner, std::string name, int64_t delayMs, std::function<void()> fire);
  // Drops the queued events and listeners of `owner`; listeners call it when they go away.
  void Forget(const void* owner);

  // A full-screen card: `started(true)` once it is up (false if the presenter refused),
  // then `ended` once. Cards wait while another one is up.
  void QueueCard(AdCard card, std::function<void(bool)> started, std::function<void(AdPresenter::Outcome)> ended);
  void ShowStrip(const BannerStrip& strip);
  void HideStrip(uint64_t id);
  uint64_t NextId() { return ++lastId_; }

  // Load requests per ad unit (the fallback's placements by kind name), for tests and the dump.
  void CountLoad(const std::string& unit) { ++loads_[unit]; }
  int32_t Loads(const std::string& unit) const;

  // Test mode: while holding, events are kept instead of queued; a test then
  // delivers them by name in any order, or twice.
  void Hold(bool on) { holding_ = on; }
  // Delivers the first held event whose name contains `part`; with `keep` it stays held too.
  bool DeliverHeld(const std::string& part, bool keep = false);
  void ReleaseHeld();

 private:
  AdNetworks();
  struct Event {
    double dueMs;
    uint64_t seq;
    const void* owner;
    std::string name;
    std::function<void()> fire;
  };
  struct Card {
    AdCard card;
    std::function<void(bool)> started;
    std::function<void(AdPresenter::Outcome)> ended;
  };
  void Queue(const void* owner, const std::string& name, double dueMs, std::function<void()> fire);
  void StartNextCard();
  void CardDone(uint64_t token, AdPresenter::Outcome outcome);

  Config config_;
  std::mt19937_64 rng_{0};
  AdPresenter* presenter_ = nullptr;
  HeadlessAdPresenter headless_;
  std::vector<Event> events_;
  std::vector<Event> held_;
  bool holding_ = false;
  uint64_t seq_ = 0;
  uint64_t lastId_ = 0;
  std::vector<Card> cards_;
  bool cardUp_ = false;
  uint64_t cardToken_ = 0;
  std::function<void(AdPresenter::Outcome)> cardEnded_;
  std::map<uint64_t, bool> strips_;  // strip id -> shown
  std::map<std::string, int32_t> loads_;
  std::unique_ptr<PrimaryAdService> primary_;
  std::unique_ptr<FallbackAdService> fallback_;
  std::unique_ptr<AppOpenAds> openAds_;
  std::unique_ptr<ConsentModule> consent_;
};

// The per-frame pump, for the scene object "main" (before the ad layer's own
// component): configures the networks from the settings, installs app-open ads
// on the device bridge's stand-in, and delivers events every frame.
class AdServices final : public engine::Behaviour {
 public:
  ~AdServices() override;
  void Start() override;
  void Update() override;
};

}  // namespace devices::ads
