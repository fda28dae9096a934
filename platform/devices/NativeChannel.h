// Answers of the native side arrive later as messages to a component of a scene
// object, by method name with one text argument. The stand-ins post them here;
// the receiving components take theirs each frame, on the main thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace devices {

struct NativeMessage {
  std::string target;  // scene object name, e.g. "main"
  std::string method;  // e.g. "GetFitHeight"
  std::string arg;
  int64_t dueMs = 0;   // device time (frame clock, ms) from which it may be delivered
};

class NativeChannel {
 public:
  static NativeChannel& Get();

  // Queues a message; `delayMs` of frame time must pass before it is delivered.
  void Post(std::string target, std::string method, std::string arg, int64_t delayMs = 0);
  // Hands every due message for `target` with one of `methods` to `deliver`, in order of posting.
  // Receivers ask every frame, so an empty queue answers before anything is built.
  template <typename F>
  void Deliver(std::string_view target, std::initializer_list<std::string_view> methods, F&& deliver) {
    if (queue_.empty()) return;
    for (const NativeMessage& m : TakeDue(target, methods)) deliver(m);
  }
  void Clear() { queue_.clear(); }

 private:
  // Removes the due messages for `target` with one of `methods` and answers them in order of posting.
  std::vector<NativeMessage> TakeDue(std::string_view target, std::initializer_list<std::string_view> methods);

  std::vector<NativeMessage> queue_;
};

}  // namespace devices
