// The build settings: outside identifiers (store ids, leaderboard and achievement
// ids, ad units, server hosts, the privacy page, the support mail) and what the
// desktop stand-ins pretend about the device. One JSON file, resources/settings.json.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Resources;
}

namespace devices {

class Settings {
 public:
  static Settings& Get();

  // Reads "settings" from the resources; a missing or broken file logs and leaves the defaults.
  bool Load(const engine::Resources& resources);
  void LoadText(std::string_view json);

  // The value at a dotted path ("app.package"); null when absent.
  const nlohmann::json* Find(std::string_view path) const;
  // Values by dotted path; the default when absent or of another type.
  std::string Text(std::string_view path, std::string_view def = {}) const;
  int64_t Int(std::string_view path, int64_t def = 0) const;
  bool Bool(std::string_view path, bool def = false) const;
  std::vector<std::string> List(std::string_view path) const;
  // Overrides one value (command-line switches, tests).
  void Set(std::string_view path, nlohmann::json value);

 private:
  nlohmann::json doc_ = nlohmann::json::object();
};

}  // namespace devices
