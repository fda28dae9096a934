/*
 * Supplies the ad sizes and format names and builds the Config that steers the simulated networks.
 * FromSettings starts from the defaults in Config and passes each as the fallback for its own key,
 * so a missing or rejected value leaves that field unchanged. Rate and Millis check the numbers
 * and log what they reject.
 */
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
  // 15% of the width, kept within 50 to 90: 320 gives 48 and so 50, 411 gives 62, 728 gives 109
  // and so 90.
  int32_t height = std::clamp(static_cast<int32_t>(std::lround(width * 0.15)), 50, 90);
  return {width, height};
}

namespace {

// A rate from the settings; out-of-range or non-numeric values log and keep the default.
double Rate(std::string_view path, double def) {
  const auto* v = Settings::Get().Find(path);
  if (!v) return def;
  if (!v->is_number()) {
    engine::log::Warn("settings {} is not a number; using {}", path, def);
    return def;
  }
  double d = v->get<double>();
  // Written as a negated range so that NaN, which fails every comparison, is rejected too.
  if (!(d >= 0.0 && d <= 1.0)) {
    engine::log::Warn("settings {} = {} is outside 0..1; using {}", path, d, def);
    return def;
  }
  return d;
}

// `name` is the key the warning gives when it differs from the path.
int64_t Millis(std::string_view path, int64_t def, std::string_view name = {}) {
  const auto* v = Settings::Get().Find(path);
  if (!v) return def;
  // The type check must come first, as get<double> throws on a string.
  if (!v->is_number() || v->get<double>() < 0) {
    engine::log::Warn("settings {} is not a non-negative number; using {}", name.empty() ? path : name, def);
    return def;
  }
  // Fractions are cut off: 1500.9 becomes 1500.
  return static_cast<int64_t>(v->get<double>());
}

}  // namespace

Config Config::FromSettings() {
  Config c;
  const auto& s = Settings::Get();
  c.fill = s.Bool("ads.fill", c.fill);
  c.appOpen = s.Bool("ads.appOpen", c.appOpen);
  c.consent = s.Text("ads.consent", c.consent);
  c.fillRate = Rate("ads.fillRate", c.fillRate);
  c.latencyJitter = Rate("ads.latencyJitter", c.latencyJitter);
  c.loadErrorRate = Rate("ads.loadErrorRate", c.loadErrorRate);
  c.showFailRate = Rate("ads.showFailRate", c.showFailRate);
  c.latencyMs = Millis("ads.latencyMs", c.latencyMs);
  c.expireMs = Millis("ads.expireMs", c.expireMs);
  // Borrows Millis for its non-negative check only; the value stays in seconds. Warnings name the
  // shared "ads.cardSeconds" key, not the single kind.
  auto seconds = [](const char* key, int32_t def) {
    return static_cast<int32_t>(Millis(std::string("ads.cardSeconds.") + key, def, "ads.cardSeconds"));
  };
  c.interstitialSeconds = seconds("interstitial", c.interstitialSeconds);
  c.rewardedSeconds = seconds("rewarded", c.rewardedSeconds);
  c.rewardedInterstitialSeconds = seconds("rewardedInterstitial", c.rewardedInterstitialSeconds);
  c.appOpenSeconds = seconds("appOpen", c.appOpenSeconds);
  c.duplicateRate = Rate("ads.faults.duplicate", c.duplicateRate);
  c.lateMs = Millis("ads.faults.lateMs", c.lateMs);
  c.shuffle = s.Bool("ads.faults.shuffle", c.shuffle);
  // Uses Find because List would keep only strings, and these entries are objects. If none is
  // accepted, house stays empty and PickHouseAd uses the built-in games.
  if (const auto* v = s.Find("ads.house"); v && v->is_array()) {
    for (const auto& item : *v) {
      // The null default makes a missing title fail the string test. is_object goes first because
      // value() throws on anything else.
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
