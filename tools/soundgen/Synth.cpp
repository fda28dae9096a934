/*
 * Renders voices sample by sample into a float buffer and then shapes the finished mix. AddTone,
 * AddNoise and AddBubble compute in double and go through Buffer::Add, which alone decides whether
 * an index wraps or is dropped. Reverb, the filters, trimming, fading and level steps work
 * directly on the samples already there, so they belong after the voices they should affect.
 * Filters with memory go through RunFilter, which first warms their state when the buffer loops.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The largest
// result is therefore still below 1, which callers rely on when they turn it into an index.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880. Fractions work too: 0.04 is a
// detune of four cents.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Silence has no logarithm, so it reports -200 dB, the value that a gain of 1e-10 would give.
double GainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }

Buffer::Buffer(int rate, double seconds, bool looping)
    : rate_(rate), looping_(looping), samples_(static_cast<size_t>(std::llround(seconds * rate)), 0.0f) {}

void Buffer::Add(int64_t index, double value) {
  const auto n = static_cast<int64_t>(samples_.size());
  // An empty looping buffer would otherwise divide by zero in the remainder below.
  if (n == 0) return;
  if (looping_) {
    index %= n;
    // The remainder keeps the sign in C++: index -3 in a buffer of 10 stays -3 and must become 7.
    // Notes nudged slightly ahead of time zero need this.
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  samples_[static_cast<size_t>(index)] += static_cast<float>(value);
}

namespace {

// Attack and release windows shared by every voice; both are raised-cosine ramps.
double Window(double t, double length, double attack, double release) {
  // Each ramp gets at most half the voice, so the two cannot overlap. A 10 ms voice asking for a
  // 20 ms release gets 5 ms.
  attack = std::min(attack, length * 0.5);
  release = std::min(release, length * 0.5);
  double w = 1.0;
  if (attack > 0.0 && t < attack) {
    double s = std::sin(0.5 * kPi * t / attack);
    w *= s * s;
  }
  double left = length - t;
  if (release > 0.0 && left < release) {
    // Past the end the squared sine would rise again, so negative time left is held at zero.
    double s = std::sin(0.5 * kPi * std::max(left, 0.0) / release);
    w *= s * s;
  }
  return w;
}

int64_t ToIndex(double seconds, int rate) { return std::llround(seconds * rate); }

// Topology-preserving state-variable filter; stays well behaved while its cutoff moves.
class Svf {
 public:
  // The two integrator states carry over from call to call, so one instance serves one signal, fed
  // in order. The coefficients are recomputed for each sample to follow a moving cutoff. q must
  // not be zero.
  double Process(double in, double cutoff, double q, int rate, Filter kind) {
    // The tangent below runs off to infinity at half the sample rate; the ceiling stays short of
    // it, at 9922.5 Hz for a rate of 22050.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * rate);
    double g = std::tan(kPi * cutoff / rate);
    double k = 1.0 / q;
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = in - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (kind) {
      case Filter::LowPass:
        return v2;
      case Filter::BandPass:
        return k * v1;  // unity gain at the centre
      case Filter::HighPass:
        return in - k * v1 - v2;
    }
    return v2;
  }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

}  // namespace

double Envelope::At(double t, double length) const {
  if (t < 0.0 || t > length) return 0.0;
  double level = 1.0;
  // Decay is counted from the end of attack and hold. With attack 0.003 and decay 0.3, the level
  // is down to 37 % at 0.303 s, before any release.
  double after = t - attack - hold;
  if (decay > 0.0 && after > 0.0) level = std::exp(-after / decay);
  return level * Window(t, length, attack, release);
}

namespace timbres {
// Each timbre is built on first use and lives until the program ends, so a Tone can keep a plain
// pointer to it.
const Timbre& Sine() {
  static const Timbre t{{1.0, 1.0, 1.0}};
  return t;
}
const Timbre& Triangle() {
  // Odd harmonics at one over their number squared, as in a triangle wave; the shorter decays let
  // the upper ones fade first.
  static const Timbre t{{1.0, 1.0, 1.0}, {3.0, 1.0 / 9.0, 0.8}, {5.0, 1.0 / 25.0, 0.6}};
  return t;
}
const Timbre& SoftSquare() {
  static const Timbre t{{1.0, 1.0, 1.0}, {3.0, 0.28, 0.7}, {5.0, 0.12, 0.5}, {7.0, 0.05, 0.4}};
  return t;
}
const Timbre& Glock() {
  static const Timbre t{{1.0, 1.0, 1.0}, {2.76, 0.32, 0.45}, {5.40, 0.12, 0.28}, {8.93, 0.05, 0.18}};
  return t;
}
const Timbre& Glass() {
  static const Timbre t{{1.0, 1.0, 1.0}, {2.32, 0.45, 0.6}, {4.25, 0.22, 0.4}, {6.63, 0.1, 0.3}};
  return t;
}
const Timbre& Marimba() {
  static const Timbre t{{1.0, 1.0, 1.0}, {3.93, 0.22, 0.3}, {9.7, 0.05, 0.12}};
  return t;
}
const Timbre& Piano() {
  static const Timbre t{{1.0, 1.0, 1.0}, {2.0, 0.28, 0.6}, {3.0, 0.08, 0.4}, {4.0, 0.04, 0.3}, {7.02, 0.015, 0.15}};
  return t;
}
const Timbre& Brass() {
  static const Timbre t{{1.0, 1.0, 1.0}, {2.0, 0.6, 0.9}, {3.0, 0.4, 0.8}, {4.0, 0.22, 0.7}, {5.0, 0.12, 0.6}, {6.0, 0.06, 0.5}};
  return t;
}
const Timbre& Wood() {
  static const Timbre t{{1.0, 1.0, 1.0}, {2.57, 0.5, 0.6}, {4.05, 0.25, 0.4}, {6.3, 0.1, 0.25}};
  return t;
}
}  // namespace timbres

// Each partial runs as its own oscillator. Gains are divided by their sum, so aligned partials
// cannot exceed amp: for Triangle the sum is about 1.151, which leaves the fundamental 87 % of it.
void AddTone(Buffer& out, const Tone& tone) {
  const int rate = out.Rate();
  const Timbre& timbre = tone.timbre ? *tone.timbre : timbres::Sine();
  const int64_t first = ToIndex(tone.start, rate);
  const int64_t count = ToIndex(tone.length, rate);
  const double glideTime = tone.glideTime > 0.0 ? tone.glideTime : tone.length;
  // The highest pitch the voice reaches. A downward glide is highest at its start, hence the floor
  // of 1.
  const double topRatio = std::max(1.0, tone.glide) * (1.0 + tone.vibratoDepth);
  double gainSum = 0.0;
  for (const Partial& p : timbre) gainSum += p.gain;
  if (gainSum <= 0.0 || count <= 0) return;

  // A skipped partial still counts in gainSum, so the remaining ones do not get louder. At 2500 Hz
  // and a rate of 44100, the Glock partial at 8.93 is dropped and the one at 5.40 stays.
  for (const Partial& p : timbre) {
    // Partials above the band would fold back as harsh aliases.
    if (tone.freq * p.ratio * topRatio > 0.45 * rate) continue;
    const double decay = tone.env.decay * p.decayScale;
    double phase = 0.0;
    for (int64_t i = 0; i < count; ++i) {
      double t = static_cast<double>(i) / rate;
      double f = tone.freq;
      // The power makes equal times cover equal musical intervals: a glide to 0.5 stands at 0.707
      // halfway. After glideTime the pitch holds.
      if (tone.glide != 1.0) f *= std::pow(tone.glide, std::min(t, glideTime) / glideTime);
      if (tone.vibratoDepth > 0.0) f *= 1.0 + tone.vibratoDepth * std::sin(2.0 * kPi * tone.vibratoRate * t);
      // Uses Window and not Envelope::At because the decay differs for each partial.
      double level = Window(t, tone.length, tone.env.attack, tone.env.release);
      double after = t - tone.env.attack - tone.env.hold;
      if (decay > 0.0 && after > 0.0) level *= std::exp(-after / decay);
      out.Add(first + i, tone.amp * p.gain / gainSum * level * std::sin(phase));
      // The phase is summed up step by step so that glide and vibrato bend the pitch without jumps
      // in the wave. One subtraction is enough to wrap it, as the band check keeps each step below
      // half a turn.
      phase += 2.0 * kPi * f * p.ratio / rate;
      if (phase > 2.0 * kPi) phase -= 2.0 * kPi;
    }
  }
}

void AddNoise(Buffer& out, const Noise& noise) {
  const int rate = out.Rate();
  const int64_t count = ToIndex(noise.length, rate);
  if (count <= 0) return;
  // Noise that fills a looping buffer takes a separate path, where start, cutoffEnd and the
  // envelope have no effect.
  const bool seamless = out.Looping() && static_cast<size_t>(count) >= out.Size();
  const int64_t loop = static_cast<int64_t>(out.Size());
  // Extra samples rendered past the loop's end for the crossfade: 4410 at a rate of 44100, or a
  // quarter of the loop if that is shorter.
  const int64_t fadeLen = seamless ? std::min<int64_t>(loop / 4, rate / 10) : 0;
  const int64_t total = seamless ? loop + fadeLen : count;
  double wobbleRate = noise.wobbleRate;
  if (seamless) {
    // A whole number of cycles per loop, so the modulation meets itself at the loop point.
    double seconds = static_cast<double>(loop) / rate;
    // 3 Hz over 2.5 s would be 7.5 cycles; it becomes 8, so 3.2 Hz. At least one cycle is kept.
    wobbleRate = std::max(1.0, std::round(wobbleRate * seconds)) / seconds;
  }

  Rng rng(noise.seed);
  Svf svf;
  std::vector<double> x(static_cast<size_t>(total));
  for (int64_t i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / rate;
    double fc = noise.cutoff;
    // Sweeps by equal ratios: from 4000 to 180 Hz the middle is about 849 Hz, not 2090.
    if (!seamless && noise.cutoffEnd > 0.0) fc *= std::pow(noise.cutoffEnd / noise.cutoff, t / noise.length);
    if (noise.wobble > 0.0) fc *= 1.0 + noise.wobble * std::sin(2.0 * kPi * wobbleRate * t);
    x[static_cast<size_t>(i)] = svf.Process(rng.Bipolar(), fc, noise.q, rate, noise.filter);
  }
  // Level by measured loudness, so amp means about the same for every filter setting.
  double energy = 0.0;
  for (double v : x) energy += v * v;
  double rms = std::sqrt(energy / static_cast<double>(total));
  if (rms <= 0.0) return;
  // An amp of 1 means an RMS of 0.3. It is measured before the envelope, so a short decay makes
  // the voice quieter on the whole.
  const double scale = 0.3 * noise.amp / rms;

  if (seamless) {
    for (int64_t i = 0; i < loop; ++i) {
      double v = x[static_cast<size_t>(i)];
      if (i < fadeLen) {
        // Equal-power blend with what followed the loop's end, so the wrap has no seam.
        double w = static_cast<double>(i) / static_cast<double>(fadeLen);
        // At i = 0 the weight is 0 and the sample is x[loop], the direct successor of x[loop - 1],
        // which plays just before the wrap.
        v = std::sqrt(w) * v + std::sqrt(1.0 - w) * x[static_cast<size_t>(loop + i)];
      }
      out.Add(i, scale * v);
    }
    return;
  }
  const int64_t first = ToIndex(noise.start, rate);
  for (int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / rate;
    out.Add(first + i, scale * noise.env.At(t, noise.length) * x[static_cast<size_t>(i)]);
  }
}

void AddBubble(Buffer& out, double start, double freq, double amp, double decay, double rise) {
  const int rate = out.Rate();
  const double length = 5.0 * decay;
  const int64_t first = ToIndex(start, rate);
  const int64_t count = ToIndex(length, rate);
  double phase = 0.0;
  for (int64_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / rate;
    // rise is a fraction per second: with rise 2, the pitch is 20 % higher after 0.1 s.
    double f = freq * (1.0 + rise * t);
    double level = std::exp(-t / decay) * Window(t, length, 0.0008, 0.2 * length);
    out.Add(first + i, amp * level * std::sin(phase));
    phase += 2.0 * kPi * f / rate;
  }
}

namespace {

class Comb {
 public:
  // At least one slot, because Process takes the index modulo the size; Allpass does the same.
  Comb(size_t size, double feedback, double damping) : buf_(std::max<size_t>(size, 1), 0.0f), fb_(feedback), damp_(damping) {}
  double Process(double in) {
    double outV = buf_[idx_];
    // Smooths what is fed back, so each round loses more treble. Damping 0 turns this off, and
    // values near 1 dull the echoes quickly.
    store_ = outV * (1.0 - damp_) + store_ * damp_;
    buf_[idx_] = static_cast<float>(in + store_ * fb_);
    idx_ = (idx_ + 1) % buf_.size();
    return outV;
  }

 private:
  std::vector<float> buf_;
  size_t idx_ = 0;
  double store_ = 0.0;
  double fb_;
  double damp_;
};

class Allpass {
 public:
  explicit Allpass(size_t size) : buf_(std::max<size_t>(size, 1), 0.0f) {}
  double Process(double in) {
    double b = buf_[idx_];
    buf_[idx_] = static_cast<float>(in + b * 0.5);
    idx_ = (idx_ + 1) % buf_.size();
    return b - in;
  }

 private:
  std::vector<float> buf_;
  size_t idx_ = 0;
};

double Rms(const std::vector<float>& v) {
  double e = 0.0;
  for (float s : v) e += static_cast<double>(s) * s;
  return v.empty() ? 0.0 : std::sqrt(e / static_cast<double>(v.size()));
}

// Runs a stateful filter over the buffer; a looping buffer is run twice so the state at the
// loop point is the one the loop really has.
template <typename Step>
void RunFilter(Buffer& buf, Step&& step) {
  auto& s = buf.Samples();
  if (buf.Looping()) {
    // This pass discards its output and only sets the state, so step has to keep its memory
    // between calls. The samples stay untouched until the second pass.
    for (float v : s) step(v);
  }
  for (float& v : s) v = static_cast<float>(step(v));
}

}  // namespace

// The buffer keeps its length, so unless it loops, a tail is cut at the end; leave room for it
// beforehand. seconds must be above zero.
void Reverb(Buffer& buf, double wet, double seconds, double damping) {
  const double scale = buf.Rate() / 44100.0;
  // Mutually prime delays (in samples at 44.1 kHz) keep the echoes from piling up.
  const int combDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int allpassDelays[] = {556, 441, 341, 225};
  std::vector<Comb> combs;
  for (int d : combDelays) {
    auto size = static_cast<size_t>(d * scale);
    // Sets the gain per round so that an echo has dropped 60 dB after the given seconds. A delay
    // of 1116 samples at 44100 with 2.2 s gives about 0.924; damping shortens the treble further.
    double feedback = std::pow(10.0, -3.0 * static_cast<double>(size) / (seconds * buf.Rate()));
    combs.emplace_back(size, feedback, damping);
  }
  std::vector<Allpass> allpasses;
  for (int d : allpassDelays) allpasses.emplace_back(static_cast<size_t>(d * scale));

  std::vector<float> rev = buf.Samples();
  // Created empty and then given the copy, so its size matches exactly. It takes over the looping
  // flag, which RunFilter needs for its warm-up.
  Buffer tmp(buf.Rate(), 0.0, buf.Looping());
  tmp.Samples() = rev;
  RunFilter(tmp, [&](double in) {
    double sum = 0.0;
    for (Comb& c : combs) sum += c.Process(in);
    for (Allpass& a : allpasses) sum = a.Process(sum);
    return sum;
  });
  double dry = Rms(buf.Samples());
  double wetRms = Rms(tmp.Samples());
  if (wetRms <= 0.0) return;
  // Brings the reverb's RMS to wet times that of the dry signal: 0.35 means 35 %, whatever gain
  // the combs have.
  double g = wet * dry / wetRms;
  auto& s = buf.Samples();
  for (size_t i = 0; i < s.size(); ++i) s[i] += static_cast<float>(g * tmp.Samples()[i]);
}

void RemoveDc(Buffer& buf) {
  const double r = 1.0 - 2.0 * kPi * 20.0 / buf.Rate();
  double x1 = 0.0, y1 = 0.0;
  RunFilter(buf, [&](double x) {
    // A constant input gives a difference of zero, so the output dies away by r per sample, about
    // 0.997 at 44100. Content well above 20 Hz passes almost unchanged.
    double y = x - x1 + r * y1;
    x1 = x;
    y1 = y;
    return y;
  });
}

void LowPass(Buffer& buf, double cutoff) {
  // The share of the gap to the input closed per sample: about 0.864 for 7000 Hz at a rate of
  // 22050.
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / buf.Rate());
  double y = 0.0;
  RunFilter(buf, [&](double x) {
    y += a * (x - y);
    return y;
  });
}

// thresholdDb is meant to be negative. Only the last sample above the limit counts, so quiet gaps
// in the middle survive. A silent buffer shrinks to about 10 ms.
void TrimTail(Buffer& buf, double thresholdDb) {
  const auto& s = buf.Samples();
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  const double limit = peak * DbToGain(thresholdDb);
  size_t last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > limit) last = i;
  }
  // Keep a little room after the last audible sample for the closing fade.
  buf.Resize(std::min(s.size(), last + static_cast<size_t>(buf.Rate() / 100) + 1));
}

void Fade(Buffer& buf, double in, double out) {
  auto& s = buf.Samples();
  const auto n = static_cast<int64_t>(s.size());
  // Half the buffer at most for each fade, so they never overlap in a very short clip.
  const int64_t inLen = std::min<int64_t>(ToIndex(in, buf.Rate()), n / 2);
  const int64_t outLen = std::min<int64_t>(ToIndex(out, buf.Rate()), n / 2);
  for (int64_t i = 0; i < inLen; ++i) {
    double w = std::sin(0.5 * kPi * static_cast<double>(i) / static_cast<double>(inLen));
    s[static_cast<size_t>(i)] *= static_cast<float>(w * w);
  }
  for (int64_t i = 0; i < outLen; ++i) {
    double w = std::sin(0.5 * kPi * static_cast<double>(i) / static_cast<double>(outLen));
    s[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(w * w);
  }
}

Level Measure(const Buffer& buf) {
  const auto& s = buf.Samples();
  Level level;
  double peak = 0.0;
  for (float v : s) peak = std::max(peak, static_cast<double>(std::abs(v)));
  level.peakDb = GainToDb(peak);
  const size_t window = static_cast<size_t>(buf.Rate() / 20);
  const size_t hop = static_cast<size_t>(buf.Rate() / 100);
  double loudest = 0.0;
  for (size_t at = 0; at < s.size(); at += hop) {
    size_t end = std::min(s.size(), at + window);
    double e = 0.0;
    for (size_t i = at; i < end; ++i) e += static_cast<double>(s[i]) * s[i];
    loudest = std::max(loudest, std::sqrt(e / static_cast<double>(std::max<size_t>(end - at, 1))));
    // Stops at the first window that touches the end. Later ones would be ever shorter and could
    // report a few loud closing samples as the loudest stretch.
    if (end == s.size()) break;
  }
  level.rmsDb = GainToDb(loudest);
  for (size_t i = 0; i < s.size(); ++i) {
    // A tenth of the peak is -20 dB. In silence the first sample already qualifies, so onset stays
    // 0.
    if (std::abs(s[i]) >= peak * 0.1) {
      level.onset = static_cast<double>(i) / buf.Rate();
      break;
    }
  }
  return level;
}

void Normalize(Buffer& buf, double peakDb) {
  double peak = 0.0;
  for (float v : buf.Samples()) peak = std::max(peak, static_cast<double>(std::abs(v)));
  // Silence has no peak to scale from and is left as it is.
  if (peak <= 0.0) return;
  const double g = DbToGain(peakDb) / peak;
  for (float& v : buf.Samples()) v = static_cast<float>(v * g);
}

// Only ever turns down: 3 dB too loud gives a gain of about 0.708. The peak drops with it, so a
// later Normalize would undo the limit.
void LimitLoudness(Buffer& buf, double rmsDb) {
  double over = Measure(buf).rmsDb - rmsDb;
  if (over <= 0.0) return;
  const double g = DbToGain(-over);
  for (float& v : buf.Samples()) v = static_cast<float>(v * g);
}

}  // namespace soundgen
