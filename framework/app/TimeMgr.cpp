/*
 * Drives callbacks from the player's frame time. Append links each callback into the chain of its
 * kind, with the chain heads in _mgr and ownership in nodes_. Each frame Update passes the frame
 * time to Tick, which refreshes the shared time fields and then walks each chain by its kind's
 * rule. For the Index, Float and Share kinds the head's LastTime serves the whole chain, while
 * interval timers each keep their own.
 */
#include "framework/app/TimeMgr.h"

#include <climits>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

TimeMgr* TimeMgr::Instance = nullptr;

TimeEvent::TimeEvent(CallBackIntFloat callback, TimeState type, int32_t inter, int32_t loop_, int32_t mid)
    : Interval(inter), oldInterval(inter), loop(loop_), curLoop(0), SumIndex(mid) {
  Back = std::move(callback);
  Type = type;
  // Counting starts at the current frame, so the first elapsed time excludes what passed before
  // registration.
  LastTime = TimeMgr::Instance ? TimeMgr::Instance->currentTime : 0.0;
}

// With both counts at 0, CanRun fails even for an endless timer, and WalkInterTimer then unlinks
// the node.
void TimeEvent::Destroy() {
  loop = 0;
  curLoop = 0;
}

// With loop 3, the calls at curLoop 0, 1 and 2 succeed and the fourth fails, so a finished timer
// leaves its chain one interval after its last firing.
bool TimeEvent::CanRun() {
  if (loop == -1) return true;
  bool run = curLoop < loop;
  ++curLoop;
  return run;
}

TimeMgr::TimeMgr() {
  Instance = this;
  _mgr.reserve(4);
}

TimeMgr::~TimeMgr() {
  if (Instance == this) Instance = nullptr;
}

void TimeMgr::Start() {
  Instance = this;
  auto* player = engine::Player::Current();
  double frameMs = player ? player->FrameTime() * 1000.0 : 0.0;
  currentTime = frameMs;
  if (player) player->SetTargetFrameRate(player->RefreshRate());
  TakeTimestamp(frameMs);
  // The head of the timer chain never fires.
  AddInterEvent(nullptr, INT_MAX, 1);
}

// Pairs one reading of the Unix clock with the frame time of the same moment; Tick derives later
// timestamps from the pair without reading the clock again.
void TimeMgr::TakeTimestamp(double frameTimeMs) {
  auto* player = engine::Player::Current();
  ms = player ? player->Clock().UnixMs() : 0;
  startTime = frameTimeMs;
  msTimestamp = static_cast<double>(ms);
}

TimeEvent* TimeMgr::Append(TimeState kind, CallBackIntFloat callback, int32_t inter, int32_t loop) {
  nodes_.push_back(std::make_unique<TimeEvent>(std::move(callback), kind, inter, loop, 0));
  TimeEvent* node = nodes_.back().get();
  for (TimeEvent* head : _mgr) {
    if (head->Type != kind) continue;
    // Adding at the tail keeps callbacks of one kind in registration order.
    TimeEventBase* tail = head;
    while (tail->Next) tail = tail->Next;
    tail->Next = node;
    return node;
  }
  _mgr.push_back(node);
  return node;
}

void TimeMgr::AddEvent(TimeState inter, CallBackIntFloat callback) {
  if (inter == TimeState::InterTimer) {
    engine::log::Error("TimeMgr::AddEvent is not for interval timers; use AddInterEvent");
    return;
  }
  Append(inter, std::move(callback), 0, -1);
}

TimeEvent* TimeMgr::AddInterEvent(CallBackIntFloat callback, int32_t interTime, int32_t loop) {
  if (!Instance) {
    engine::log::Error("interval timer requested before the frame clock exists");
    return nullptr;
  }
  return Instance->Append(TimeState::InterTimer, std::move(callback), interTime, loop);
}

void TimeMgr::Update() {
  auto* player = engine::Player::Current();
  if (player) Tick(player->FrameTime());
}

void TimeMgr::Tick(double frameTimeSeconds) {
  currentTime = frameTimeSeconds * 1000.0;
  MsTime = static_cast<int32_t>(currentTime);
  msTimestamp = static_cast<double>(ms) + (currentTime - startTime);
  // Index loop: a callback may register a new kind while the heads are walked.
  for (size_t i = 0; i < _mgr.size(); ++i) {
    TimeEvent* head = _mgr[i];
    switch (head->Type) {
      case TimeState::Index: WalkIndex(head); break;
      case TimeState::Float: WalkFloat(head); break;
      case TimeState::Share: WalkShare(head); break;
      case TimeState::InterTimer: WalkInterTimer(head); break;
    }
  }
}

void TimeMgr::CallChain(TimeEvent* head, int32_t t1, float t2) {
  for (TimeEventBase* node = head; node; node = node->Next) {
    if (node->Back) node->Back(t1, t2);
  }
}

void TimeMgr::WalkIndex(TimeEvent* head) {
  double elapsed = currentTime - head->LastTime;
  // 0.0625 is 1/16. At 40 ms elapsed this gives 2 steps: callbacks receive 32, LastTime moves by
  // 32, and the other 8 ms count towards the next frame.
  auto steps = static_cast<int32_t>(elapsed * 0.0625);
  if (steps < 0) steps = 0;
  head->SumIndex += steps;
  head->LastTime += steps * Interval;
  CallChain(head, steps * Interval, 0.0f);
}

void TimeMgr::WalkFloat(TimeEvent* head) {
  double elapsed = currentTime - head->LastTime;
  head->LastTime = currentTime;
  CallChain(head, 0, static_cast<float>(elapsed));
}

// Up to 5 steps pass through exactly. From 6 to 300 steps, callbacks get 80 ms a frame and the
// rest stays owed: 200 ms gives 80 now and leaves 120. Beyond 300 steps the whole gap is delivered
// at once.
void TimeMgr::WalkShare(TimeEvent* head) {
  double elapsed = currentTime - head->LastTime;
  auto steps = static_cast<int32_t>(elapsed * 0.0625);
  double value;
  if (steps > 300) {
    head->LastTime = currentTime;
    value = elapsed;
  } else if (steps > Number) {
    head->LastTime += Number * Interval;
    value = Number * Interval;
  } else {
    head->LastTime = currentTime;
    value = elapsed;
  }
  CallChain(head, 0, static_cast<float>(value));
}

void TimeMgr::WalkInterTimer(TimeEvent* head) {
  PreEvent = head;
  Event = static_cast<TimeEvent*>(head->Next);
  while (Event) {
    TimeEvent* node = Event;
    bool unlinked = false;
    if (currentTime - node->LastTime >= node->Interval) {
      // Moving by the interval rather than to the current time keeps the timer's phase. A 100 ms
      // timer that is 250 ms behind fires once now and again on the next frame.
      node->LastTime += node->Interval;
      if (node->Back && node->CanRun()) {
        node->Back(0, static_cast<float>(currentTime));
      } else {
        PreEvent->Next = node->Next;
        unlinked = true;
      }
    }
    // After a removal PreEvent stays put, so several removals in a row still join the chain
    // correctly.
    if (!unlinked) PreEvent = node;
    // Next is read after the callback, so a timer appended by it is reached in this same walk. An
    // unlinked node keeps its own Next, so the walk can go on from it.
    Event = static_cast<TimeEvent*>(node->Next);
  }
  PreEvent = nullptr;
}
