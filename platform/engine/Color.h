// RGBA colour in 0..1 floats, and the parser of "#rrggbb"-style colour text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color FromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  uint8_t R8() const { return To8(r); }
  uint8_t G8() const { return To8(g); }
  uint8_t B8() const { return To8(b); }
  uint8_t A8() const { return To8(a); }

 private:
  static uint8_t To8(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }
};

// Accepts "#RRGGBB" and "#AARRGGBB" (alpha first, as the UI packages write it),
// and the short forms "#RGB" and "#ARGB"; anything else gives nothing.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
