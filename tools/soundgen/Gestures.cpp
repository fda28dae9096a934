/*
 * Mixes short sound gestures into a buffer by filling in Tone and Noise voices for AddTone and
 * AddNoise. Times are in seconds, and envelope times are mostly fractions of the gesture's own
 * length or decay, so a gesture keeps its shape when stretched. The larger gestures are layered
 * from the smaller ones: Arpeggio and Sparkle place chimes, Knock carries a click, and Clack
 * stacks a click, two knocks and a thud. Voices are added to what the buffer already holds, so
 * levels sum and nothing here limits the peak.
 */
#include "tools/soundgen/Gestures.h"

#include <cmath>
#include <vector>

namespace soundgen {

// Five decay constants bring the level down to about 0.7 %, so the release only has to close an
// almost silent tail. A decay of 0.35 gives a voice of 1.75 s.
void Chime(Buffer& b, double t, double note, double amp, double decay, const Timbre& timbre) {
  AddTone(b, {.start = t,
              .length = decay * 5.0,
              .freq = Midi(note),
              .amp = amp,
              .env = {.attack = 0.002, .decay = decay, .release = decay * 0.5},
              .timbre = &timbre});
}

void Arpeggio(Buffer& b, double t, std::initializer_list<double> notes, double step, double amp, double decay,
              const Timbre& timbre) {
  // Notes keep ringing for five decays each, so they overlap whenever step is shorter than that.
  for (double note : notes) {
    Chime(b, t, note, amp, decay, timbre);
    t += step;
  }
}

// With decay 0 the level holds, and the two ramps alone shape the swell: 45 % rising, 5 % flat, 50
// % falling. f0 must be above zero because the sweep divides by it.
void Swoosh(Buffer& b, double t, double length, double f0, double f1, double amp, uint64_t seed, double q) {
  AddNoise(b, {.start = t,
               .length = length,
               .amp = amp,
               .filter = Filter::BandPass,
               .cutoff = f0,
               .cutoffEnd = f1,
               .q = q,
               .seed = seed,
               .env = {.attack = length * 0.45, .decay = 0.0, .release = length * 0.5}});
}

// Glide is a ratio, so f0 must not be zero. From 400 to 800 Hz it is 2; at length 0.06 the pitch
// arrives after 36 ms and stays there.
void Pop(Buffer& b, double t, double f0, double f1, double amp, double length, const Timbre& timbre) {
  AddTone(b, {.start = t,
              .length = length,
              .freq = f0,
              .amp = amp,
              .glide = f1 / f0,
              .glideTime = length * 0.6,
              .env = {.attack = 0.001, .decay = length * 0.35, .release = length * 0.3},
              .timbre = &timbre});
}

void Click(Buffer& b, double t, double amp, uint64_t seed) {
  AddNoise(b, {.start = t,
               .length = 0.005,
               .amp = amp,
               .filter = Filter::HighPass,
               .cutoff = 3000.0,
               .seed = seed,
               .env = {.attack = 0.0003, .decay = 0.0012, .release = 0.001}});
}

void Knock(Buffer& b, double t, double freq, double amp, double decay) {
  AddTone(b, {.start = t,
              .length = decay * 6.0,
              .freq = freq,
              .amp = amp,
              .env = {.attack = 0.0008, .decay = decay, .release = 0.005},
              .timbre = &timbres::Wood()});
  // Deriving the seed from the frequency gives equal knocks the same click and different pitches
  // different ones: 1450 Hz gives seed 10150.
  Click(b, t, amp * 0.25, static_cast<uint64_t>(freq * 7.0));
}

// Starts at 1.6 times the requested pitch and drops to it within 30 ms, for example from 272 to
// 170 Hz.
void Thud(Buffer& b, double t, double freq, double amp, double decay) {
  AddTone(b, {.start = t,
              .length = decay * 6.0,
              .freq = freq * 1.6,
              .amp = amp,
              .glide = 1.0 / 1.6,
              .glideTime = 0.03,
              .env = {.attack = 0.002, .decay = decay, .release = 0.01},
              .timbre = &timbres::Triangle()});
  AddNoise(b, {.start = t,
               .length = decay * 3.0,
               .amp = amp * 0.35,
               .filter = Filter::LowPass,
               .cutoff = 500.0,
               .seed = static_cast<uint64_t>(freq * 13.0),
               .env = {.attack = 0.001, .decay = decay * 0.5, .release = 0.005}});
}

// The seed reaches only the first click; the knocks and the thud derive theirs from their pitch.
void Clack(Buffer& b, double t, double amp, double pitch, uint64_t seed) {
  Click(b, t, amp * 0.5, seed);
  Knock(b, t, 1450.0 * pitch, amp * 0.7, 0.018);
  Knock(b, t + 0.0015, 2330.0 * pitch, amp * 0.35, 0.012);
  Thud(b, t, 170.0 * pitch, amp * 0.5, 0.03);
}

// Size stretches the times of the tone and the long burst but leaves pitch and amp alone. The tone
// falls from 130 to 40 Hz.
void Boom(Buffer& b, double t, double amp, uint64_t seed, double size) {
  AddTone(b, {.start = t,
              .length = 1.0 * size,
              .freq = 130.0,
              .amp = amp,
              .glide = 40.0 / 130.0,
              .glideTime = 0.45 * size,
              .env = {.attack = 0.003, .decay = 0.22 * size, .release = 0.1},
              .timbre = &timbres::Triangle()});
  AddNoise(b, {.start = t,
               .length = 0.9 * size,
               .amp = amp * 0.9,
               .filter = Filter::LowPass,
               .cutoff = 4000.0,
               .cutoffEnd = 180.0,
               .q = 0.8,
               .seed = seed,
               .env = {.attack = 0.002, .decay = 0.2 * size, .release = 0.1}});
  // This attack keeps its 80 ms at every size. Seed plus one stops it from repeating the random
  // draws of the burst above.
  AddNoise(b, {.start = t,
               .length = 0.08,
               .amp = amp * 0.5,
               .filter = Filter::BandPass,
               .cutoff = 1200.0,
               .q = 0.8,
               .seed = seed + 1,
               .env = {.attack = 0.001, .decay = 0.02, .release = 0.02}});
}

void Crackle(Buffer& b, double t, double length, int count, double amp, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double u = rng.Uniform();
    // Squaring puts half of the pops, on average, into the first quarter of the length: u = 0.5
    // lands at 0.25.
    double at = t + length * u * u;  // dense at first, thinning out
    double a = amp * rng.Range(0.3, 1.0) * (1.0 - 0.7 * u);
    // The cutoff and the seed come from the same generator as the timing, so adding or moving a
    // draw changes every later pop.
    AddNoise(b, {.start = at,
                 .length = 0.008,
                 .amp = a,
                 .filter = Filter::BandPass,
                 .cutoff = rng.Range(2500.0, 6000.0),
                 .q = 1.2,
                 .seed = rng.Next(),
                 .env = {.attack = 0.0003, .decay = 0.0018, .release = 0.002}});
  }
}

void Sparkle(Buffer& b, double t, double length, int count, double lowNote, double highNote, double amp,
             uint64_t seed) {
  // C major pentatonic: never a wrong note over the music.
  std::vector<double> notes;
  for (int n = static_cast<int>(lowNote); n <= static_cast<int>(highNote); ++n) {
    int pc = n % 12;
    if (pc == 0 || pc == 2 || pc == 4 || pc == 7 || pc == 9) notes.push_back(n);
  }
  // A range such as 61 to 61 holds no pentatonic note, and the draw below would index an empty
  // vector.
  if (notes.empty()) return;
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Uniform stays below 1, so the index never reaches the size.
    double note = notes[static_cast<size_t>(rng.Uniform() * static_cast<double>(notes.size()))];
    Chime(b, t + length * rng.Uniform(), note, amp * rng.Range(0.4, 1.0), rng.Range(0.08, 0.2), timbres::Glass());
  }
}

}  // namespace soundgen
