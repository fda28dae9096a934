#include "app/AppDevices.h"

#include "framework/app/AppParam.h"
#include "framework/core/Random.h"
#include "platform/devices/ads/AdNetworks.h"
#include "platform/devices/Environment.h"
#include "platform/devices/Settings.h"

void ConfigureDevices(const AppOptions& options, const std::filesystem::path& dataDir, const engine::Resources& resources) {
  auto& settings = devices::Settings::Get();
  settings.Load(resources);
  if (!options.ads.empty()) settings.Set("ads.fill", options.ads == "fill");
  auto& env = devices::Environment::Get();
  env.dataDir = dataDir;
  env.version = WS_VERSION;
  env.offline = options.offline;
  AppParam::PrivacyURL = settings.Text("app.privacyUrl", AppParam::PrivacyURL);
  // One seed makes a scripted run repeat exactly: the game's random source and the ad networks'.
  Random::Seed(options.seed);
  devices::ads::AdNetworks::Get().Seed(options.seed);
}
