/*
 * Turns a script's words into a bus message and the bus's answer back into text. The arguments
 * alone choose the message form: none, integers or one joined text.
 */
#include "app/DriverHooks.h"

#include <charconv>

#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"

namespace {

// Accepts only a complete int32 number: "12a", "" and "2147483648" all fail. On "12a" out already
// holds 12, so use it only after true.
bool ToInt(const std::string& s, int32_t& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// A task list is caught before S() and answered by its size alone.
std::string TextView(const IMsgRst* r) {
  if (!r) return "none";
  if (auto* list = dynamic_cast<const MsgRstListTaskData*>(r)) return "list of " + std::to_string(list->Result.size());
  try {
    return r->S();
  } catch (const NotImplemented&) {
    return "(no text view)";
  }
}

}  // namespace

std::string SendByName(const std::string& name, const std::vector<std::string>& args, std::string& error) {
  auto id = MsgIDFromName(name);
  if (!id) {
    error = "unknown message " + name;
    return {};
  }
  // One non-integer turns the whole call into text: "5 abc" gives one integer for two arguments,
  // so it is sent as "5 abc".
  std::vector<int32_t> ints;
  for (const auto& a : args) {
    int32_t v = 0;
    if (!ToInt(a, v)) break;
    ints.push_back(v);
  }
  if (args.empty()) return TextView(Msg::Send(*id));
  if (ints.size() == args.size()) {
    switch (ints.size()) {
      case 1: return TextView(Msg::Send(*id, ints[0]));
      case 2: return TextView(Msg::Send(*id, ints[0], ints[1]));
      case 3: return TextView(Msg::Send(*id, ints[0], ints[1], ints[2]));
      case 4: return TextView(Msg::Send(*id, ints[0], ints[1], ints[2], ints[3]));
      default: error = "at most four integers"; return {};
    }
  }
  std::string text;
  for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
  // The view points into the local string and is valid only during this call.
  return TextView(Msg::Send(*id, std::string_view(text)));
}

engine::DriverHooks MakeDriverHooks() {
  // The window-bound hooks stay unset here; RunHeadless adds them once its view exists.
  engine::DriverHooks hooks;
  hooks.send = SendByName;
  hooks.dump = [] { return StateDump::Build().dump(); };
  return hooks;
}
