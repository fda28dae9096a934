/*
 * Simulates ad networks on the frame clock: answers are posted as timed events, and full-screen
 * cards go to the presenter one at a time. Update starts a waiting card, fires the events that are
 * due, then ticks the presenter, whose answer comes back through CardDone. All randomness comes
 * from one generator, so an added or skipped draw shifts the later ones for the same seed.
 * Callbacks may call back in here, so state is settled before they are invoked.
 */
#include "platform/devices/ads/AdNetworks.h"

#include <algorithm>

#include "platform/devices/ads/AppOpenAds.h"
#include "platform/devices/ads/FallbackAdService.h"
#include "platform/devices/ads/PrimaryAdService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace devices::ads {

namespace {
const std::vector<HouseAd>& CollectionGames() {
  static const std::vector<HouseAd> games = {
      {"water", "Water Sort Puzzle", "Pour the colours until every bottle holds one"},
      {"dice", "Dice Master", "Drop dice on the desk and merge three of a kind"},
      {"blockPuzzle", "Block Puzzle", "Fill rows and columns to clear the board"},
      {"blockMerge", "Block Merge", "Shoot numbered blocks and merge them without limit"},
  };
  return games;
}
}  // namespace

AdNetworks::AdNetworks()
    : primary_(std::make_unique<PrimaryAdService>()),
      fallback_(std::make_unique<FallbackAdService>()),
      openAds_(std::make_unique<AppOpenAds>()),
      consent_(std::make_unique<ConsentModule>()) {}

// Defined here because the unique_ptr members need the complete service types to delete them.
AdNetworks::~AdNetworks() = default;

AdNetworks& AdNetworks::Get() {
  static AdNetworks networks;
  return networks;
}

void AdNetworks::Configure(const Config& config) {
  config_ = config;
}

double AdNetworks::NowMs() {
  auto* p = engine::Player::Current();
  return p ? p->FrameTime() * 1000.0 : 0.0;
}

double AdNetworks::Uniform() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

int64_t AdNetworks::Latency() {
  double spread = config_.latencyJitter * (2.0 * Uniform() - 1.0);
  // With 1500 ms and jitter 0.25, a draw of 0.9 gives a spread of 0.2 and so 1800 ms.
  return std::max<int64_t>(0, static_cast<int64_t>(static_cast<double>(config_.latencyMs) * (1.0 + spread)));
}

const HouseAd& AdNetworks::PickHouseAd() {
  // Both sides const, so the ternary binds the list instead of copying it.
  const std::vector<HouseAd>& own = config_.house;
  const std::vector<HouseAd>& list = own.empty() ? CollectionGames() : own;
  auto index = static_cast<size_t>(Uniform() * static_cast<double>(list.size()));
  // With four games a draw of 0.6 gives 2.4, so index 2. The min guards against a draw that rounds
  // up to 1.0.
  return list[std::min(index, list.size() - 1)];
}

// The two chances apply in turn: with loadErrorRate 0.1 and fillRate 0.5, about 10% of loads fail,
// 45% find no fill and 45% fill.
std::optional<AdError> AdNetworks::LoadOutcome() {
  if (Uniform() < config_.loadErrorRate) return AdError{ErrorCode::Network, "network error"};
  if (!config_.fill || Uniform() >= config_.fillRate) return AdError{ErrorCode::NoFill, "no fill"};
  return std::nullopt;
}

void AdNetworks::Queue(const void* owner, const std::string& name, double dueMs, std::function<void()> fire) {
  events_.push_back({dueMs, ++seq_, owner, name, std::move(fire)});
}

void AdNetworks::Post(const void* owner, std::string name, int64_t delayMs, std::function<void()> fire) {
  // Held events skip the delay and the faults; the test decides when they fire.
  if (holding_) {
    held_.push_back({0, ++seq_, owner, std::move(name), std::move(fire)});
    return;
  }
  double due = NowMs() + static_cast<double>(delayMs);
  if (config_.lateMs > 0) due += Uniform() * static_cast<double>(config_.lateMs);
  if (config_.duplicateRate > 0 && Uniform() < config_.duplicateRate) {
    double again = due + Uniform() * static_cast<double>(std::max<int64_t>(config_.lateMs, 100));
    // The copy is queued before the original because the last Queue call moves fire away. With
    // lateMs 0 it still lands up to 100 ms after the original.
    Queue(owner, name + " (again)", again, fire);
  }
  Queue(owner, name, due, std::move(fire));
}

void AdNetworks::Forget(const void* owner) {
  auto mine = [owner](const Event& e) { return e.owner == owner; };
  events_.erase(std::remove_if(events_.begin(), events_.end(), mine), events_.end());
  held_.erase(std::remove_if(held_.begin(), held_.end(), mine), held_.end());
  primary_->Forget(owner);
  fallback_->Forget(owner);
}

