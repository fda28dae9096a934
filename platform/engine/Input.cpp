#include "platform/engine/Input.h"

namespace engine {

InputQueue::InputQueue() {
  // A frame rarely sees more than a handful of events; reserving keeps an idle frame allocation-free.
  pending_.reserve(64);
  current_.reserve(64);
}

void InputQueue::PushPointer(PointerEvent::Kind kind, Vector2 screenPos) {
  // One finger: a second down without an up in between is a move, an up without a down is dropped.
  if (kind == PointerEvent::Kind::Down && pendingDown_) kind = PointerEvent::Kind::Move;
  if (kind != PointerEvent::Kind::Down && !pendingDown_) return;
  pendingDown_ = kind != PointerEvent::Kind::Up;
  pending_.push_back({kind, screenPos});
}

void InputQueue::BeginFrame() {
  current_.clear();
  current_.swap(pending_);
  back_ = pendingBack_;
  backTaken_ = false;
  pendingBack_ = false;
  for (const auto& e : current_) {
    fingerPos_ = e.position;
    fingerDown_ = e.kind != PointerEvent::Kind::Up;
  }
}

}  // namespace engine
