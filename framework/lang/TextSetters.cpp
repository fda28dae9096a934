/*
 * Fills numbered placeholders in one pass from left to right; inserted arguments are not scanned
 * for placeholders themselves.
 */
#include "framework/lang/TextSetters.h"

#include <charconv>

std::string FormatPlaceholders(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text between the braces must be a number, so "{1x}", "{}" and "{-1}" stay as
        // written.
        if (!digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size() && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    // Only the brace is copied after a failed match, so with the argument "x" the format "{a{0}"
    // still gives "{ax".
    out += format[i];
  }
  return out;
}
