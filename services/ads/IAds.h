// The load and show state machine shared by every ad wrapper.
//
// A wrapper cycles NONE -> LOAD -> DONE -> (show) -> SHOW or CLOSE -> NONE and
// retries loading every RefashTime seconds while idle. A show is a session: it
// starts in Show and ends once its outcome is known, the ad has gone away and
// Update has reported the outcome.
// Events of the ad services only write fields here; an event that belongs to no
// running session (late, repeated, or for an earlier ad) changes nothing, so an
// outcome is written at most once per show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/ads/AdTypes.h"

namespace VqCommon {

enum class ADS_STATUS : int32_t {
  NONE = 0,   // nothing loaded
  LOAD = 1,   // loading
  DONE = 2,   // loaded, can be shown
  SHOW = 3,   // the show succeeded: reward earned or ad shown
  CLOSE = 4,  // the show ended without success
};
const char* StatusName(ADS_STATUS status);

class IAds {
 public:
  explicit IAds(std::vector<std::string> ids = {});
  // Drops the ad services' pending events and ads of this wrapper.
  virtual ~IAds();
  IAds(const IAds&) = delete;
  IAds& operator=(const IAds&) = delete;

  std::vector<std::string> IDs;
  int32_t IdIndex = 0;
  ADS_STATUS Status = ADS_STATUS::NONE;
  float LastTime = 0;  // seconds until the next automatic load attempt
  bool NeedOpen = false;

  virtual float RefashTime() { return 15; }
  virtual void BeginLoad(bool onlyLoad) = 0;
  virtual void Destroy() {}
  // -1 nothing to report; 1 the show succeeded; 0 it ended without success.
  virtual int32_t Update();
  virtual void Hide() {}
  // Starts a show; false when there is nothing to show (no session starts then).
  virtual bool Show() = 0;

  static devices::ads::AdRequest CreateAdRequest();

  // A show of this wrapper is running (its ad is on screen or its outcome is pending).
  bool IsShowing() const { return showing_; }

  // The frame clock of the ad layer, in seconds.
  static float Now();
  static float DeltaTime();

 protected:
  // The owner key under which this wrapper's events are queued.
  const void* Owner() const { return static_cast<const IAds*>(this); }
  // A load time as the wrappers keep it: whole seconds since start, at least 1.
  static int32_t WholeSeconds(float now);

  void BeginSession(uint64_t ad);
  bool InSession(uint64_t ad) const { return showing_ && ad == sessionAd_; }
  // Writes the outcome once per session.
  void Answer(ADS_STATUS outcome);
  // The ad went away (closed, failed, or given up on).
  void AdGone();
  // Ends the session at once without writing a status (the caller reports the result itself).
  void EndSessionNow();
  // Rewarded kinds: a close without a reward waits this long for a reward event
  // that comes after it, then answers CLOSE.
  void ClosedWithoutReward();
  static constexpr float kRewardGrace = 1.0f;
  // Interstitials: a show that has heard no open, close or failure about a second
  // after it started counts as shown. `left` is the wrapper's watchdog (ms, -1 off),
  // set to kOpenWatchdogMs by its Show; `result` is this frame's IAds::Update.
  int32_t OpenWatchdog(int32_t& left, int32_t result);
  static constexpr int32_t kOpenWatchdogMs = 2000;
  // Called when a session ends; wrappers drop the shown ad here.
  virtual void OnSessionEnd(uint64_t ad) {}

  bool answered_ = false;

 private:
  void MaybeEnd();

  bool showing_ = false;
  bool gone_ = false;
  uint64_t sessionAd_ = 0;
  float grace_ = -1;
};

}  // namespace VqCommon
