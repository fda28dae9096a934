// Touch, click and drag events and the context their handlers receive.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Vector2.h"

namespace toolkit {

class Object;

enum class EventType : uint8_t {
  TouchBegin,
  TouchMove,
  TouchEnd,
  Click,
  DragStart,
  DragMove,
  DragEnd,
  Drop,     // on the object a dragged one was released over; Dragged() tells which
  Changed,  // a button's selection, a controller page, a progress value
};

class EventContext {
 public:
  EventType Type() const { return type_; }
  // The object whose handler runs now, and the one the event started at.
  Object* Sender() const { return sender_; }
  Object* Initiator() const { return initiator_; }
  // The finger in design coordinates of the root.
  engine::Vector2 Position() const { return position_; }
  // How many objects on the way from the initiator to the root handle this event.
  int BubbleChainLength() const { return chainLength_; }
  Object* Dragged() const { return dragged_; }

  // No object after this one gets the event.
  void StopPropagation() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

 private:
  friend class Stage;
  friend class Object;
  EventType type_ = EventType::Click;
  Object* sender_ = nullptr;
  Object* initiator_ = nullptr;
  engine::Vector2 position_;
  int chainLength_ = 0;
  Object* dragged_ = nullptr;
  bool stopped_ = false;
};

using EventHandler = std::function<void(EventContext&)>;
using ListenerId = uint32_t;

}  // namespace toolkit