void AdNetworks::Update() {
  double now = NowMs();
  StartNextCard();
  // Only events queued before this frame's delivery began; one posted by a
  // listener waits for the next frame, so nothing can loop within a frame.
  uint64_t last = seq_;
  while (true) {
    auto due = [&](const Event& e) { return e.dueMs <= now && e.seq <= last; };
    // Counted and picked afresh on every pass, since the callback just fired may have added or
    // forgotten events.
    size_t count = static_cast<size_t>(std::count_if(events_.begin(), events_.end(), due));
    if (count == 0) break;
    auto pick = events_.end();
    if (config_.shuffle) {
      auto skip = static_cast<size_t>(Uniform() * static_cast<double>(count));
      skip = std::min(skip, count - 1);
      for (auto it = events_.begin(); it != events_.end(); ++it) {
        // Only due events use up skip: with three due and a draw of 0.5, skip is 1 and the second
        // due one is taken.
        if (due(*it) && skip-- == 0) {
          pick = it;
          break;
        }
      }
    } else {
      for (auto it = events_.begin(); it != events_.end(); ++it) {
        if (!due(*it)) continue;
        // Earliest due time first; equal times keep the order of queueing.
        if (pick == events_.end() || it->dueMs < pick->dueMs || (it->dueMs == pick->dueMs && it->seq < pick->seq))
          pick = it;
      }
    }
    // Taken out and erased before the call, because the callback may change events_ and invalidate
    // pick.
    auto fire = std::move(pick->fire);
    events_.erase(pick);
    if (fire) fire();
  }
  Presenter().Tick(now);
}

// With no card up, started can run before this returns.
void AdNetworks::QueueCard(AdCard card, std::function<void(bool)> started,
                           std::function<void(AdPresenter::Outcome)> ended) {
  cards_.push_back({std::move(card), std::move(started), std::move(ended)});
  StartNextCard();
}

void AdNetworks::StartNextCard() {
  while (!cardUp_ && !cards_.empty()) {
    Card next = std::move(cards_.front());
    cards_.erase(cards_.begin());
    uint64_t token = ++cardToken_;
    // Marked as up before the presenter is asked, so that a card queued from within a callback
    // waits its turn.
    cardUp_ = true;
    cardEnded_ = std::move(next.ended);
    bool shown = Presenter().ShowCard(next.card, [this, token](AdPresenter::Outcome o) { CardDone(token, o); });
    // A refused card gets started(false) and never ended; the loop then tries the next one.
    if (!shown) {
      engine::log::Warn("ad card for {} could not be shown", next.card.unit);
      cardUp_ = false;
      cardEnded_ = nullptr;
    }
    if (next.started) next.started(shown);
  }
}

// The presenter's answer; a second answer for the same card, or one for a card
// dropped by Reset, is ignored.
void AdNetworks::CardDone(uint64_t token, AdPresenter::Outcome outcome) {
  // cardUp_ stops a repeated answer while no card is up; the token stops one that arrives when a
  // newer card has taken over.
  if (!cardUp_ || token != cardToken_) return;
  cardUp_ = false;
  // Cleared before the call, since ended may queue another card that fills cardEnded_ again.
  auto ended = std::move(cardEnded_);
  cardEnded_ = nullptr;
  if (ended) ended(outcome);
}

void AdNetworks::ShowStrip(const BannerStrip& strip) {
  strips_[strip.id] = true;
  Presenter().ShowBanner(strip);
}

void AdNetworks::HideStrip(uint64_t id) {
  auto it = strips_.find(id);
  if (it == strips_.end() || !it->second) return;
  it->second = false;
  Presenter().HideBanner(id);
}

int32_t AdNetworks::Loads(const std::string& unit) const {
  auto it = loads_.find(unit);
  return it == loads_.end() ? 0 : it->second;
}

bool AdNetworks::DeliverHeld(const std::string& part, bool keep) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->name.find(part) == std::string::npos) continue;
    // Copied, not moved, so that a kept event can be delivered again. The erase comes before the
    // call because the callback may change held_.
    auto fire = it->fire;
    if (!keep) held_.erase(it);
    if (fire) fire();
    return true;
  }
  return false;
}

void AdNetworks::ReleaseHeld() {
  holding_ = false;
  double now = NowMs();
  // Goes through Queue, not Post, so no delay or fault is added. All become due at once, and new
  // sequence numbers preserve their held order unless shuffle is on.
  for (auto& e : held_) Queue(e.owner, e.name, now, std::move(e.fire));
  held_.clear();
}

void AdNetworks::Reset() {
  events_.clear();
  held_.clear();
  holding_ = false;
  cards_.clear();
  cardUp_ = false;
  // Advanced, not zeroed, so an answer for a card dropped here can't match a later one.
  ++cardToken_;
  cardEnded_ = nullptr;
  strips_.clear();
  loads_.clear();
  config_ = Config();
  rng_.seed(0);
  presenter_ = nullptr;
  headless_.Clear();
  primary_->Reset();
  fallback_->Reset();
  openAds_->Reset();
  consent_->Reset();
}

AdServices::~AdServices() {
  AdNetworks::Get().OpenAds().Uninstall();
}

void AdServices::Start() {
  auto& networks = AdNetworks::Get();
  // Settings are read once here, so they must be loaded before this component starts.
  networks.Configure(Config::FromSettings());
  networks.OpenAds().Install();
}

void AdServices::Update() {
  AdNetworks::Get().Update();
}

}  // namespace devices::ads
