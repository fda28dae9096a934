// Wrappers that store lists and maps as JSON records: a list as {"target": [...]}, a map as
// the two parallel lists {"keys": [...], "values": [...]} (the saved dice and block boards).
#pragma once

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/effects/JsonUtil.h"

template <typename... Ts>
struct Serialization;

template <typename T>
struct Serialization<T> {
  std::vector<T> target;

  Serialization() = default;
  explicit Serialization(std::vector<T> t) : target(std::move(t)) {}

  std::string ToJson() const { return nlohmann::json{{"target", target}}.dump(); }
  // The list, or an empty one (with a log line) when the text is no such record.
  static std::vector<T> FromJson(std::string_view json) {
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("target") || !j["target"].is_array()) {
      JsonUtil::LogBadJson(json, "no target list");
      return {};
    }
    try {
      return j["target"].get<std::vector<T>>();
    } catch (const nlohmann::json::exception& e) {
      JsonUtil::LogBadJson(json, e.what());
      return {};
    }
  }
};

template <typename TKey, typename TValue>
struct Serialization<TKey, TValue> {
  std::vector<TKey> keys;
  std::vector<TValue> values;
  std::map<TKey, TValue> target;

  Serialization() = default;
  explicit Serialization(std::map<TKey, TValue> t) : target(std::move(t)) { ToLists(); }

  // The map as the two lists, in key order.
  void ToLists() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : target) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  // The map from the two lists, pairs taken up to the shorter list; a repeated key keeps
  // its last value.
  void FromLists() {
    target.clear();
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) target[keys[i]] = values[i];
  }

  std::string ToJson() const { return nlohmann::json{{"keys", keys}, {"values", values}}.dump(); }
  static std::string ToJson(const std::map<TKey, TValue>& map) { return Serialization(map).ToJson(); }

  // The map, or an empty one (with a log line) when the text is no such record.
  static std::map<TKey, TValue> FromJson(std::string_view json) {
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("keys") || !j.contains("values") || !j["keys"].is_array() ||
        !j["values"].is_array()) {
      JsonUtil::LogBadJson(json, "no keys and values lists");
      return {};
    }
    Serialization s;
    try {
      s.keys = j["keys"].get<std::vector<TKey>>();
      s.values = j["values"].get<std::vector<TValue>>();
    } catch (const nlohmann::json::exception& e) {
      JsonUtil::LogBadJson(json, e.what());
      return {};
    }
    s.FromLists();
    return std::move(s.target);
  }
};
