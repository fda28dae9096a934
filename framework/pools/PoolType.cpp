/*
 * Turns a pool kind into text for log lines by looking its number up in a map built from the kind
 * list.
 */
#include "framework/pools/PoolType.h"

#include <array>
#include <string>
#include <unordered_map>

std::string_view PoolTypeName(PoolType type) {
  static const std::unordered_map<int32_t, std::string_view> names = {
#define WS_POOL_TYPE_NAME(name, value) {value, #name},
      WS_POOL_TYPES(WS_POOL_TYPE_NAME)
#undef WS_POOL_TYPE_NAME
  };
  auto it = names.find(static_cast<int32_t>(type));
  if (it != names.end()) return it->second;
  // The returned view stays valid only until this thread names another unknown kind.
  static thread_local std::string unknown;
  unknown = "PoolType(" + std::to_string(static_cast<int32_t>(type)) + ")";
  return unknown;
}
