// Colour-vision helpers for the palette test: sRGB to CIELAB, CIEDE2000, and the dichromat
// simulations of Machado, Oliveira and Fernandes (2009) at full severity.
#pragma once

#include <array>
#include <algorithm>
#include <cmath>

namespace colour_vision {

using Rgb = std::array<double, 3>;  // components 0..1
using Lab = std::array<double, 3>;

// Simulate uses the enumerator's value minus 1 as the matrix index, so Normal must stay first and
// the other three must keep the order of kMatrices.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

// Takes components in 0..1, not 0..255. Values up to 0.04045 lie on a straight line and the rest
// on a power curve; 0.5 becomes about 0.214.
inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The Machado matrices act on linear RGB.
inline Rgb Simulate(const Rgb& srgb, Vision v) {
  // Indexed by vision, output channel, input channel. Each row sums to 1 within rounding, which is
  // what keeps white and greys unchanged.
  static constexpr double kMatrices[3][3][3] = {
      {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
      {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
      {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
  };
  Rgb lin{ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
  // Returns linear RGB as the other visions do, because ToLab expects it. It also keeps the index
  // below from becoming -1.
  if (v == Vision::Normal) return lin;
  const auto& m = kMatrices[static_cast<int>(v) - 1];
  Rgb out{};
  for (int i = 0; i < 3; ++i) {
    // The negative coefficients can push a channel out of range: pure blue under Protanopia gives
    // red -0.204868, which becomes 0.
    out[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0, 1.0);
  }
  return out;
}

// Linear RGB (D65) to CIELAB.
inline Lab ToLab(const Rgb& lin) {
  const double x = (0.4124564 * lin[0] + 0.3575761 * lin[1] + 0.1804375 * lin[2]) / 0.95047;
  const double y = 0.2126729 * lin[0] + 0.7151522 * lin[1] + 0.0721750 * lin[2];
  const double z = (0.0193339 * lin[0] + 0.1191920 * lin[1] + 0.9503041 * lin[2]) / 1.08883;
  // The two branches meet at 216/24389, where both give 24/116. Black takes the straight one: f(0)
  // is 16/116, so L comes out as 0.
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation).
inline double DeltaE2000(const Lab& a, const Lab& b) {
  constexpr double kPi = 3.14159265358979323846;
  auto deg = [](double r) { return r * 180.0 / kPi; };
  auto rad = [](double d) { return d * kPi / 180.0; };
  const double c1 = std::hypot(a[1], a[2]), c2 = std::hypot(b[1], b[2]);
  const double cm = (c1 + c2) / 2.0;
  // Stretches the a axis by half for greys (cm 0 gives g 0.5) and hardly at all for strong
  // colours, where g nears 0.
  const double g = 0.5 * (1.0 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
  const double a1 = (1.0 + g) * a[1], a2 = (1.0 + g) * b[1];
  const double c1p = std::hypot(a1, a[2]), c2p = std::hypot(a2, b[2]);
  auto hue = [&](double bb, double aa) {
    if (bb == 0 && aa == 0) return 0.0;
    double h = deg(std::atan2(bb, aa));
    return h < 0 ? h + 360.0 : h;
  };
  const double h1 = hue(a[2], a1), h2 = hue(b[2], a2);
  const double dL = b[0] - a[0], dC = c2p - c1p;
  double dh = 0;
  // A grey has no hue, so dh stays 0. Otherwise the short way round is taken: hues 350 and 10 give
  // -340, then 20.
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
  }
  const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2.0));
  const double lm = (a[0] + b[0]) / 2.0, cmp = (c1p + c2p) / 2.0;
  double hm = h1 + h2;
  // The mean must also respect the wrap: 350 and 10 average to 0, not 180. With one grey, whose
  // hue is 0, the plain sum is already the other colour's hue.
  if (c1p * c2p != 0) {
    if (std::abs(h1 - h2) <= 180) hm = (h1 + h2) / 2.0;
    else hm = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2.0 : (h1 + h2 - 360) / 2.0;
  }
  const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6)) -
                   0.20 * std::cos(rad(4 * hm - 63));
  const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cmp, 7) / (std::pow(cmp, 7) + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
  const double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
  const double rt = -std::sin(rad(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

inline Lab Seen(const Rgb& srgb, Vision v) { return ToLab(Simulate(srgb, v)); }

}  // namespace colour_vision
