/*
 * Maps linear progress to eased progress and turns ease names into values. A call settles both
 * ends first, then runs the chosen "in" curve, flipping its argument and result for the other
 * directions. A new kind therefore needs only a case in EaseIn and a row in the name table. No
 * state is kept between calls.
 */
#include "platform/toolkit/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace toolkit {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Every ease is written as its "in" curve; out and in-out are derived from it.
float EaseIn(EaseKind kind, float t) {
  switch (kind) {
    case EaseKind::Linear: return t;
    case EaseKind::Quad: return t * t;
    case EaseKind::Cubic: return t * t * t;
    case EaseKind::Quart: return t * t * t * t;
    case EaseKind::Sine: return 1 - std::cos(t * kPi / 2);
    case EaseKind::Circ: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case EaseKind::Expo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    // Dips below zero before it rises: t = 0.4 gives 0.16 * (1.081 - 1.702), about -0.1.
    case EaseKind::Back: {
      constexpr float s = 1.70158f;
      return t * t * ((s + 1) * t - s);
    }
    case EaseKind::Elastic: {
      // The formula alone leaves about -0.0005 at t = 0. An InOut ease passes exactly 1 at its
      // midpoint.
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      constexpr float period = 0.3f;
      constexpr float s = period / 4;
      float u = t - 1;
      return -std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / period);
    }
    case EaseKind::Bounce: {
      // Bounce is naturally an "out" curve; its "in" is the mirror.
      float u = 1 - t;
      // The pieces are one parabola shifted so that neighbours meet: at u = 1 / 2.75 the first two
      // both give 1.
      float b;
      if (u < 1 / 2.75f) {
        b = 7.5625f * u * u;
      } else if (u < 2 / 2.75f) {
        u -= 1.5f / 2.75f;
        b = 7.5625f * u * u + 0.75f;
      } else if (u < 2.5f / 2.75f) {
        u -= 2.25f / 2.75f;
        b = 7.5625f * u * u + 0.9375f;
      } else {
        u -= 2.625f / 2.75f;
        b = 7.5625f * u * u + 0.984375f;
      }
      return 1 - b;
    }
  }
  return t;
}

}  // namespace

float Ease::operator()(float t) const {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (dir) {
    case EaseDir::In: return EaseIn(kind, t);
    // Quad.Out at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    case EaseDir::Out: return 1 - EaseIn(kind, 1 - t);
    case EaseDir::InOut:
      // Each half runs the curve at double speed and half height, so both meet at 0.5.
      return t < 0.5f ? EaseIn(kind, t * 2) / 2 : 1 - EaseIn(kind, (1 - t) * 2) / 2;
  }
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n == "linear") return Ease::Linear();
  // Splits at the first dot, so "quad.in.out" leaves "in.out" as the direction and is rejected.
  auto dot = n.find('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string kindName = n.substr(0, dot), dirName = n.substr(dot + 1);
  static constexpr std::pair<const char*, EaseKind> kKinds[] = {
      {"quad", EaseKind::Quad}, {"cubic", EaseKind::Cubic}, {"quart", EaseKind::Quart},
      {"sine", EaseKind::Sine}, {"circ", EaseKind::Circ},   {"expo", EaseKind::Expo},
      {"back", EaseKind::Back}, {"elastic", EaseKind::Elastic}, {"bounce", EaseKind::Bounce},
  };
  Ease e;
  bool found = false;
  for (const auto& [text, kind] : kKinds) {
    if (kindName == text) {
      e.kind = kind;
      found = true;
    }
  }
  if (!found) return std::nullopt;
  if (dirName == "in") e.dir = EaseDir::In;
  else if (dirName == "out") e.dir = EaseDir::Out;
  else if (dirName == "inout") e.dir = EaseDir::InOut;
  else return std::nullopt;
  return e;
}

}  // namespace toolkit
