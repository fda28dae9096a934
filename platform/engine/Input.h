// One-finger pointer input and the back key, queued by the backend and handed out per frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Vector2.h"

namespace engine {

// A finger (or the mouse standing in for it) in screen pixels of the drawn area, y down.
struct PointerEvent {
  enum class Kind : uint8_t { Down, Move, Up };
  Kind kind = Kind::Down;
  Vector2 position;
};

// Events arrive at any time (SDL's queue, the automation driver) and are handed
// to the frame that starts next, so a frame sees one consistent batch.
class InputQueue {
 public:
  InputQueue();

  void PushPointer(PointerEvent::Kind kind, Vector2 screenPos);
  void PushBack() { pendingBack_ = true; }

  // Moves what is pending into the current frame; called once at the start of a frame.
  void BeginFrame();

  std::span<const PointerEvent> Events() const { return current_; }
  // The back key went down this frame.
  bool BackPressed() const { return back_; }
  // The back key went down this frame and nothing has acted on it yet; the first caller takes it,
  // so a layer that answers the key (an ad card, the top window) is the only one that does.
  bool TakeBack() {
    if (!back_ || backTaken_) return false;
    backTaken_ = true;
    return true;
  }
  // The finger is down now (after this frame's events), and where it was last seen.
  bool FingerDown() const { return fingerDown_; }
  Vector2 FingerPosition() const { return fingerPos_; }

 private:
  std::vector<PointerEvent> pending_;
  std::vector<PointerEvent> current_;
  bool pendingBack_ = false;
  bool back_ = false;
  bool backTaken_ = false;
  bool pendingDown_ = false;
  bool fingerDown_ = false;
  Vector2 fingerPos_;
};

}  // namespace engine
