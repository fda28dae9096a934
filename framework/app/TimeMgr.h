// The frame clock: turns frame time into ticks of whole 16-ms steps, exact and
// smoothed elapsed times, and interval timers. Each kind is one chain of nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"

enum class TimeState : uint8_t {
  InterTimer = 1,  // interval timer chain
  Index = 16,      // ticks in whole 16-ms steps
  Float = 32,      // exact elapsed milliseconds
  Share = 64,      // elapsed milliseconds with long gaps spread out
};

using CallBackIntFloat = std::function<void(int32_t t1, float t2)>;

class TimeEventBase {
 public:
  virtual ~TimeEventBase() = default;
  TimeState Type = TimeState::Index;
  CallBackIntFloat Back;
  TimeEventBase* Next = nullptr;
};

class TimeEvent final : public TimeEventBase {
 public:
  TimeEvent(CallBackIntFloat callback, TimeState type, int32_t inter, int32_t loop, int32_t mid);

  // The timer fires no more and leaves its chain at its next due time.
  void Destroy();
  // True if loop is -1; otherwise tests curLoop < loop, then counts curLoop up.
  bool CanRun();

  // Times are kept in double: a float loses whole milliseconds after a few hours.
  double LastTime = 0;
  int32_t Interval = 0;
  int32_t oldInterval = 0;
  int32_t loop = -1;
  int32_t curLoop = 0;
  int32_t SumIndex = 0;
};

class TimeMgr final : public engine::Behaviour {
 public:
  static constexpr int32_t Interval = 16;
  static constexpr int32_t Number = 5;

  TimeMgr();
  ~TimeMgr() override;

  static TimeMgr* Instance;

  // Registers a callback on the chain of `inter` (any kind but InterTimer).
  void AddEvent(TimeState inter, CallBackIntFloat callback);
  // An interval timer of period interTime ms that fires `loop` times (-1: until destroyed).
  // The node stays owned by the clock; the pointer stays valid for the clock's life.
  static TimeEvent* AddInterEvent(CallBackIntFloat callback, int32_t interTime, int32_t loop);

  void Start() override;
  void Update() override;
  // The walk of one frame at a given frame time in seconds (Update passes the player's).
  void Tick(double frameTimeSeconds);

  // Current Unix time in whole seconds.
  int32_t sTimestamp() const { return static_cast<int32_t>(msTimestamp * 0.001); }

  std::vector<TimeEvent*> _mgr;  // chain heads, at most one per kind, in order of creation
  double currentTime = 0;        // frame time in ms
  static inline int32_t MsTime = 0;
  double startTime = 0;
  int64_t ms = 0;
  double msTimestamp = 0;
  TimeEvent* PreEvent = nullptr;
  TimeEvent* Event = nullptr;

 private:
  TimeEvent* Append(TimeState kind, CallBackIntFloat callback, int32_t inter, int32_t loop);
  void TakeTimestamp(double frameTimeMs);
  void WalkIndex(TimeEvent* head);
  void WalkFloat(TimeEvent* head);
  void WalkShare(TimeEvent* head);
  void WalkInterTimer(TimeEvent* head);
  static void CallChain(TimeEvent* head, int32_t t1, float t2);

  // Nodes live as long as the clock: callers may hold a timer and Destroy it later.
  std::vector<std::unique_ptr<TimeEvent>> nodes_;
};
