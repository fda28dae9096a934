/*
 * Holds one JSON document in memory and answers lookups by dotted path. Load fetches the text and
 * LoadText replaces the whole document with it, so overrides made through Set have to come
 * afterwards or they are lost. The typed getters go through Find and fall back to a default, or
 * for List an empty vector, when the path is missing or the value has another type.
 */
#include "platform/devices/Settings.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace devices {

Settings& Settings::Get() {
  static Settings settings;
  return settings;
}

// True means only that the text was found; it is also the answer when LoadText rejects that text.
bool Settings::Load(const engine::Resources& resources) {
  auto text = resources.LoadText("settings");
  if (!text) {
    engine::log::Warn("settings.json is missing; using built-in defaults");
    return false;
  }
  LoadText(*text);
  return true;
}

void Settings::LoadText(std::string_view json) {
  auto parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::log::Error("settings.json is not a JSON object; using built-in defaults");
    doc_ = nlohmann::json::object();
    return;
  }
  doc_ = std::move(parsed);
}

// Walks one key per round: "ads.faults.lateMs" steps through "ads", "faults" and "lateMs". The
// result points into doc_, so don't keep it across a Set or LoadText.
const nlohmann::json* Settings::Find(std::string_view path) const {
  const nlohmann::json* node = &doc_;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string key(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return node;
}

std::string Settings::Text(std::string_view path, std::string_view def) const {
  const auto* v = Find(path);
  return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

int64_t Settings::Int(std::string_view path, int64_t def) const {
  const auto* v = Find(path);
  // A number written as 3.0 is stored as floating point and yields the default.
  return v && v->is_number_integer() ? v->get<int64_t>() : def;
}

bool Settings::Bool(std::string_view path, bool def) const {
  const auto* v = Find(path);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

std::vector<std::string> Settings::List(std::string_view path) const {
  std::vector<std::string> out;
  const auto* v = Find(path);
  if (!v || !v->is_array()) return out;
  for (const auto& item : *v) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

void Settings::Set(std::string_view path, nlohmann::json value) {
  nlohmann::json* node = &doc_;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    std::string key(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    // A plain value in the way is replaced: with "ads" holding 5, setting "ads.fill" drops the 5.
    if (!node->is_object()) *node = nlohmann::json::object();
    if (dot == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    node = &(*node)[key];
    start = dot + 1;
  }
}

}  // namespace devices
