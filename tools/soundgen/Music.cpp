// The background music: sixteen calm bars in C major at 90 beats a minute, written into a
// looping buffer so that every tail crossing the end rings on at the start of the next pass.
#include <array>

#include "tools/soundgen/Clips.h"
#include "tools/soundgen/Gestures.h"

namespace soundgen {

namespace {

constexpr double kBeat = 60.0 / 90.0;
constexpr double kBar = 4.0 * kBeat;
constexpr int kBars = 16;

struct Chord {
  double bass;
  std::array<double, 4> pad;
  std::array<double, 4> arp;
};

// Upper-structure voicings keep the pad open and away from the bass.
constexpr Chord kCmaj7{36, {55, 59, 64, 67}, {72, 76, 79, 83}};
constexpr Chord kAm7{45, {55, 60, 64, 67}, {69, 72, 76, 79}};
constexpr Chord kFmaj7{41, {57, 60, 64, 69}, {69, 72, 76, 77}};
constexpr Chord kG6{43, {55, 59, 62, 64}, {67, 71, 74, 76}};
constexpr Chord kEm7{40, {55, 59, 62, 67}, {67, 71, 74, 79}};
constexpr Chord kG{43, {55, 59, 62, 67}, {67, 71, 74, 79}};
constexpr Chord kDm7{38, {57, 60, 62, 65}, {69, 72, 74, 77}};
constexpr Chord kG7sus{43, {55, 60, 62, 65}, {67, 72, 74, 77}};

constexpr std::array<Chord, kBars> kSong{kCmaj7, kAm7, kFmaj7, kG6,  kCmaj7, kEm7, kFmaj7, kG,
                                          kAm7,   kEm7, kFmaj7, kCmaj7, kDm7,  kG,   kFmaj7, kG7sus};

struct Note {
  int bar;  // 1-based
  double beat;
  double beats;
  double pitch;
};

// Enters in bar 5, so each pass opens with four bars of accompaniment alone.
constexpr Note kMelody[] = {
    {5, 0, 1.5, 76},  {5, 1.5, 0.5, 79},  {5, 2, 1, 81},    {5, 3, 1, 79},    {6, 0, 2, 76},   {6, 2, 1, 74},
    {6, 3, 1, 71},    {7, 0, 1.5, 72},    {7, 1.5, 0.5, 74}, {7, 2, 1, 76},    {7, 3, 1, 81},   {8, 0, 3, 79},
    {9, 0, 1, 84},    {9, 1, 0.5, 83},    {9, 1.5, 0.5, 81}, {9, 2, 2, 76},    {10, 0, 1, 79},  {10, 1, 1, 76},
    {10, 2, 1, 74},   {10, 3, 1, 71},     {11, 0, 1, 69},    {11, 1, 1, 72},   {11, 2, 1, 77},  {11, 3, 1, 76},
    {12, 0, 2, 76},   {12, 2, 1, 79},     {12, 3, 1, 72},    {13, 0, 1.5, 74}, {13, 1.5, 0.5, 77}, {13, 2, 1, 81},
    {13, 3, 1, 84},   {14, 0, 2, 83},     {14, 2, 1, 79},    {14, 3, 1, 74},   {15, 0, 1, 81},  {15, 1, 1, 79},
    {15, 2, 0.5, 77}, {15, 2.5, 0.5, 76}, {15, 3, 1, 72},    {16, 0, 3, 74},
};

const Timbre& Pad() {
  static const Timbre t{{1.0, 1.0, 1.0}, {2.0, 0.18, 1.0}, {3.0, 0.05, 1.0}};
  return t;
}

const Timbre& Bass() {
  static const Timbre t{{1.0, 1.0, 1.0}, {2.0, 0.4, 0.7}, {3.0, 0.15, 0.5}};
  return t;
}

void PadChord(Buffer& b, double t, const Chord& c) {
  for (double note : c.pad) {
    // Two slightly detuned voices per note give the pad its slow shimmer.
    for (double cents : {-4.0, 4.0}) {
      AddTone(b, {.start = t,
                  .length = kBar + 0.7,
                  .freq = Midi(note + cents / 100.0),
                  .amp = 0.06,
                  .vibratoDepth = 0.0015,
                  .vibratoRate = 4.3,
                  .env = {.attack = 0.6, .decay = 0.0, .release = 0.7},
                  .timbre = &Pad()});
    }
  }
}

void BassLine(Buffer& b, double t, const Chord& c) {
  auto bass = [&](double at, double note, double beats, double amp) {
    AddTone(b, {.start = at,
                .length = beats * kBeat + 0.15,
                .freq = Midi(note),
                .amp = amp,
                .env = {.attack = 0.012, .decay = 1.1, .release = 0.15},
                .timbre = &Bass()});
  };
  bass(t, c.bass, 2.5, 0.28);
  bass(t + 3.0 * kBeat, c.bass + 7.0, 1.0, 0.2);
}

void Arp(Buffer& b, double t, const Chord& c, bool eighths, Rng& rng) {
  static constexpr int kQuarters[] = {0, 1, 2, 1};
  static constexpr int kEighths[] = {0, 2, 1, 3, 2, 1, 3, 2};
  const int steps = eighths ? 8 : 4;
  const double step = kBar / steps;
  for (int i = 0; i < steps; ++i) {
    int idx = eighths ? kEighths[i] : kQuarters[i];
    bool strong = eighths ? i % 4 == 0 : i % 2 == 0;  // beats one and three
    double accent = strong ? 1.0 : 0.8;
    // A few milliseconds of play in time and touch keeps it from sounding mechanical.
    double at = t + i * step + rng.Range(-0.006, 0.006);
    Chime(b, at, c.arp[static_cast<size_t>(idx)], 0.13 * accent * rng.Range(0.85, 1.0), 0.32, timbres::Marimba());
  }
}

void Shaker(Buffer& b, double t, uint64_t seed) {
  for (int i = 0; i < 8; ++i) {
    double amp = i % 2 == 1 ? 0.035 : 0.018;
    AddNoise(b, {.start = t + i * kBar / 8.0,
                 .length = 0.07,
                 .amp = amp,
                 .filter = Filter::HighPass,
                 .cutoff = 6000.0,
                 .seed = seed + static_cast<uint64_t>(i),
                 .env = {.attack = 0.008, .decay = 0.02, .release = 0.02}});
  }
}

void Melody(Buffer& b) {
  for (const Note& n : kMelody) {
    double t = (n.bar - 1) * kBar + n.beat * kBeat;
    double length = n.beats * kBeat + 0.9;
    AddTone(b, {.start = t,
                .length = length,
                .freq = Midi(n.pitch),
                .amp = 0.24,
                .env = {.attack = 0.006, .decay = 0.9, .release = 0.35},
                .timbre = &timbres::Piano()});
    // A quiet bell an octave up, like a music box doubling the tune.
    Chime(b, t, n.pitch + 12.0, 0.045, 0.45);
  }
}

}  // namespace

Buffer MakeMusic() {
  Buffer b(kMusicRate, kBars * kBar, true);
  Rng rng(9001);
  for (int bar = 0; bar < kBars; ++bar) {
    const double t = bar * kBar;
    const Chord& c = kSong[static_cast<size_t>(bar)];
    PadChord(b, t, c);
    BassLine(b, t, c);
    Arp(b, t, c, bar >= 4, rng);
    if (bar >= 4) Shaker(b, t, 9100 + static_cast<uint64_t>(bar) * 16);
  }
  Melody(b);
  Reverb(b, 0.35, 2.2, 0.45);
  LowPass(b, 7000.0);
  RemoveDc(b);
  return b;
}

}  // namespace soundgen
