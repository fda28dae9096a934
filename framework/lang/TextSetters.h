// The text setters every label has: MText sets the translation of a key,
// MTextFormat the translation filled with {0}, {1} ... arguments.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "framework/lang/MutilLge.h"

// Anything with SetText(std::string) can take localized text.
template <typename T>
concept TextTarget = requires(T& t, std::string s) { t.SetText(std::move(s)); };

// Fills {0}, {1} ... with the arguments; a placeholder without an argument stays as written.
std::string FormatPlaceholders(std::string_view format, const std::vector<std::string>& args);

template <TextTarget T>
void MText(T& target, std::string_view key) {
  if (key.empty()) {
    target.SetText(std::string());
    return;
  }
  target.SetText(MutilLge::GetValue(key).value_or(std::string()));
}

template <TextTarget T>
void MTextFormat(T& target, std::string_view value, const std::vector<std::string>& v) {
  target.SetText(FormatPlaceholders(MutilLge::GetValue(value).value_or(std::string()), v));
}

// The minimal text holder, until labels of the UI toolkit take its place.
struct TextHolder {
  std::string text;
  void SetText(std::string t) { text = std::move(t); }
};
