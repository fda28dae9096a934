#include "app/AppRun.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/AppDevices.h"
#include "app/AppManagers.h"
#include "app/ScreenEffects.h"
#include "app/DriverHooks.h"
#include "framework/app/MainScript.h"
#include "framework/core/Random.h"
#include "platform/devices/ads/AdNetworks.h"
#include "services/ads/ToolkitAdPresenter.h"
#include "framework/ui/UIRoot.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuitSignals.h"
#include "platform/engine/SqlitePrefs.h"
#include "platform/headless/Driver.h"
#include "platform/headless/HeadlessPlayer.h"
#include "platform/headless/HeadlessView.h"
#include "platform/devices/Environment.h"
#include "platform/devices/HttpClient.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlPlayer.h"
#include "platform/sdl/SdlRasterizer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

namespace {

constexpr const char* kPrefsFile = "prefs.db";

// The resources, the data folder and the store: all a run needs before its scene that needs
// no window. The window player opens them on a thread of its own while SDL opens the window.
struct Storage {
  std::filesystem::path root;
  engine::DataDirResult data;
  std::unique_ptr<engine::SqlitePrefs> prefs;
  std::string error;  // what stops the run, for the player
};

Storage OpenStorage(const AppOptions& options, const std::filesystem::path& executableDir) {
  Storage s;
  auto root = engine::Resources::Locate(options.resources, executableDir, WS_APP_ID);
  if (!root) {
    s.error = std::string("resources not found") +
              (options.resources.empty() ? " next to the program" : " in " + options.resources.string()) +
              "; pass --resources DIR";
    return s;
  }
  s.root = *root;
  s.data = engine::PrepareDataDir(options.dataDir, WS_APP_ID);
  if (!s.data.error.empty()) {
    s.error = s.data.error;
    return s;
  }
  auto opened = engine::SqlitePrefs::TryOpen(s.data.path / kPrefsFile);
  if (!opened.prefs) {
    s.error = opened.message;
    return s;
  }
  s.prefs = std::move(opened.prefs);
  return s;
}

// Hands the storage to the player and sets up what depends on it: the data folder, or
// nothing when the run cannot go on (the reason printed).
std::optional<std::filesystem::path> PreparePlayer(engine::Player& player, const AppOptions& options, Storage storage) {
  if (!storage.error.empty()) {
    std::cerr << WS_APP_ID << ": " << storage.error << "\n";
    return std::nullopt;
  }
  player.Res().SetRoot(storage.root);
  // Held until the process ends: a second program on this folder stops before it writes.
  static std::unique_ptr<engine::DataDirLock> folderLock;
  folderLock = std::move(storage.data.lock);
  player.SetPrefs(std::move(storage.prefs));
  const auto& data = storage.data.path;
  ConfigureDevices(options, data, player.Res());
  if (!options.lang.empty()) player.SetSystemLanguage(options.lang);
  if (auto ms = ParseDate(options.date)) {
    player.Clock().SetFixed(*ms);
    player.Clock().SetUtcOffsetMinutes(0);
  }
  engine::log::Info("data folder {}, resources {}", data.string(), storage.root.string());
  return data;
}

void StartScene(engine::Player& player) {
  auto& main = player.GetScene().Create("main");
  main.AddComponent<MainScript>(MakeAppComposition());
}

// The UI toolkit of one run: the rasteriser, then the stage drawing through it. The
// player calls the stage each frame: input, then the scene, then the toolkit, then drawing.
struct Ui {
  sdl::SdlRasterizer raster;
  toolkit::Stage stage{&raster};
  ToolkitAdPresenter ads{stage};
  ScreenEffects screen{stage};

