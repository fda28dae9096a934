// The project's resources with the water game's stand-in packages laid under them: where the
// project's "WaterSort" package lacks a component or picture the fixture has, the fixture's
// is used; the project's own always win. So the tests run against the real windows as soon
// as they exist, and still run while they are being drawn.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace watersort_test {

namespace fs = std::filesystem;

inline fs::path FixtureUI() { return fs::path(WS_SOURCE_DIR) / "tests/games/watersort/fixtures/UI"; }
inline fs::path ProjectResources() { return fs::path(WS_SOURCE_DIR) / "resources"; }

inline nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  return j.is_discarded() ? nlohmann::json::object() : j;
}

// Links every file of `from` into `to` that `to` does not have yet.
inline void LinkMissing(const fs::path& from, const fs::path& to) {
  if (!fs::exists(from)) return;
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) {
    fs::path dst = to / e.path().filename();
    if (!fs::exists(dst)) fs::create_symlink(e.path(), dst);
  }
}

// Writes the merged resources below `dir` and answers their root.
inline fs::path MergeResources(const fs::path& dir) {
  fs::path res = dir / "resources";
  fs::create_directories(res / "UI");
  for (const auto& e : fs::directory_iterator(ProjectResources())) {
    if (e.path().filename() != "UI") fs::create_symlink(e.path(), res / e.path().filename());
  }
  for (const auto& e : fs::directory_iterator(ProjectResources() / "UI")) {
    if (e.path().filename() != "WaterSort") fs::create_symlink(e.path(), res / "UI" / e.path().filename());
  }
  // The background packages: the project's where they exist.
  for (const auto& e : fs::directory_iterator(FixtureUI())) {
    fs::path dst = res / "UI" / e.path().filename();
    if (e.path().filename() != "WaterSort" && !fs::exists(dst)) fs::create_symlink(e.path(), dst);
  }
  fs::path real = ProjectResources() / "UI/WaterSort";
  fs::path fixture = FixtureUI() / "WaterSort";
  fs::path out = res / "UI/WaterSort";
  nlohmann::json pkg = ReadJson(real / "package.json");
  nlohmann::json extra = ReadJson(fixture / "package.json");
  if (!pkg.contains("components")) pkg["components"] = nlohmann::json::object();
  // WS_WATER_FIXTURE_ONLY=1 lets the stand-ins win, to check the tests without the real windows.
  const bool fixtureFirst = std::getenv("WS_WATER_FIXTURE_ONLY") != nullptr;
  for (auto& [name, comp] : extra["components"].items()) {
    if (fixtureFirst || !pkg["components"].contains(name)) pkg["components"][name] = comp;
  }
  pkg["name"] = "WaterSort";
  fs::create_directories(out);
  std::ofstream(out / "package.json") << pkg.dump();
  if (fixtureFirst) LinkMissing(fixture / "images", out / "images");
  LinkMissing(real / "images", out / "images");
  LinkMissing(fixture / "images", out / "images");
  return res;
}

// Whether the project's package has drawn the game window yet.
inline bool ProjectHasGameWnd() {
  auto pkg = ReadJson(ProjectResources() / "UI/WaterSort/package.json");
  return pkg.contains("components") && pkg["components"].contains("GameWnd");
}

}  // namespace watersort_test
