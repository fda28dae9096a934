#include "platform/devices/ads/AdTypes.h"

#include <algorithm>
#include <cmath>

#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"

namespace devices::ads {

const char* FormatName(Format format) {
  switch (format) {
    case Format::Banner:
      return "banner";
    case Format::Interstitial:
      return "interstitial";
    case Format::Rewarded:
      return "rewarded";
    case Format::RewardedInterstitial:
      return "rewardedInterstitial";
    case Format::AppOpen:
      return "appOpen";
  }
  return "unknown";
}

AdSize StandardBanner() {
  return {320, 50};
}
AdSize MediumRectangle() {
  return {300, 250};
}

AdSize AnchoredAdaptive(int32_t widthDp) {
  int32_t width = std::max(widthDp, 1);
  int32_t height = std::clamp(static_cast<int32_t>(std::lround(width * 0.15)), 50, 90);
  return {width, height};
}

namespace {

const nlohmann::json* At(const nlohmann::json& node, std::initializer_list<const char*> path) {
  const nlohmann::json* at = &node;
  for (const char* key : path) {
    if (!at->is_object()) return nullptr;
    auto it = at->find(key);
    if (it == at->end()) return nullptr;
    at = &*it;
  }
  return at;
}

// A rate from the settings; out-of-range or non-numeric values log and keep the default.
double Rate(const nlohmann::json& ads, std::initializer_list<const char*> path, double def, const char* name) {
  const auto* v = At(ads, path);
  if (!v) return def;
  if (!v->is_number()) {
    engine::log::Warn("settings ads.{} is not a number; using {}", name, def);
    return def;
  }
  double d = v->get<double>();
  if (!(d >= 0.0 && d <= 1.0)) {
    engine::log::Warn("settings ads.{} = {} is outside 0..1; using {}", name, d, def);
    return def;
  }
  return d;
}

int64_t Millis(const nlohmann::json& ads, std::initializer_list<const char*> path, int64_t def, const char* name) {
  const auto* v = At(ads, path);
  if (!v) return def;
  if (!v->is_number() || v->get<double>() < 0) {
    engine::log::Warn("settings ads.{} is not a non-negative number; using {}", name, def);
    return def;
  }
  return static_cast<int64_t>(v->get<double>());
}

}  // namespace

Config Config::FromSettings() {
  Config c;
  const auto& root = Settings::Get().Raw();
  const auto* found = At(root, {"ads"});
  if (!found || !found->is_object()) return c;
  const auto& ads = *found;
  if (const auto* v = At(ads, {"fill"}); v && v->is_boolean()) c.fill = v->get<bool>();
  if (const auto* v = At(ads, {"appOpen"}); v && v->is_boolean()) c.appOpen = v->get<bool>();
  if (const auto* v = At(ads, {"consent"}); v && v->is_string()) c.consent = v->get<std::string>();
  c.fillRate = Rate(ads, {"fillRate"}, c.fillRate, "fillRate");
  c.latencyJitter = Rate(ads, {"latencyJitter"}, c.latencyJitter, "latencyJitter");
  c.loadErrorRate = Rate(ads, {"loadErrorRate"}, c.loadErrorRate, "loadErrorRate");
  c.showFailRate = Rate(ads, {"showFailRate"}, c.showFailRate, "showFailRate");
  c.latencyMs = Millis(ads, {"latencyMs"}, c.latencyMs, "latencyMs");
  c.expireMs = Millis(ads, {"expireMs"}, c.expireMs, "expireMs");
  auto seconds = [&](const char* key, int32_t def) {
    return static_cast<int32_t>(Millis(ads, {"cardSeconds", key}, def, "cardSeconds"));
  };
  c.interstitialSeconds = seconds("interstitial", c.interstitialSeconds);
  c.rewardedSeconds = seconds("rewarded", c.rewardedSeconds);
  c.rewardedInterstitialSeconds = seconds("rewardedInterstitial", c.rewardedInterstitialSeconds);
  c.appOpenSeconds = seconds("appOpen", c.appOpenSeconds);
  c.duplicateRate = Rate(ads, {"faults", "duplicate"}, c.duplicateRate, "faults.duplicate");
  c.lateMs = Millis(ads, {"faults", "lateMs"}, c.lateMs, "faults.lateMs");
  if (const auto* v = At(ads, {"faults", "shuffle"}); v && v->is_boolean()) c.shuffle = v->get<bool>();
  if (const auto* v = At(ads, {"house"}); v && v->is_array()) {
    for (const auto& item : *v) {
      if (!item.is_object() || !item.value("title", nlohmann::json()).is_string()) {
        engine::log::Warn("settings ads.house has an entry without a title; skipped");
        continue;
      }
      c.house.push_back(
          {item.value("game", std::string()), item.value("title", std::string()), item.value("text", std::string())});
    }
  }
  return c;
}

}  // namespace devices::ads
