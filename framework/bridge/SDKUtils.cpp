/*
 * Turns the device's text reports into numbers and starts the game from the first screen report.
 * GetFitHeight parses the report and hands the height to InitScreen, which calls GameMain with the
 * screen size. Start obtains the bridge from Factory and publishes it as inst.
 */
#include "framework/bridge/SDKUtils.h"

#include <charconv>

#include "framework/app/MainScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace {

// The whole text must be a number: "12px" or an empty string gives the fallback.
int32_t ParseInt(std::string_view s, int32_t fallback) {
  int32_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && ptr == s.data() + s.size() ? v : fallback;
}

}  // namespace

ISDKUtils::~ISDKUtils() {
  // The check keeps a newer bridge published when an older one is destroyed.
  if (SDKUtils::inst == this) SDKUtils::inst = nullptr;
}

// Takes the third field between bars: "a|b|90|c" gives 90. Fewer than two bars, or a field that is
// no number, gives 0.
int32_t ISDKUtils::ParseFitHeight(const std::string& str) {
  size_t first = str.find('|');
  size_t second = first == std::string::npos ? std::string::npos : str.find('|', first + 1);
  if (second == std::string::npos) return 0;
  size_t end = str.find('|', second + 1);
  return ParseInt(std::string_view(str).substr(second + 1, end == std::string::npos ? std::string::npos : end - second - 1), 0);
}

void ISDKUtils::GetFitHeight(const std::string& str) {
  engine::log::Info("高度适配:{}", str);
  InitScreen(ParseFitHeight(str));
}

void ISDKUtils::ResultOsVersion(const std::string& version) { VersionNum = ParseInt(version, VersionNum); }

void ISDKUtils::InitScreen(int32_t fit) {
  if (isInitScreen) return;
  isInitScreen = true;
  auto* player = engine::Player::Current();
  if (!player || !MainScript::iinst) {
    engine::log::Error("screen report without a player or an entry");
    return;
  }
  MainScript::iinst->GameMain({player->ScreenWidth(), player->ScreenHeight(), fit});
}

void SDKUtils::Start() {
  if (!Factory) {
    engine::log::Error("no device bridge is installed; bridge calls do nothing");
    return;
  }
  inst = &Factory(*gameObject);
}