  Ui(engine::Player& player) {
    stage.SetDesignSize(toolkit::Stage::kDesignWidth, toolkit::Stage::kDesignHeight);
    stage.SetScreenSize(player.ScreenWidth(), player.ScreenHeight());
    stage.SetDefaultFont("DOSIS-SEMIBOLD");
    player.SetFrameListener(&stage);
    devices::ads::AdNetworks::Get().SetPresenter(&ads);
    UIRoot::OverlayTakesBack = [this] { return ads.CardUp(); };
    auto& hooks = devices::Environment::Get().hooks;
    hooks.shake = [this](int64_t ms) { screen.Shake(ms); };
    hooks.brightness = [this](float value) { screen.SetBrightness(value); };
  }
  ~Ui() {
    devices::ads::AdNetworks::Get().SetPresenter(nullptr);
    UIRoot::OverlayTakesBack = nullptr;
    auto& hooks = devices::Environment::Get().hooks;
    hooks.shake = nullptr;
    hooks.brightness = nullptr;
  }
};

// Ends the run in an order that keeps every object valid: the quit notice, the UI hooks,
// then the scene (whose behaviours may hold toolkit objects) before the stage goes. The
// download client closes last, before the exit handlers run (see HttpClient::Close).
void EndRun(engine::Player& player) {
  player.NotifyQuit();
  player.SetFrameListener(nullptr);
  player.GetScene().Clear();
  toolkit::Package::RemoveAll();
  devices::HttpClient::Get().Close();
}

// Dies the way the crash-report tests ask for, once the scene has run (and so installed the handler).
[[noreturn]] void CommitFault(engine::HeadlessPlayer& player, const std::string& kind) {
  for (int i = 0; i < 3; ++i) player.Step();
  engine::log::Warn("dying on purpose: --fault {}", kind);
  if (kind == "throw") throw std::runtime_error("a fault asked for by --fault throw");
  std::raise(SIGSEGV);
  std::abort();
}

// A script is a readable file (or "-"); anything else stops the run before it starts.
std::string ScriptProblem(const std::string& script) {
  if (script.empty() || script == "-") return {};
  std::error_code ec;
  if (std::filesystem::is_directory(script, ec)) return "the script " + script + " is a folder, not a file of commands";
  if (!std::filesystem::exists(script, ec)) return "cannot read the script " + script + ": no such file";
  return {};
}

int RunHeadless(const AppOptions& options, const std::filesystem::path& executableDir) {
  if (auto problem = ScriptProblem(options.script); !problem.empty()) {
    std::cerr << WS_APP_ID << ": " << problem << "\n";
    return 2;
  }
  engine::HeadlessPlayer player;
  if (!PreparePlayer(player, options, OpenStorage(options, executableDir))) return 2;
  Ui ui(player);
  StartScene(player);
  if (!options.fault.empty()) CommitFault(player, options.fault);
  int code = 0;
  if (!options.script.empty()) {
    headless::HeadlessView view(player, ui.stage, ui.raster);
    engine::DriverHooks hooks = MakeDriverHooks();
    // Paths start at a window's name; the windows live in the window layer.
    hooks.click = [&view](const std::string& path) {
      auto* layer = UIRoot::inst ? UIRoot::inst->UIRoot_ : nullptr;
      if (layer && layer->Find(path)) return view.Click(layer->Name() + "/" + path);
      return view.Click(path);
    };
    hooks.tree = [&view](const std::string& window, std::string& error) { return view.Tree(window, error); };
    hooks.screenshot = [&view](const std::string& file) { return view.Screenshot(file); };
    engine::Driver driver(player, std::move(hooks), std::cout);
    if (options.script == "-") {
      driver.Run(std::cin);
    } else {
      std::ifstream in(options.script);
      if (!in) {
        std::cerr << WS_APP_ID << ": cannot read the script " << options.script << "\n";
        code = 2;
      } else {
        driver.Run(in);
      }
    }
  } else {
    int64_t frames = options.frames.value_or(60);
    for (int64_t i = 0; i < frames && !player.QuitRequested(); ++i) player.Step();
    engine::log::Info("headless run ended after {} frames ({} ms of frame time)", player.Frame(),
                      static_cast<int64_t>(player.FrameTime() * 1000));
  }
  EndRun(player);
  return code;
}

int RunWindow(const AppOptions& options, const std::filesystem::path& executableDir) {
  // The store's checked open takes about as long as opening the window: they overlap.
  auto storage = std::async(std::launch::async, OpenStorage, std::cref(options), std::cref(executableDir));
  std::string error;
  auto player = sdl::SdlPlayer::Create({WS_PRODUCT_NAME, 450, 800, true}, error);
  if (!player) {
    std::cerr << WS_PRODUCT_NAME << ": cannot open the game window: " << error
              << ".\nRun it on a desktop with a display, or pass --headless to run without one.\n";
    return 3;
  }
  auto dataDir = PreparePlayer(*player, options, storage.get());
  if (!dataDir) return 2;
  Ui ui(*player);
  ui.raster.KeepFirstFrame(*dataDir / "cache" / "first-frame");
  auto& hooks = devices::Environment::Get().hooks;
  hooks.openUrl = sdl::OpenUrl;
  hooks.setClipboard = sdl::SetClipboard;
  hooks.vibrate = sdl::Vibrate;
  sdl::SdlRenderer renderer(player->Renderer(), ui.raster);
  ui.stage.SetRenderer(&renderer);
  player->OnResize([&ui](int w, int h) { ui.stage.SetScreenSize(w, h); });
  StartScene(*player);
  // The first frame shows the splash at its time zero, drawn from colours alone. The picture
  // and text libraries load from then on; the second frame's pictures are the pixels kept in
  // the data folder, so that frame does not wait for them either.
  int64_t frames = options.frames.value_or(-1);
  auto runOne = [&] {
    if (frames == 0) return;
    player->Run(1);
    if (frames > 0) --frames;
  };
  runOne();
  if (options.markFirstFrame && player->FramesDrawn() == 1) std::cout << "first frame" << std::endl;
  ui.raster.LoadLibraries();
  runOne();
  ui.raster.EndFirstFrame(player->FramesDrawn() >= 2);
  if (frames != 0) player->Run(frames);
  EndRun(*player);
  return 0;
}

}  // namespace

int RunApp(const AppOptions& options, const std::filesystem::path& executableDir) {
  engine::InstallQuitSignals();
  return options.headless ? RunHeadless(options, executableDir) : RunWindow(options, executableDir);
}
