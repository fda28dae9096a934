// The whole-app state as one JSON document, for the automation driver's `dump`
// and for bug reports: frame time, game statuses, the store's cached keys, coins,
// and the sections that windows and games register (open windows, boards).
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class StateDump {
 public:
  using Provider = std::function<nlohmann::json()>;

  // Adds or replaces a section; the provider runs at each dump.
  static void Register(const std::string& section, Provider provider);
  static void Unregister(const std::string& section);

  static nlohmann::json Build();
};
