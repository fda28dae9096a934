/*
 * Plays the part of a screen without drawing: ShowCard takes a scripted plan and records the card,
 * and Tick or Close later ends it through End. At most one card is tracked, along with its
 * callback and start time.
 */
#include "platform/devices/ads/AdPresenter.h"

#include "platform/devices/ads/AdNetworks.h"

namespace devices::ads {

bool HeadlessAdPresenter::ShowCard(const AdCard& card, std::function<void(Outcome)> done) {
  Plan plan = default_;
  if (!plans_.empty()) {
    plan = plans_.front();
    plans_.pop_front();
  }
  // The plan is used up, but the card leaves no history entry and done is dropped uncalled.
  if (plan == Plan::FailToShow) return false;
  current_ = card;
  currentPlan_ = plan;
  done_ = std::move(done);
  shownAtMs_ = AdNetworks::NowMs();
  history_.push_back({card, std::nullopt});
  return true;
}

void HeadlessAdPresenter::Tick(double nowMs) {
  if (!current_) return;
  double up = nowMs - shownAtMs_;
  if (currentPlan_ == Plan::Watch && up >= current_->seconds * 1000.0)
    End(Outcome::Watched);
  else if (currentPlan_ == Plan::CloseEarly && up >= static_cast<double>(closeAfterMs)) {
    // With closeAfterMs 1000 a 5-second card ends as ClosedEarly; with 6000 its countdown is
    // already over, so it counts as Watched.
    End(up >= current_->seconds * 1000.0 ? Outcome::Watched : Outcome::ClosedEarly);
  }
}

void HeadlessAdPresenter::Close() {
  if (!current_) return;
  double up = AdNetworks::NowMs() - shownAtMs_;
  End(up >= current_->seconds * 1000.0 ? Outcome::Watched : Outcome::ClosedEarly);
}

// State and history are settled before done runs, because done may put up the next card, which
// would then be the last history entry.
void HeadlessAdPresenter::End(Outcome outcome) {
  auto done = std::move(done_);
  done_ = nullptr;
  current_.reset();
  if (!history_.empty()) history_.back().outcome = outcome;
  if (done) done(outcome);
}

void HeadlessAdPresenter::ShowBanner(const BannerStrip& strip) {
  banners_[strip.id] = strip;
}
void HeadlessAdPresenter::HideBanner(uint64_t id) {
  banners_.erase(id);
}

void HeadlessAdPresenter::Clear() {
  *this = HeadlessAdPresenter();
}

}  // namespace devices::ads
