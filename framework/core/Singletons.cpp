/*
 * Keeps the destroy callbacks in one list used as a stack, so later singletons go before those
 * they may rely on.
 */
#include "framework/core/Singletons.h"

#include <vector>

namespace Singletons {

namespace {
std::vector<std::function<void()>>& Registry() {
  static std::vector<std::function<void()>> registry;
  return registry;
}
}  // namespace

void OnCreated(std::function<void()> destroy) { Registry().push_back(std::move(destroy)); }

void DestroyAll() {
  auto& r = Registry();
  while (!r.empty()) {
    // Taken off the list before it runs, so a callback may itself register or destroy singletons.
    auto destroy = std::move(r.back());
    r.pop_back();
    destroy();
  }
}

}  // namespace Singletons
