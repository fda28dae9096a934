// Building blocks of the sound generator: a sample buffer, voices, filters and finishing steps.
// Everything is deterministic: the noise comes from our own seeded generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/Random.h"

namespace soundgen {

inline constexpr double kPi = 3.14159265358979323846;

// The standard distributions differ between libraries; these draws do not.
class Rng : public SplitMix64 {
 public:
  using SplitMix64::SplitMix64;
  double Uniform();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Bipolar() { return Range(-1.0, 1.0); }
};

double Midi(double note);
double DbToGain(double db);
double GainToDb(double gain);

// Mono samples at one rate. A looping buffer wraps writes past its end back to its start, so a
// tail that crosses the loop point sounds where the loop plays it.
class Buffer {
 public:
  Buffer(int rate, double seconds, bool looping = false);

  int Rate() const { return rate_; }
  size_t Size() const { return samples_.size(); }
  double Seconds() const { return static_cast<double>(samples_.size()) / rate_; }
  bool Looping() const { return looping_; }
  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }
  void Add(int64_t index, double value);
  void Resize(size_t size) { samples_.resize(size); }

 private:
  int rate_;
  bool looping_;
  std::vector<float> samples_;
};

// The amplitude of one voice: a smooth attack, an optional hold, an exponential decay and a short
// release at the voice's end, so every voice starts and ends at zero.
struct Envelope {
  double attack = 0.003;
  double hold = 0.0;
  double decay = 0.3;  // time constant in seconds; 0 keeps the level after the attack
  double release = 0.02;
  double At(double t, double length) const;
};

// One sine component of a tone: frequency ratio, gain, and how much faster (< 1) it dies away.
struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decayScale = 1.0;
};
using Timbre = std::vector<Partial>;

namespace timbres {
const Timbre& Sine();
const Timbre& Triangle();
const Timbre& SoftSquare();
const Timbre& Glock();     // glockenspiel: inharmonic, bright, long
const Timbre& Glass();     // a struck glass: high and clear
const Timbre& Marimba();   // warm, the overtones die fast
const Timbre& Piano();     // soft electric piano
const Timbre& Brass();     // a round horn for fanfares
const Timbre& Wood();      // a wood block (modal, inharmonic)
}  // namespace timbres

struct Tone {
  double start = 0.0;  // seconds
  double length = 0.3;
  double freq = 440.0;
  double amp = 0.5;
  double glide = 1.0;      // frequency ratio reached at the end of the glide
  double glideTime = 0.0;  // 0: over the whole length
  double vibratoDepth = 0.0;  // fraction of the frequency
  double vibratoRate = 5.0;
  Envelope env{};
  const Timbre* timbre = nullptr;  // null: a pure sine
};
void AddTone(Buffer& out, const Tone& tone);

enum class Filter { LowPass, BandPass, HighPass };

struct Noise {
  double start = 0.0;
  double length = 0.2;
  double amp = 0.5;
  Filter filter = Filter::BandPass;
  double cutoff = 1000.0;
  double cutoffEnd = 0.0;  // 0: no sweep; otherwise an exponential sweep to this frequency
  double q = 0.7;
  double wobble = 0.0;      // slow sine modulation of the cutoff, as a fraction of it
  double wobbleRate = 3.0;  // Hz
  uint64_t seed = 1;
  Envelope env{};
};
// A noise that covers a whole looping buffer is made seamless: its end crossfades into its start.
void AddNoise(Buffer& out, const Noise& noise);

// A bubble: a sine whose pitch rises while it decays.
void AddBubble(Buffer& out, double start, double freq, double amp, double decay, double rise);

// A small room; wet is the reverb's energy relative to the dry signal.
void Reverb(Buffer& buf, double wet, double seconds, double damping);
void RemoveDc(Buffer& buf);
void LowPass(Buffer& buf, double cutoff);
// Cuts the tail once it stays below thresholdDb relative to the peak.
void TrimTail(Buffer& buf, double thresholdDb);
// Raised-cosine fades at both ends.
void Fade(Buffer& buf, double in, double out);

struct Level {
  double peakDb = -200.0;
  double rmsDb = -200.0;  // loudest 50 ms window
  double onset = 0.0;     // seconds until the signal first reaches -20 dB below its peak
};
Level Measure(const Buffer& buf);
void Normalize(Buffer& buf, double peakDb);
// Turns the buffer down when its loudest 50 ms are above rmsDb.
void LimitLoudness(Buffer& buf, double rmsDb);

}  // namespace soundgen
