/*
 * Holds the process-wide device settings and hooks, and routes addresses through the URL policy
 * before the hook or, without one, the current player sees them.
 */
#include "platform/devices/Environment.h"

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/engine/UrlPolicy.h"

namespace devices {

Environment& Environment::Get() {
  static Environment env;
  return env;
}

void Environment::Reset() { Get() = Environment(); }

bool OpenUrl(const std::string& url) {
  if (std::string why = engine::UrlRefusal(url); !why.empty()) {
    engine::log::Warn("not opened: {} ({})", engine::UrlForLog(url), why);
    return false;
  }
  auto& env = Environment::Get();
  if (env.hooks.openUrl) return env.hooks.openUrl(url);
  if (auto* player = engine::Player::Current()) {
    player->OpenURL(url);
    return true;
  }
  engine::log::Warn("cannot open {}: no player", url);
  return false;
}

// Adding 0.5 before the cast rounds to the nearest millisecond: a frame time of 1.2346 s gives
// 1235.1, cut to 1235.
int64_t NowMs() {
  auto* p = engine::Player::Current();
  return p ? static_cast<int64_t>(p->FrameTime() * 1000.0 + 0.5) : 0;
}

}  // namespace devices
