#include "app/AppRun.h"

#include <fstream>
#include <iostream>

#include "app/AppDevices.h"
#include "app/AppManagers.h"
#include "app/DriverHooks.h"
#include "framework/app/MainScript.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqlitePrefs.h"
#include "platform/headless/Driver.h"
#include "platform/headless/HeadlessPlayer.h"

namespace {

constexpr const char* kPrefsFile = "prefs.db";

// Everything the player needs before the scene starts: resources, language and the store.
bool PreparePlayer(engine::Player& player, const AppOptions& options, const std::filesystem::path& executableDir) {
  auto root = engine::Resources::Locate(options.resources, executableDir, WS_APP_ID);
  if (!root) {
    std::cerr << WS_APP_ID << ": resources not found"
              << (options.resources.empty() ? " next to the program" : " in " + options.resources.string())
              << "; pass --resources DIR\n";
    return false;
  }
  player.Res().SetRoot(*root);

  auto data = engine::PrepareDataDir(options.dataDir, WS_APP_ID);
  if (!data.error.empty()) {
    std::cerr << WS_APP_ID << ": " << data.error << "; pass --data-dir with a writable folder\n";
    return false;
  }
  auto prefs = engine::SqlitePrefs::Open(data.path / kPrefsFile);
  if (!prefs) {
    std::cerr << WS_APP_ID << ": cannot open the store in " << data.path.string() << "\n";
    return false;
  }
  player.SetPrefs(std::move(prefs));
  ConfigureDevices(options, data.path, player.Res());
  if (!options.lang.empty()) player.SetSystemLanguage(options.lang);
  engine::log::Info("data folder {}, resources {}", data.path.string(), root->string());
  return true;
}

void StartScene(engine::Player& player) {
  auto& main = player.GetScene().Create("main");
  main.AddComponent<MainScript>(MakeAppComposition());
}

int RunHeadless(const AppOptions& options, const std::filesystem::path& executableDir) {
  engine::HeadlessPlayer player;
  if (!PreparePlayer(player, options, executableDir)) return 2;
  StartScene(player);
  if (!options.script.empty()) {
    engine::Driver driver(player, MakeDriverHooks(), std::cout);
    if (options.script == "-") {
      driver.Run(std::cin);
    } else {
      std::ifstream in(options.script);
      if (!in) {
        std::cerr << WS_APP_ID << ": cannot read the script " << options.script << "\n";
        player.NotifyQuit();
        return 2;
      }
      driver.Run(in);
    }
    return 0;
  }
  int64_t frames = options.frames.value_or(60);
  for (int64_t i = 0; i < frames && !player.QuitRequested(); ++i) player.Step();
  player.NotifyQuit();
  engine::log::Info("headless run ended after {} frames ({} ms of frame time)", player.Frame(),
                    static_cast<int64_t>(player.FrameTime() * 1000));
  return 0;
}

}  // namespace

int RunApp(const AppOptions& options, const std::filesystem::path& executableDir) {
  if (!options.headless) {
    std::cerr << WS_PRODUCT_NAME << ": the game window arrives with the window system; running the spine headless.\n";
  }
  return RunHeadless(options, executableDir);
}
