/*
 * Keeps posted messages in one queue until the frame clock reaches their due time and a receiver
 * asks for them by target and method.
 */
#include "platform/devices/NativeChannel.h"

#include <algorithm>

#include "platform/devices/Environment.h"

namespace devices {

NativeChannel& NativeChannel::Get() {
  static NativeChannel channel;
  return channel;
}

void NativeChannel::Post(std::string target, std::string method, std::string arg, int64_t delayMs) {
  queue_.push_back({std::move(target), std::move(method), std::move(arg), NowMs() + delayMs});
}

std::vector<NativeMessage> NativeChannel::TakeDue(std::string_view target,
                                                 std::initializer_list<std::string_view> methods) {
  int64_t now = NowMs();
  // Messages to keep move to the front and due ones to the back, both in posting order: with A and
  // C due, A B C becomes B, A C, and the tail is handed out.
  auto keep = std::stable_partition(queue_.begin(), queue_.end(), [&](const NativeMessage& m) {
    return !(m.target == target && m.dueMs <= now && std::find(methods.begin(), methods.end(), m.method) != methods.end());
  });
  std::vector<NativeMessage> due(std::make_move_iterator(keep), std::make_move_iterator(queue_.end()));
  queue_.erase(keep, queue_.end());
  return due;
}

}  // namespace devices
