// Eases as values: a kind and a direction, evaluated as a pure function of progress.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace toolkit {

enum class EaseKind : uint8_t { Linear, Quad, Cubic, Quart, Sine, Circ, Expo, Back, Elastic, Bounce };
enum class EaseDir : uint8_t { In, Out, InOut };

struct Ease {
  EaseKind kind = EaseKind::Linear;
  EaseDir dir = EaseDir::Out;
  constexpr bool operator==(const Ease&) const = default;

  // Progress t in 0..1 to eased progress (Back and Elastic overshoot; the ends are exact).
  float operator()(float t) const;

  static constexpr Ease Linear() { return {EaseKind::Linear, EaseDir::In}; }
  static constexpr Ease QuadOut() { return {EaseKind::Quad, EaseDir::Out}; }
  static constexpr Ease QuadIn() { return {EaseKind::Quad, EaseDir::In}; }
  static constexpr Ease SineOut() { return {EaseKind::Sine, EaseDir::Out}; }
  static constexpr Ease CircOut() { return {EaseKind::Circ, EaseDir::Out}; }
  static constexpr Ease BackOut() { return {EaseKind::Back, EaseDir::Out}; }
};

// "Linear", "Quad.Out", "Cubic.InOut", "Bounce.In" (case-insensitive); nothing for unknown names.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace toolkit
