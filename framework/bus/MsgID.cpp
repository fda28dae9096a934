/*
 * Translates between identifiers and their names, using one table generated from the identifier
 * list.
 */
#include "framework/bus/MsgID.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {
// A name's position is its identifier's number, which holds only while the identifiers count up
// from 1 in list order.
constexpr std::array<std::string_view, kMsgIDCount + 1> kNames = {
    "",
#define WS_MSG_ID_NAME(name) #name,
    WS_MSG_IDS(WS_MSG_ID_NAME)
#undef WS_MSG_ID_NAME
};
}  // namespace

std::string_view MsgIDName(MsgID id) {
  auto v = static_cast<size_t>(id);
  return v < kNames.size() ? kNames[v] : std::string_view();
}

std::optional<MsgID> MsgIDFromName(std::string_view name) {
  // Built on the first call; the keys are views of string literals, so they never dangle.
  static const std::unordered_map<std::string_view, MsgID> byName = [] {
    std::unordered_map<std::string_view, MsgID> m;
    for (size_t i = 1; i < kNames.size(); ++i) m.emplace(kNames[i], static_cast<MsgID>(i));
    return m;
  }();
  auto it = byName.find(name);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}
