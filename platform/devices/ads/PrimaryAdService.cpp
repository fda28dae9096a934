/*
 * Keeps full-screen ads and banner views in two maps keyed by id and turns calls on them into
 * posts that AdNetworks delivers later for the entry's owner. A full-screen ad goes from Load
 * through its loaded post to Show, whose card callbacks lead to the opened, impression, reward and
 * closed events; a banner can be loaded again and again. The posts carry the id and look the entry
 * up on delivery, so work for an erased entry ends there. Events for a full-screen ad are attached
 * with SetEvents after Load has handed out the id.
 */
#include "platform/devices/ads/PrimaryAdService.h"

#include "platform/devices/ads/AdNetworks.h"
#include "platform/engine/Log.h"

namespace devices::ads {

namespace {
// Events of a show follow the card by a short moment, as a real service's do.
constexpr int64_t kEventDelayMs = 50;

AdNetworks& Net() {
  return AdNetworks::Get();
}
}  // namespace

void PrimaryAdService::Initialize(const void* owner, std::function<void()> done) {
  Net().Post(owner, "primary initialised", Net().Latency(), std::move(done));
}

void PrimaryAdService::InitializeThirdNetwork() {
  if (!thirdAgeRestricted_ || !thirdConsent_)
    engine::log::Warn("ads: third network started without its age and consent flags");
}

int32_t PrimaryAdService::CardSeconds(Format format) const {
  const auto& cfg = Net().Cfg();
  switch (format) {
    case Format::Rewarded:
      return cfg.rewardedSeconds;
    case Format::RewardedInterstitial:
      return cfg.rewardedInterstitialSeconds;
    case Format::AppOpen:
      return cfg.appOpenSeconds;
    // Interstitials end up here; banners never get a card, since Load turns them away.
    default:
      return cfg.interstitialSeconds;
  }
}

void PrimaryAdService::Load(const void* owner, Format format, const std::string& unit, const AdRequest& request,
                            LoadDone done) {
  auto& net = Net();
  net.CountLoad(unit);
  std::string name = std::string("primary ") + FormatName(format) + " " + unit;
  // Even a request refused outright is answered through a post, so the caller gets its answer the
  // same way as for any other failure.
  if (unit.empty() || format == Format::Banner) {
    AdError error{ErrorCode::InvalidRequest, "no ad unit"};
    net.Post(owner, name + " failed", 0, [done, error] {
      if (done) done(0, &error);
    });
    return;
  }
  auto failure = net.LoadOutcome();
  if (failure) {
    net.Post(owner, name + " failed", net.Latency(), [done, error = *failure] {
      // The pointer leads to the closure's own copy of the error and is valid only during this
      // call.
      if (done) done(0, &error);
    });
    return;
  }
  AdId id = net.NextId();
  Ad ad;
  ad.owner = owner;
  ad.format = format;
  ad.unit = unit;
  ad.house = net.PickHouseAd();
  // Stored at request time with loadedAtMs still at -1, which marks it as not yet arrived. Forget
  // can thus remove it while the load is under way, and done is then not called.
  ads_[id] = std::move(ad);
  net.Post(owner, name + " loaded", net.Latency(), [this, id, done] {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;  // destroyed before it arrived
    if (it->second.loadedAtMs < 0) it->second.loadedAtMs = Net().NowMs();
    if (done) done(id, nullptr);
  });
}

void PrimaryAdService::SetEvents(AdId ad, FullScreenEvents events) {
  auto it = ads_.find(ad);
  if (it != ads_.end()) it->second.events = std::move(events);
}

// Posts one event of an ad; it is looked up again on delivery, so a destroyed ad hears nothing.
void PrimaryAdService::Fire(AdId ad, const char* what, std::function<void(FullScreenEvents&)> call, int64_t delayMs) {
  auto it = ads_.find(ad);
  if (it == ads_.end()) return;
  std::string name = std::string("primary ") + FormatName(it->second.format) + " " + it->second.unit + " " + what;
  Net().Post(it->second.owner, name, delayMs, [this, ad, call = std::move(call)] {
    auto found = ads_.find(ad);
    if (found == ads_.end()) return;
    FullScreenEvents copy = found->second.events;  // the listener may destroy the ad
    call(copy);
  });
}

// Checks the ad's state before drawing the random failure, and marks the ad as shown only when all
// checks pass. An ad that failed by chance can therefore be shown again. An unknown id is only
// logged, because there is no entry whose events could be told.
void PrimaryAdService::Show(AdId ad) {
  auto it = ads_.find(ad);
  if (it == ads_.end()) {
    engine::log::Warn("ads: show of an ad that does not exist");
    return;
  }
  auto& net = Net();
  auto fail = [&](ErrorCode code, const char* message) {
    Fire(
        ad, "show failed",
        [error = AdError{code, message}](FullScreenEvents& e) {
          if (e.showFailed) e.showFailed(error);
        },
        kEventDelayMs);
  };
  Ad& a = it->second;
  // Must precede the age check, which would otherwise compute an age from the -1 marker.
  if (a.loadedAtMs < 0) return fail(ErrorCode::NotReady, "not loaded yet");
  if (a.shown) return fail(ErrorCode::AlreadyUsed, "already shown");
  if (net.NowMs() - a.loadedAtMs > static_cast<double>(net.Cfg().expireMs)) return fail(ErrorCode::Expired, "expired");
  if (net.Uniform() < net.Cfg().showFailRate) return fail(ErrorCode::Internal, "could not show");
  // Set before queueing, so a second Show while the card waits gets AlreadyUsed. It is not taken
  // back if the card is refused.
  a.shown = true;
  AdCard card;
  card.format = a.format;
  card.network = "primary";
  card.unit = a.unit;
  card.ad = a.house;
  card.seconds = CardSeconds(a.format);
  card.rewarded = a.format == Format::Rewarded || a.format == Format::RewardedInterstitial;
  // Read now because the card is moved away below, while the closing callback still needs the
  // flag.
  bool rewarded = card.rewarded;
  net.QueueCard(
      std::move(card),
      [this, ad](bool shown) {
        if (!shown) {
          Fire(
              ad, "show failed",
              [](FullScreenEvents& e) {
                if (e.showFailed) e.showFailed({ErrorCode::PresenterRefused, "the card could not be put up"});
              },
              kEventDelayMs);
          return;
        }
        Fire(
            ad, "opened",
            [](FullScreenEvents& e) {
              if (e.opened) e.opened();
            },
            kEventDelayMs);
        Fire(
            ad, "impression",
            [](FullScreenEvents& e) {
              if (e.impression) e.impression();
            },
            kEventDelayMs);
      },
      [this, ad, rewarded](AdPresenter::Outcome outcome) {
        // With a card that ends at 10000 ms, the reward is due at 10000 and closed at 10050. A
        // card that was not watched to the end gets closed alone.
        if (rewarded && outcome == AdPresenter::Outcome::Watched) {
          Fire(
              ad, "reward",
              [](FullScreenEvents& e) {
                if (e.rewarded) e.rewarded(Reward{});
              },
              0);
        }
        Fire(
            ad, "closed",
            [](FullScreenEvents& e) {
              if (e.closed) e.closed();
            },
            kEventDelayMs);
      });
}

// Does not withdraw a card already queued; that card may still go up, but its events find no entry
// and are dropped.
void PrimaryAdService::Destroy(AdId ad) {
  ads_.erase(ad);
}

AdId PrimaryAdService::CreateBanner(const void* owner, const std::string& unit, AdSize size, Edge edge,
                                    BannerEvents events) {
  AdId id = Net().NextId();
  Banner b;
  b.owner = owner;
  b.unit = unit;
  b.size = size;
  b.edge = edge;
  b.events = std::move(events);
  banners_[id] = std::move(b);
  return id;
}

void PrimaryAdService::PlaceStrip(AdId id, const Banner& b) {
  if (b.loaded && b.visible) {
    Net().ShowStrip({id, "primary", b.unit, b.edge, b.size, b.house});
  } else {
    Net().HideStrip(id);
  }
}

void PrimaryAdService::SetBannerEvents(AdId banner, BannerEvents events) {
  auto it = banners_.find(banner);
  if (it != banners_.end()) it->second.events = std::move(events);
}

void PrimaryAdService::LoadBanner(AdId banner, const AdRequest& request) {
  auto it = banners_.find(banner);
  if (it == banners_.end()) return;
  auto& net = Net();
  net.CountLoad(it->second.unit);
  // Each load outdates the one before. With two loads in a row, the first answer carries 1 while
  // the banner is at 2, so it is dropped without an event, whichever arrives first.
  uint64_t gen = ++it->second.loadGen;
  auto failure = net.LoadOutcome();
  std::string name = "primary banner " + it->second.unit + (failure ? " failed" : " loaded");
  net.Post(it->second.owner, name, net.Latency(), [this, banner, gen, failure] {
    auto found = banners_.find(banner);
    if (found == banners_.end() || found->second.loadGen != gen) return;
    Banner& b = found->second;
    if (failure) {
      // Copied because the callback may destroy the banner or replace its events, and with them
      // the function being run.
      auto cb = b.events.loadFailed;
      if (cb) cb(*failure);
      return;
    }
    b.loaded = true;
    b.house = Net().PickHouseAd();
    // Placed before the callback, so a HideBanner or DestroyBanner made inside it has the last
    // word.
    PlaceStrip(banner, b);
    auto cb = b.events.loaded;
    if (cb) cb();
  });
}

void PrimaryAdService::ShowBanner(AdId banner) {
  auto it = banners_.find(banner);
  if (it == banners_.end()) return;
  it->second.visible = true;
  PlaceStrip(banner, it->second);
}

void PrimaryAdService::HideBanner(AdId banner) {
  auto it = banners_.find(banner);
  if (it == banners_.end()) return;
  it->second.visible = false;
  PlaceStrip(banner, it->second);
}

void PrimaryAdService::SetBannerPosition(AdId banner, Edge edge) {
  auto it = banners_.find(banner);
  if (it == banners_.end() || it->second.edge == edge) return;
  it->second.edge = edge;
  // A banner not on display only remembers the edge; the next PlaceStrip uses it.
  if (it->second.loaded && it->second.visible) PlaceStrip(banner, it->second);
}

void PrimaryAdService::DestroyBanner(AdId banner) {
  Net().HideStrip(banner);
  banners_.erase(banner);
}

void PrimaryAdService::Forget(const void* owner) {
  for (auto it = ads_.begin(); it != ads_.end();) {
    it = it->second.owner == owner ? ads_.erase(it) : std::next(it);
  }
  for (auto it = banners_.begin(); it != banners_.end();) {
    if (it->second.owner == owner) {
      // The strip is held by AdNetworks under the banner's id, so erasing the entry alone would
      // leave it on screen.
      Net().HideStrip(it->first);
      it = banners_.erase(it);
    } else {
      ++it;
    }
  }
}

void PrimaryAdService::Reset() {
  *this = PrimaryAdService();
}

}  // namespace devices::ads
