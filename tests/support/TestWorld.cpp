/*
 * Builds and tears down the headless game a test runs in, and handles temporary files for it. The
 * constructor configures the player before adding the main script; the destructor ends the game,
 * then resets shared static state so the next test in the process does not inherit it. Frames
 * moves the game on one step at a time.
 */
#include "tests/support/TestWorld.h"

#include <fstream>
#include <iterator>
#include <random>

#include "framework/app/AppParam.h"
#include "framework/app/GameCoreBase.h"
#include "framework/core/Singletons.h"
#include "framework/lang/MutilLge.h"
#include "platform/engine/SqlitePrefs.h"

std::filesystem::path TestWorld::ProjectResources() { return std::filesystem::path(WS_SOURCE_DIR) / "resources"; }

TestWorld::TestWorld(TestWorldOptions options) {
  player_ = std::make_unique<engine::HeadlessPlayer>();
  player_->Res().SetRoot(options.resources.empty() ? ProjectResources() : options.resources);
  player_->SetPrefs(engine::SqlitePrefs::Open(options.prefsFile.empty() ? ":memory:" : options.prefsFile));
  player_->SetSystemLanguage(options.systemLanguage);
  if (options.clockMs) player_->Clock().SetFixed(*options.clockMs);
  // Added last, so whatever the script starts finds resources, store, language and clock in place.
  auto& main = player_->GetScene().Create("main");
  main.AddComponent<MainScript>(std::move(options.composition));
}

TestWorld::~TestWorld() {
  // Quit is announced while the player and the singletons still exist; dropping them first would
  // leave quit handlers without them.
  player_->NotifyQuit();
  player_.reset();
  Singletons::DestroyAll();
  MutilLge::Clear();
  GameCoreBase::InGame = false;
  AppParam::ScreenWidth = AppParam::kDesignWidth;
  AppParam::ScreenHeight = AppParam::kDesignHeight;
  AppParam::offxy = {AppParam::kDesignWidth * 0.5f, AppParam::kDesignHeight * 0.5f};
}

void TestWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) player_->Step();
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("ws-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken rights away from the folder, which can block the delete. The error-code
  // overloads keep a failure from throwing out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path TempDir::Write(const std::string& relative, std::string_view content) const {
  auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
  return file;
}
