// The lookup of label texts: the key is the Chinese source text, the value its
// translation in the current language, from cfg/locales/<code>.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class MutilLge {
 public:
  // The translation, or nothing (with the log line "没查到：" + key).
  static std::optional<std::string> GetValue(std::string_view key);

  // Whether the current language's table has the key (no log line when it does not).
  static bool HasKey(std::string_view key);

  // The language whose table is loaded; empty before the first lookup.
  static const std::string& KEY();
  // Language name -> locale file code.
  static const std::unordered_map<std::string_view, std::string_view>& Key2Simple();

  // Parses locale text: "key = value" lines; the key is trimmed, the value kept as written.
  static std::unordered_map<std::string, std::string> ParseLocale(std::string_view text);

  // Forgets the loaded table (a fresh world in tests).
  static void Clear();
};
