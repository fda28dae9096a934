/*
 * Runs the timers and the show sessions that the ad wrappers share. Show calls BeginSession,
 * events then call Answer, AdGone or ClosedWithoutReward, and Update hands the outcome to the
 * caller once. MaybeEnd is tried after each of these steps, because the outcome and the departure
 * of the ad can come in either order.
 */
#include "services/ads/IAds.h"

#include <algorithm>

#include "platform/devices/ads/AdNetworks.h"
#include "platform/engine/Player.h"

namespace VqCommon {

const char* StatusName(ADS_STATUS status) {
  switch (status) {
    case ADS_STATUS::NONE:
      return "NONE";
    case ADS_STATUS::LOAD:
      return "LOAD";
    case ADS_STATUS::DONE:
      return "DONE";
    case ADS_STATUS::SHOW:
      return "SHOW";
    case ADS_STATUS::CLOSE:
      return "CLOSE";
  }
  return "?";
}

IAds::IAds(std::vector<std::string> ids) : IDs(std::move(ids)) {}

IAds::~IAds() {
  devices::ads::AdNetworks::Get().Forget(Owner());
}

float IAds::Now() {
  auto* p = engine::Player::Current();
  return p ? static_cast<float>(p->FrameTime()) : 0.0f;
}

float IAds::DeltaTime() {
  auto* p = engine::Player::Current();
  return p ? static_cast<float>(p->DeltaTime()) : 0.0f;
}

int32_t IAds::WholeSeconds(float now) {
  // The fraction is dropped: 12.9 gives 12. A load at 0.4 s gives 1 and not 0, because callers
  // treat values of 0 or less as not ready.
  return std::max(1, static_cast<int32_t>(now));
}

devices::ads::AdRequest IAds::CreateAdRequest() {
  devices::ads::AdRequest request;
  request.keywords = {"game"};
  return request;
}

int32_t IAds::Update() {
  if (grace_ >= 0) {
    grace_ -= DeltaTime();
    if (grace_ < 0) Answer(ADS_STATUS::CLOSE);
  }
  if (Status == ADS_STATUS::SHOW || Status == ADS_STATUS::CLOSE) {
    int32_t result = Status == ADS_STATUS::SHOW ? 1 : 0;
    // Must come before MaybeEnd, which keeps the session open while Status still holds an outcome.
    Status = ADS_STATUS::NONE;
    MaybeEnd();
    return result;
  }
  // No new load while a show runs: its outcome still has to land in Status.
  if (LastTime < 0 && Status == ADS_STATUS::NONE && !showing_) {
    LastTime = RefashTime();
    BeginLoad(true);
    // Covers a BeginLoad that changed nothing, such as one without ids: marked as loading, it is
    // not called again at each interval.
    if (Status == ADS_STATUS::NONE) Status = ADS_STATUS::LOAD;
  }
  // Runs during a load as well: with a 15 second interval, a load that fails after 4 seconds is
  // retried about 11 seconds later.
  LastTime -= DeltaTime();
  return -1;
}

int32_t IAds::OpenWatchdog(int32_t& left, int32_t result) {
  // Any outcome of the session stops it.
  if (!showing_ || answered_) left = -1;
  int32_t before = left;
  if (left >= 0) left -= 16;
  // Starting at 2000 and losing 16 per call, the value first falls to 1015 or less at 1008, on the
  // 63rd call, about a second at 60 frames per second.
  if (result == -1 && before > 16 && before <= 1015) {
    left = -1;
    Status = ADS_STATUS::NONE;
    EndSessionNow();
    return 1;
  }
  return result;
}

void IAds::BeginSession(uint64_t ad) {
  showing_ = true;
  answered_ = false;
  gone_ = false;
  grace_ = -1;
  sessionAd_ = ad;
}

void IAds::Answer(ADS_STATUS outcome) {
  // The first outcome wins; a reward, close or failure that comes later in the session cannot
  // change it.
  if (!showing_ || answered_) return;
  answered_ = true;
  grace_ = -1;
  Status = outcome;
  MaybeEnd();
}

void IAds::AdGone() {
  if (!showing_) return;
  gone_ = true;
  MaybeEnd();
}

void IAds::ClosedWithoutReward() {
  if (!showing_) return;
  gone_ = true;
  // A reward that came before the close has already answered, so no waiting is needed.
  if (!answered_) grace_ = kRewardGrace;
  MaybeEnd();
}

void IAds::EndSessionNow() {
  if (!showing_) return;
  answered_ = true;
  gone_ = true;
  grace_ = -1;
  MaybeEnd();
}

// A session lasts until its outcome is known, its ad has gone and the outcome
// was taken by Update, so the wrapper stays busy until its caller is answered.
void IAds::MaybeEnd() {
  if (!answered_ || !gone_ || Status == ADS_STATUS::SHOW || Status == ADS_STATUS::CLOSE) return;
  showing_ = false;
  // The id is kept for the hook, as the session fields are cleared first and the wrapper is
  // already idle when OnSessionEnd runs.
  uint64_t ad = sessionAd_;
  sessionAd_ = 0;
  OnSessionEnd(ad);
}

}  // namespace VqCommon
