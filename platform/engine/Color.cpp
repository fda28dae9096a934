/*
 * Turns colour text into a Color in steps: trim blanks, require the '#', check the digits, then
 * let the digit count choose the layout.
 */
#include "platform/engine/Color.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  std::string_view hex = text.substr(1);
  // Checking the digits first keeps HexDigit's -1 out of the arithmetic in the lambdas below.
  for (char c : hex) {
    if (HexDigit(c) < 0) return std::nullopt;
  }
  auto pair = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
  // Times 17 repeats the digit: 'f' gives 15 * 17 = 255, the same as pair on "ff", 15 * 16 + 15.
  auto single = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 17); };
  switch (hex.size()) {
    case 3: return Color::FromRGBA8(single(0), single(1), single(2));
    case 4: return Color::FromRGBA8(single(1), single(2), single(3), single(0));
    case 6: return Color::FromRGBA8(pair(0), pair(2), pair(4));
    case 8: return Color::FromRGBA8(pair(2), pair(4), pair(6), pair(0));
    default: return std::nullopt;
  }
}

}  // namespace engine
