#include "app/AppDevices.h"

#include "framework/app/AppParam.h"
#include "platform/devices/Environment.h"
#include "platform/devices/Settings.h"

void ConfigureDevices(const AppOptions& options, const std::filesystem::path& dataDir, const engine::Resources& resources) {
  auto& settings = devices::Settings::Get();
  settings.Load(resources);
  if (!options.ads.empty()) settings.Set("ads.fill", options.ads == "fill");
  auto& env = devices::Environment::Get();
  env.dataDir = dataDir;
  env.offline = options.offline;
  AppParam::PrivacyURL = settings.Text("app.privacyUrl", AppParam::PrivacyURL);
}
