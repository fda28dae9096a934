// JSON text of plain records through nlohmann_json (types give their to_json/from_json).
// No object writes "null" and "null" reads as no object; a list is a bare JSON array.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace JsonUtil {

// Logs a read that failed; kept out of line so this header needs no log.
void LogBadJson(std::string_view what, std::string_view error);

template <typename T>
requires(!std::is_pointer_v<T>) std::string toJson(const T& obj) {
  return nlohmann::json(obj).dump();
}

template <typename T>
std::string toJson(const T* obj) {
  return obj ? toJson(*obj) : std::string("null");
}

// The record, or nothing when the text is "null", no JSON, or not of the type (logged).
template <typename T>
std::optional<T> fromJson(std::string_view json) {
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded()) {
    LogBadJson(json, "not JSON");
    return std::nullopt;
  }
  if (j.is_null()) return std::nullopt;
  try {
    return j.get<T>();
  } catch (const nlohmann::json::exception& e) {
    LogBadJson(json, e.what());
    return std::nullopt;
  }
}

}  // namespace JsonUtil
