// Answers of the native side arrive later as messages to a component of a scene
// object, by method name with one text argument. The stand-ins post them here;
// the receiving components take theirs each frame, on the main thread.
#pragma once

#include <functional>
#include <string>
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
  void Deliver(const std::string& target, const std::vector<std::string>& methods,
               const std::function<void(const NativeMessage&)>& deliver);
  size_t Pending() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

 private:
  std::vector<NativeMessage> queue_;
};

}  // namespace devices
