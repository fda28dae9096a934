/*
 * Synthesises the short sound effects of the games and lists them, with the music, in one table.
 * Each clip function makes its own buffer, layers tones, noise and gestures into it at start times
 * given in seconds, and in most cases ends with a reverb, which has to come last because it works
 * on what the buffer holds by then. Fanfare, DiceMerge and Whistle are figures shared by several
 * clips. Pitches are mostly MIDI note numbers, where 60 is middle C and 12 is an octave. The clip
 * functions are local to this code, so AllClips is the way to reach them.
 */
#include "tools/soundgen/Clips.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "tools/soundgen/Gestures.h"

namespace soundgen {

namespace {

using namespace timbres;

// The clip's length; the finishing step fades whatever still rings at the end.
Buffer Fx(double seconds) { return Buffer(kEffectRate, seconds); }

// A short rising figure on a horn and bells, landing on a held chord with sparkles.
void Fanfare(Buffer& b, std::initializer_list<double> lead, double step, std::initializer_list<double> chord,
             double chordAt, double hold, uint64_t seed) {
  // t grows by repeated addition while last is a product, and the test in the loop needs the two
  // to meet on the final note. They do for the steps in use, 0.1 and 0.11. With the trophy clip
  // (four notes, step 0.1, chord at 0.65) the last note starts at 0.3 and lasts 0.65 - 0.3 + 0.05
  // = 0.4 s instead of 0.13 s, so it overlaps the chord by 0.05 s.
  double t = 0.0;
  const double last = step * static_cast<double>(lead.size() - 1);
  for (double note : lead) {
    // The last lead note is held until the chord comes in.
    double length = t < last ? step * 1.3 : std::max(step * 1.3, chordAt - t + 0.05);
    // Each note is 1.3 steps long, so it runs on under the start of the next one and the line has
    // no gaps.
    AddTone(b, {.start = t,
                .length = length,
                .freq = Midi(note),
                .amp = 0.35,
                .env = {.attack = 0.008, .hold = step * 0.5, .decay = 0.12, .release = 0.03},
                .timbre = &Brass()});
    // The bell doubles the horn one octave up.
    Chime(b, t, note + 12, 0.18, 0.2);
    t += step;
  }
  for (double note : chord) {
    AddTone(b, {.start = chordAt,
                .length = hold + 0.8,
                .freq = Midi(note),
                .amp = 0.2,
                .vibratoDepth = 0.003,
                .vibratoRate = 5.5,
                .env = {.attack = 0.015, .hold = hold, .decay = 0.45, .release = 0.15},
                .timbre = &Brass()});
    Chime(b, chordAt, note + 12, 0.14, 0.6);
  }
  // A soft cymbal under the chord.
  AddNoise(b, {.start = chordAt,
               .length = 1.2,
               .amp = 0.06,
               .filter = Filter::HighPass,
               .cutoff = 6500.0,
               .seed = seed,
               .env = {.attack = 0.002, .decay = 0.4, .release = 0.2}});
  // Takes seed + 1 so that the sparkles and the cymbal do not start from the same random stream.
  Sparkle(b, chordAt + 0.02, hold + 0.4, 12, 91, 106, 0.1, seed + 1);
}

// The body of the four merge clips: a pop, then the notes on a marimba with a glass bell an octave
// above each one. The bells use the arpeggio's start and step again, so both must be changed
// together.
void DiceMerge(Buffer& b, std::initializer_list<double> notes, double step, bool sparkle) {
  Pop(b, 0.0, 350.0, 900.0, 0.5, 0.05, Triangle());
  Arpeggio(b, 0.03, notes, step, 0.45, 0.25, Marimba());
  double t = 0.03;
  for (double note : notes) {
    Chime(b, t, note + 12, 0.18, 0.18, Glass());
    t += step;
  }
  // After the loop t is one step past the last note. Five notes at 0.055 put the sparkles at 0.03
  // + 5 * 0.055 = 0.305 s.
  if (sparkle) Sparkle(b, t, 0.35, 8, 96, 108, 0.12, 301);
}

// A gliding tone with a layer of hiss as breath. Both get the same start, length and envelope so
// that they swell and stop as one sound, and the hiss follows the tone's level at 0.4 of it.
void Whistle(Buffer& b, double t, double length, double f0, double f1, double amp, uint64_t seed) {
  Envelope env{.attack = 0.05, .decay = 0.0, .release = 0.08};
  // The glide is a ratio, not a frequency: 800 to 2000 Hz is 2.5. So f0 must not be zero.
  AddTone(b, {.start = t,
              .length = length,
              .freq = f0,
              .amp = amp,
              .glide = f1 / f0,
              .vibratoDepth = 0.01,
              .vibratoRate = 13.0,
              .env = env});
  AddNoise(b, {.start = t, .length = length, .amp = amp * 0.4, .filter = Filter::HighPass, .cutoff = 4000.0, .seed = seed, .env = env});
}

// ---- shared by every game ----

Buffer UiButton() {
  Buffer b = Fx(0.12);
  Pop(b, 0.0, 1300.0, 650.0, 0.8, 0.07, Triangle());
  Click(b, 0.0, 0.15, 11);
  Reverb(b, 0.1, 0.4, 0.5);
  return b;
}

// The run climbs in steps of 0.075 s, and the chord falls at 0.3 s, exactly where a fifth note
// would come (4 * 0.075). A new step or note count has to move the chord, or the beat is lost.
Buffer GameStart() {
  Buffer b = Fx(1.1);
  Arpeggio(b, 0.0, {72, 76, 79, 84}, 0.075, 0.5, 0.3);
  Chime(b, 0.3, 88, 0.4, 0.5);
  Chime(b, 0.3, 72, 0.3, 0.6, Piano());
  Chime(b, 0.3, 76, 0.25, 0.6, Piano());
  Swoosh(b, 0.0, 0.35, 700.0, 5000.0, 0.15, 21);
  Sparkle(b, 0.3, 0.45, 6, 91, 103, 0.12, 22);
  Reverb(b, 0.25, 1.0, 0.4);
  return b;
}

// Two notes a fourth apart. The second enters at 0.065 s while the first lasts until 0.075 s, so
// the 10 ms overlap covers the join. The second asks for sound until 0.515 s, beyond the 0.4 s
// clip, and is ended by the closing fade.
Buffer CoinGet() {
  Buffer b = Fx(0.4);
  AddTone(b, {.start = 0.0, .length = 0.075, .freq = Midi(83), .amp = 0.45, .env = {.attack = 0.001, .decay = 0.2, .release = 0.01}, .timbre = &SoftSquare()});
  AddTone(b, {.start = 0.065, .length = 0.45, .freq = Midi(88), .amp = 0.45, .env = {.attack = 0.001, .decay = 0.12, .release = 0.1}, .timbre = &SoftSquare()});
  Chime(b, 0.065, 88, 0.3, 0.15, Glass());
  Reverb(b, 0.15, 0.6, 0.5);
  return b;
}

// The smallest of three praise steps: two notes here, three in PraiseGreat, and five plus a chord
// in PraisePerfect, with clips of 0.8, 0.9 and 1.3 s. In the first two a marimba doubles the run
// an octave lower.
Buffer PraiseGood() {
  Buffer b = Fx(0.8);
  Arpeggio(b, 0.0, {79, 84}, 0.1, 0.5, 0.3);
  Arpeggio(b, 0.0, {67, 72}, 0.1, 0.3, 0.3, Marimba());
  Sparkle(b, 0.15, 0.3, 3, 93, 103, 0.1, 41);
  Reverb(b, 0.25, 1.2, 0.4);
  return b;
}

Buffer PraiseGreat() {
  Buffer b = Fx(0.9);
  Arpeggio(b, 0.0, {76, 79, 84}, 0.085, 0.5, 0.3);
  Arpeggio(b, 0.0, {64, 67, 72}, 0.085, 0.3, 0.3, Marimba());
  Sparkle(b, 0.2, 0.4, 5, 93, 105, 0.1, 42);
  Reverb(b, 0.25, 1.2, 0.4);
  return b;
}

Buffer PraisePerfect() {
  Buffer b = Fx(1.3);
  Arpeggio(b, 0.0, {72, 76, 79, 84, 88}, 0.065, 0.5, 0.28);
  // Five notes at 0.065 s take up 0.325 s, so the chord at 0.33 s lands as the next beat of the
  // run. The piano plays the same three notes an octave below the bells.
  for (double n : {84, 88, 91}) Chime(b, 0.33, n, 0.3, 0.6);
  for (double n : {72, 76, 79}) Chime(b, 0.33, n, 0.22, 0.8, Piano());
  Swoosh(b, 0.1, 0.4, 1500.0, 8000.0, 0.12, 43);
  Sparkle(b, 0.35, 0.6, 10, 93, 105, 0.12, 44);
  Reverb(b, 0.3, 1.3, 0.4);
  return b;
}

// G, E and C go down on the piano every 0.2 s, doubled by a marimba one octave up with the same
// step. The last note is a plain tone rather than a chime because it needs a glide: a ratio of
// 0.97 lets it sag by about half a semitone.
Buffer Fail() {
  Buffer b = Fx(1.3);
  Chime(b, 0.0, 67, 0.5, 0.3, Piano());
  Chime(b, 0.2, 64, 0.5, 0.3, Piano());
  AddTone(b, {.start = 0.4, .length = 1.2, .freq = Midi(60), .amp = 0.55, .glide = 0.97, .glideTime = 0.6, .env = {.attack = 0.003, .decay = 0.5, .release = 0.3}, .timbre = &Piano()});
  Arpeggio(b, 0.0, {79, 76, 72}, 0.2, 0.15, 0.25, Marimba());
  Reverb(b, 0.25, 1.2, 0.5);
  return b;
}

// Left without reverb so that the tick stays short and dry. DiceCountdownTick is built the same
// way, but lower and a little longer.
Buffer CountdownTick() {
  Buffer b = Fx(0.15);
  Knock(b, 0.0, 1250.0, 0.8, 0.025);
  Chime(b, 0.0, 99, 0.12, 0.012, Sine());
  return b;
}

// The last lead note starts at 0.22 s and runs for 0.33 - 0.22 + 0.05 = 0.16 s, into the chord.
Buffer NewRecord() {
  Buffer b = Fx(1.5);
  Fanfare(b, {67, 72, 76}, 0.11, {72, 76, 79}, 0.33, 0.35, 51);
  Reverb(b, 0.3, 1.3, 0.4);
  return b;
}

// Two bells a fourth apart serve as a pickup, and 0.14 s later the full chord answers, with the
// piano an octave under the bells.
Buffer Achievement() {
  Buffer b = Fx(1.2);
  Chime(b, 0.0, 79, 0.3, 0.12);
  Chime(b, 0.0, 84, 0.3, 0.12);
  for (double n : {84, 88, 91}) Chime(b, 0.14, n, 0.3, 0.6);
  for (double n : {72, 76, 79}) Chime(b, 0.14, n, 0.2, 0.8, Piano());
  Sparkle(b, 0.2, 0.7, 8, 93, 105, 0.1, 61);
  Reverb(b, 0.3, 1.3, 0.4);
  return b;
}

// ---- water sort ----

Buffer WaterSelect() {
  Buffer b = Fx(0.25);
  Chime(b, 0.0, 93, 0.7, 0.06, Glass());
  Chime(b, 0.0, 100, 0.2, 0.04, Glass());
  Pop(b, 0.0, 1400.0, 1800.0, 0.2, 0.03);
  Reverb(b, 0.15, 0.6, 0.5);
  return b;
}

// The one looped effect, and the one buffer here made with the extra true argument. Its end has to
// run into its start, so the noise layers span the whole length and have no fade of their own.
Buffer WaterPour() {
  Buffer b(kEffectRate, 1.6, true);
  const double len = b.Seconds();
  // A stream is mostly a dense run of tiny bubbles over a soft rush of water.
  AddNoise(b, {.length = len, .amp = 0.15, .filter = Filter::BandPass, .cutoff = 700.0, .q = 0.9, .wobble = 0.3, .wobbleRate = 2.5, .seed = 71});
  // Both wobble rates fit a whole number of cycles into the loop: 1.25 * 1.6 = 2 here and 2.5 *
  // 1.6 = 4 in the layer above. Another length or rate must keep that, or the level would jump
  // where the loop restarts.
  AddNoise(b, {.length = len, .amp = 0.12, .filter = Filter::LowPass, .cutoff = 300.0, .wobble = 0.2, .wobbleRate = 1.25, .seed = 72});
  AddNoise(b, {.length = len, .amp = 0.02, .filter = Filter::HighPass, .cutoff = 5000.0, .seed = 73});
  Rng rng(74);
  for (int i = 0; i < 150; ++i) {
    // The random number is an exponent, which spreads the bubbles evenly over octaves rather than
    // crowding them at the top. The range is 400 Hz to 400 * 2^2.3, about 1970 Hz.
    double freq = 400.0 * std::exp2(rng.Range(0.0, 2.3));
    // Starts are drawn over the whole loop, right up to its end; 150 bubbles in 1.6 s make about
    // 94 a second, dense enough to blend into a stream.
    AddBubble(b, rng.Range(0.0, len), freq, rng.Range(0.1, 0.3), rng.Range(0.008, 0.03), rng.Range(2.0, 6.0));
  }
  Reverb(b, 0.2, 0.6, 0.5);
  return b;
}

// The glass run and the softer one below it share start and step, so they are heard as one run in
// octaves.
Buffer WaterBottleFull() {
  Buffer b = Fx(0.9);
  Arpeggio(b, 0.0, {88, 91, 96}, 0.085, 0.5, 0.3, Glass());
  Arpeggio(b, 0.0, {76, 79, 84}, 0.085, 0.25, 0.35);
  Sparkle(b, 0.2, 0.5, 6, 96, 105, 0.1, 81);
  Reverb(b, 0.3, 1.2, 0.4);
  return b;
}

Buffer WaterUndo() {
  Buffer b = Fx(0.35);
  // The glide is written as end over start, so the tone falls from 900 to 520 Hz. When the start
  // changes, the divisor must change with it; DiceReturn and MergeUndo use the same form.
  AddTone(b, {.length = 0.22, .freq = 900.0, .amp = 0.6, .glide = 520.0 / 900.0, .env = {.attack = 0.03, .decay = 0.12, .release = 0.05}, .timbre = &Triangle()});
  Swoosh(b, 0.0, 0.25, 3500.0, 900.0, 0.2, 91);
  Reverb(b, 0.15, 0.6, 0.5);
  return b;
}

Buffer WaterRestart() {
  Buffer b = Fx(0.7);
  Swoosh(b, 0.0, 0.45, 500.0, 4000.0, 0.3, 101, 1.0);
  // Ten bubbles rise by an eighth of an octave each, from 600 Hz to 1200 Hz at i = 8 and about
  // 1309 Hz at i = 9. The last one starts at 0.365 s, just ahead of the bell at 0.42 s.
  for (int i = 0; i < 10; ++i) AddBubble(b, 0.05 + i * 0.035, 600.0 * std::exp2(i / 8.0), 0.3, 0.02, 4.0);
  Chime(b, 0.42, 91, 0.3, 0.2, Glass());
  Reverb(b, 0.2, 0.8, 0.5);
  return b;
}

Buffer WaterWin() {
  Buffer b = Fx(1.6);
  Fanfare(b, {72, 76, 79}, 0.1, {72, 76, 79, 84}, 0.3, 0.4, 111);
  // A low C under the fanfare. It starts at 0.3 s because the chord does; the two times belong
  // together.
  AddTone(b, {.start = 0.3, .length = 1.4, .freq = Midi(48), .amp = 0.3, .env = {.attack = 0.005, .decay = 0.6, .release = 0.3}, .timbre = &Piano()});
  Sparkle(b, 0.35, 0.9, 14, 91, 105, 0.1, 112);
  Reverb(b, 0.3, 1.4, 0.4);
  return b;
}

Buffer Reward() {
  Buffer b = Fx(1.2);
  Pop(b, 0.0, 300.0, 1200.0, 0.5, 0.05);
  AddNoise(b, {.length = 0.12, .amp = 0.4, .filter = Filter::BandPass, .cutoff = 2500.0, .q = 0.8, .seed = 121, .env = {.attack = 0.001, .decay = 0.03, .release = 0.03}});
  Arpeggio(b, 0.06, {79, 84, 88, 91}, 0.05, 0.4, 0.3);
  Sparkle(b, 0.1, 0.8, 16, 91, 108, 0.1, 122);
  Crackle(b, 0.05, 0.5, 25, 0.12, 123);
  Reverb(b, 0.25, 1.2, 0.4);
  return b;
}

// ---- Dice Master ----

Buffer DiceMerge1() {
  Buffer b = Fx(0.5);
  // The merge clips add notes as the chain grows (one, two, three, then five), and the longer ones
  // use a shorter step so that they stay brief. With a single note the step only moves t.
  DiceMerge(b, {79}, 0.07, false);
  Reverb(b, 0.2, 0.9, 0.4);
  return b;
}

Buffer DiceMerge2() {
  Buffer b = Fx(0.6);
  DiceMerge(b, {79, 84}, 0.07, false);
  Reverb(b, 0.2, 0.9, 0.4);
  return b;
}

Buffer DiceMerge3() {
  Buffer b = Fx(0.7);
  DiceMerge(b, {79, 84, 88}, 0.065, false);
  Reverb(b, 0.2, 0.9, 0.4);
  return b;
}

Buffer DiceMerge4() {
  Buffer b = Fx(0.9);
  // Serves every chain of four merges or more, so it is the fullest version and the only one with
  // sparkles.
  DiceMerge(b, {79, 84, 88, 91, 96}, 0.055, true);
  Reverb(b, 0.25, 1.0, 0.4);
  return b;
}

Buffer DiceGemBlast() {
  Buffer b = Fx(1.0);
  Boom(b, 0.0, 0.8, 131, 0.9);
  Sparkle(b, 0.02, 0.35, 12, 96, 108, 0.25, 132);
  Crackle(b, 0.05, 0.5, 30, 0.2, 133);
  Reverb(b, 0.25, 1.2, 0.4);
  return b;
}

// The whistle lasts 0.5 s and the first burst comes exactly at its end. Each crackle follows its
// own burst by 0.05 s, so a burst and its crackle have to be moved together.
Buffer DiceGemFireworks() {
  Buffer b = Fx(1.8);
  Whistle(b, 0.0, 0.5, 700.0, 1900.0, 0.2, 141);
  Boom(b, 0.5, 0.7, 142, 0.7);
  Crackle(b, 0.55, 1.1, 60, 0.3, 143);
  Boom(b, 0.85, 0.35, 144, 0.5);
  Crackle(b, 0.9, 0.8, 40, 0.2, 145);
  Sparkle(b, 0.55, 0.8, 8, 96, 108, 0.08, 146);
  Reverb(b, 0.35, 1.6, 0.4);
  return b;
}

Buffer DiceCollect() {
  Buffer b = Fx(0.15);
  Pop(b, 0.0, 1200.0, 1900.0, 0.6, 0.06, Triangle());
  Chime(b, 0.01, 96, 0.15, 0.04, Glass());
  return b;
}

Buffer DiceFall() {
  Buffer b = Fx(0.7);
  // Two dice bouncing, each bounce sooner and softer than the one before.
  Rng rng(151);
  // The gaps shrink from 0.09 to 0.04 s, as with a die that settles.
  const double bounces[] = {0.0, 0.09, 0.17, 0.24, 0.30, 0.35, 0.39};
  for (int die = 0; die < 2; ++die) {
    double offset = die * 0.045;
    double amp = 0.8 - die * 0.15;
    for (double t : bounces) {
      // Both dice draw from one random stream, so they do not repeat each other's pitches. The
      // amplitude falls to 0.82 per bounce: the first die goes from 0.8 to about 0.24 on its
      // seventh.
      Clack(b, offset + t, amp, rng.Range(0.85, 1.2), rng.Next());
      amp *= 0.82;
    }
  }
  Reverb(b, 0.15, 0.5, 0.5);
  return b;
}

Buffer DiceRotate() {
  Buffer b = Fx(0.2);
  Swoosh(b, 0.0, 0.13, 1500.0, 4500.0, 0.35, 161, 2.0);
  // Placed just before the swoosh ends at 0.13 s, so the turn seems to stop with a click.
  Knock(b, 0.11, 1700.0, 0.4, 0.015);
  return b;
}

Buffer DiceReturn() {
  Buffer b = Fx(0.35);
  AddTone(b, {.length = 0.22, .freq = 750.0, .amp = 0.5, .glide = 420.0 / 750.0, .env = {.attack = 0.01, .decay = 0.12, .release = 0.05}, .timbre = &Triangle()});
  Swoosh(b, 0.0, 0.2, 3000.0, 1200.0, 0.15, 171);
  Reverb(b, 0.12, 0.5, 0.5);
  return b;
}

// The second clack, 45 ms later and much softer, makes the die sound as if it rocks once before it
// lies still.
Buffer DiceDrop() {
  Buffer b = Fx(0.25);
  Clack(b, 0.0, 0.9, 1.0, 181);
  Clack(b, 0.045, 0.35, 1.05, 182);
  Reverb(b, 0.1, 0.4, 0.5);
  return b;
}

Buffer DiceFail() {
  Buffer b = Fx(1.3);
  const double notes[] = {76, 74, 71};
  for (int i = 0; i < 3; ++i) {
    Chime(b, i * 0.16, notes[i], 0.45, 0.3, Piano());
    Chime(b, i * 0.16, notes[i], 0.2, 0.25, Marimba());
  }
  // The fourth step of the falling line, at 3 * 0.16 = 0.48 s. It stands outside the loop because
  // it needs a longer tone with a slight downward glide.
  AddTone(b, {.start = 0.48, .length = 1.3, .freq = Midi(67), .amp = 0.5, .glide = 0.98, .glideTime = 0.6, .env = {.attack = 0.003, .decay = 0.6, .release = 0.3}, .timbre = &Piano()});
  Reverb(b, 0.25, 1.2, 0.5);
  return b;
}

Buffer DiceToolHint() {
  Buffer b = Fx(0.8);
  Chime(b, 0.0, 88, 0.5, 0.15);
  Chime(b, 0.12, 88, 0.5, 0.15);
  Chime(b, 0.24, 91, 0.4, 0.35);
  // The step equals the spacing of the three bells above, and the notes are the same an octave
  // lower, so each marimba note falls on a bell.
  Arpeggio(b, 0.0, {76, 76, 79}, 0.12, 0.2, 0.2, Marimba());
  Reverb(b, 0.2, 1.0, 0.4);
  return b;
}

Buffer DiceRefresh() {
  Buffer b = Fx(0.7);
  Swoosh(b, 0.0, 0.4, 600.0, 6000.0, 0.3, 191, 1.2);
  // These notes are a major pentatonic scale (C, D, E, G, A). It has no semitones, so notes that
  // ring over each other at a step of 0.03 s do not clash.
  Arpeggio(b, 0.05, {84, 86, 88, 91, 93, 96, 98, 100}, 0.03, 0.2, 0.12, Glass());
  Sparkle(b, 0.25, 0.3, 6, 96, 108, 0.1, 192);
  Reverb(b, 0.25, 1.0, 0.4);
  return b;
}

Buffer DiceStart() {
  Buffer b = Fx(1.0);
  Clack(b, 0.0, 0.6, 1.0, 201);
  Clack(b, 0.07, 0.5, 1.1, 202);
  Clack(b, 0.13, 0.45, 0.95, 203);
  for (double n : {84, 88, 91}) Chime(b, 0.22, n, 0.3, 0.45);
  for (double n : {72, 76, 79}) Chime(b, 0.22, n, 0.2, 0.6, Piano());
  Sparkle(b, 0.25, 0.5, 6, 93, 105, 0.1, 204);
  Reverb(b, 0.25, 1.1, 0.4);
  return b;
}

Buffer DiceResult() {
  Buffer b = Fx(1.5);
  // A plagal "amen": F major settling on C major.
  for (double n : {57, 60, 65, 69}) Chime(b, 0.0, n, 0.22, 0.8, Piano());
  Chime(b, 0.0, 81, 0.22, 0.5);
  // Each voice moves by two semitones at most: 57 to 55, 65 to 64 and 69 to 67, while 60 stays.
  // This keeps the change of chord smooth; the bell on top goes from 81 to 79 in the same way.
  for (double n : {55, 60, 64, 67}) Chime(b, 0.4, n, 0.24, 1.0, Piano());
  Chime(b, 0.4, 79, 0.24, 0.7);
  Reverb(b, 0.3, 1.5, 0.4);
  return b;
}

Buffer DiceHighScore() {
  Buffer b = Fx(1.6);
  Fanfare(b, {72, 76, 79}, 0.1, {76, 79, 84}, 0.3, 0.45, 211);
  Reverb(b, 0.3, 1.4, 0.4);
  return b;
}

// The blast starts at 0.12 s, before the swoosh has ended at 0.16 s, so no silence falls between
// flight and impact.
Buffer DiceRocket() {
  Buffer b = Fx(1.0);
  Swoosh(b, 0.0, 0.16, 800.0, 3500.0, 0.4, 221, 1.0);
  Boom(b, 0.12, 0.8, 222, 0.8);
  Crackle(b, 0.15, 0.5, 25, 0.2, 223);
  Reverb(b, 0.25, 1.1, 0.4);
  return b;
}

Buffer DiceCountdownTick() {
  Buffer b = Fx(0.18);
  Knock(b, 0.0, 950.0, 0.8, 0.03);
  Chime(b, 0.0, 95, 0.15, 0.015, Sine());
  return b;
}

Buffer Shuffle() {
  Buffer b = Fx(0.55);
  Rng rng(231);
  double amp = 0.5;
  // The uneven gaps keep the rattle from sounding like a machine. Each clack has 0.85 of the level
  // before, from 0.5 down to about 0.26.
  for (double t : {0.0, 0.04, 0.085, 0.12, 0.16}) {
    Clack(b, t, amp, rng.Range(0.9, 1.25), rng.Next());
    amp *= 0.85;
  }
  Swoosh(b, 0.05, 0.35, 3000.0, 700.0, 0.25, 232);
  Reverb(b, 0.15, 0.6, 0.5);
  return b;
}

Buffer StarSparkle() {
  Buffer b = Fx(0.9);
  Arpeggio(b, 0.0, {84, 86, 88, 91, 93, 96, 98, 100}, 0.045, 0.3, 0.2, Glass());
  Sparkle(b, 0.1, 0.5, 10, 96, 108, 0.12, 241);
  AddNoise(b, {.length = 0.6, .amp = 0.06, .filter = Filter::HighPass, .cutoff = 7000.0, .seed = 242, .env = {.attack = 0.2, .decay = 0.0, .release = 0.3}});
  Reverb(b, 0.3, 1.2, 0.4);
  return b;
}

// ---- Block Puzzle ----

Buffer BlockPick() {
  Buffer b = Fx(0.1);
  Pop(b, 0.0, 520.0, 820.0, 0.7, 0.07, Triangle());
  Click(b, 0.0, 0.1, 251);
  return b;
}

Buffer BlockPlace() {
  Buffer b = Fx(0.2);
  Knock(b, 0.0, 620.0, 0.6, 0.035);
  Thud(b, 0.0, 140.0, 0.6, 0.05);
  Reverb(b, 0.08, 0.4, 0.5);
  return b;
}

Buffer BlockSlideBack() {
  Buffer b = Fx(0.35);
  AddTone(b, {.length = 0.22, .freq = 620.0, .amp = 0.5, .glide = 0.5, .env = {.attack = 0.01, .decay = 0.1, .release = 0.05}, .timbre = &Triangle()});
  Swoosh(b, 0.0, 0.2, 2500.0, 800.0, 0.15, 261);
  Reverb(b, 0.12, 0.5, 0.5);
  return b;
}

// Four notes at 0.04 s put the top one at 0.12 s, and the piano note enters at that same moment to
// give it weight.
Buffer BlockClear() {
  Buffer b = Fx(0.8);
  Swoosh(b, 0.0, 0.35, 1500.0, 9000.0, 0.3, 271, 0.9);
  Arpeggio(b, 0.0, {84, 88, 91, 96}, 0.04, 0.4, 0.25);
  Chime(b, 0.12, 72, 0.25, 0.4, Piano());
  Sparkle(b, 0.1, 0.4, 8, 96, 108, 0.12, 272);
  Reverb(b, 0.25, 1.0, 0.4);
  return b;
}

Buffer BlockGrey() {
  Buffer b = Fx(1.2);
  // A pentatonic scale down two octaves; the eleventh note starts at 0.7 s. The noise below lasts
  // 0.8 s while its low-pass sinks from 1500 to 300 Hz, so the sound darkens as the notes fall.
  Arpeggio(b, 0.0, {84, 81, 79, 76, 74, 72, 69, 67, 64, 62, 60}, 0.07, 0.3, 0.15, Marimba());
  AddNoise(b, {.length = 0.8, .amp = 0.12, .filter = Filter::LowPass, .cutoff = 1500.0, .cutoffEnd = 300.0, .seed = 281, .env = {.attack = 0.2, .decay = 0.0, .release = 0.4}});
  Reverb(b, 0.25, 1.2, 0.4);
  return b;
}

Buffer BlockRotate() {
  Buffer b = Fx(0.15);
  Click(b, 0.0, 0.4, 291);
  Swoosh(b, 0.0, 0.1, 2000.0, 5000.0, 0.3, 292, 2.5);
  Pop(b, 0.0, 900.0, 1300.0, 0.25, 0.05, Triangle());
  return b;
}

Buffer BlockNoRoom() {
  Buffer b = Fx(0.7);
  Chime(b, 0.0, 76, 0.45, 0.25, Piano());
  Chime(b, 0.16, 72, 0.45, 0.4, Piano());
  Arpeggio(b, 0.0, {64, 60}, 0.16, 0.2, 0.3, Marimba());
  Reverb(b, 0.2, 1.0, 0.5);
  return b;
}

// The two pops come late in the swoosh, the second one higher.
Buffer BlockRefresh() {
  Buffer b = Fx(0.55);
  Swoosh(b, 0.0, 0.35, 500.0, 5000.0, 0.3, 301);
  Pop(b, 0.2, 700.0, 1100.0, 0.35, 0.06, Triangle());
  Pop(b, 0.28, 900.0, 1500.0, 0.35, 0.06, Triangle());
  Reverb(b, 0.2, 0.7, 0.5);
  return b;
}

// Three repeated notes and a jump up lead to a late chord at 0.65 s, so here Fanfare's long last
// note fills a real gap.
Buffer BlockNewTrophy() {
  Buffer b = Fx(1.7);
  Fanfare(b, {72, 72, 72, 79}, 0.1, {72, 76, 79, 84}, 0.65, 0.45, 311);
  Reverb(b, 0.3, 1.5, 0.4);
  return b;
}

Buffer ScoreCount() {
  Buffer b = Fx(1.0);
  for (int i = 0; i < 18; ++i) {
    // One octave is split into 18 equal steps, so the pitch rises evenly to the ear: 900 Hz at
    // first, about 1732 Hz for the last pop at 0.85 s. Each pop also slides up by 15 % and is
    // slightly louder than the one before, up to 0.555.
    double f = 900.0 * std::exp2(i / 18.0);
    Pop(b, i * 0.05, f, f * 1.15, 0.3 + 0.015 * i, 0.03, SoftSquare());
  }
  Reverb(b, 0.1, 0.5, 0.5);
  return b;
}

// The first burst waits for the end of the 0.35 s whistle. The later two have no whistle, and each
// burst is followed by its crackle 0.05 s later.
Buffer Fireworks() {
  Buffer b = Fx(2.2);
  Whistle(b, 0.0, 0.35, 800.0, 2000.0, 0.18, 321);
  Boom(b, 0.35, 0.6, 322, 0.7);
  Crackle(b, 0.4, 1.0, 50, 0.28, 323);
  Boom(b, 0.9, 0.45, 324, 0.6);
  Crackle(b, 0.95, 0.9, 40, 0.22, 325);
  Boom(b, 1.4, 0.5, 326, 0.65);
  Crackle(b, 1.45, 0.8, 40, 0.24, 327);
  Sparkle(b, 0.4, 1.6, 10, 96, 108, 0.07, 328);
  Reverb(b, 0.35, 1.8, 0.4);
  return b;
}

// ---- Block Merge ----

Buffer MergeBombBlast() {
  Buffer b = Fx(1.1);
  Boom(b, 0.0, 0.9, 331, 1.1);
  Crackle(b, 0.05, 0.7, 40, 0.25, 332);
  Thud(b, 0.02, 60.0, 0.4, 0.15);
  Reverb(b, 0.25, 1.2, 0.4);
  return b;
}

// The same two notes as CoinGet, one octave higher (95 and 100 against 83 and 88), which ties both
// sounds to each other.
Buffer MergeCoinBlock() {
  Buffer b = Fx(0.45);
  Chime(b, 0.0, 95, 0.4, 0.08, Glass());
  Chime(b, 0.06, 100, 0.45, 0.18, Glass());
  Sparkle(b, 0.08, 0.2, 4, 100, 108, 0.1, 341);
  Reverb(b, 0.2, 0.8, 0.4);
  return b;
}

Buffer MergeShoot() {
  Buffer b = Fx(0.15);
  Swoosh(b, 0.0, 0.09, 900.0, 3500.0, 0.4, 351, 1.2);
  Pop(b, 0.0, 420.0, 950.0, 0.45, 0.08, Triangle());
  return b;
}

// Unlike MergeLand, which is just a dull thud and knock, this one answers the pop with two pitched
// notes a fourth apart.
Buffer MergeShootMerge() {
  Buffer b = Fx(0.5);
  Pop(b, 0.0, 300.0, 800.0, 0.55, 0.07, Triangle());
  Chime(b, 0.05, 79, 0.35, 0.3, Marimba());
  Chime(b, 0.05, 84, 0.35, 0.3);
  Reverb(b, 0.2, 0.8, 0.4);
  return b;
}

Buffer MergeLand() {
  Buffer b = Fx(0.18);
  Thud(b, 0.0, 200.0, 0.7, 0.04);
  Knock(b, 0.0, 520.0, 0.35, 0.025);
  return b;
}

Buffer MergeSwapArm() {
  Buffer b = Fx(0.3);
  // Start and end frequency are equal, which turns the sliding pop into a steady beep. The second
  // beep is a fifth higher.
  Pop(b, 0.0, Midi(79), Midi(79), 0.45, 0.08, SoftSquare());
  Pop(b, 0.08, Midi(86), Midi(86), 0.45, 0.1, SoftSquare());
  Reverb(b, 0.15, 0.6, 0.5);
  return b;
}

Buffer MergeSwap() {
  Buffer b = Fx(0.75);
  Arpeggio(b, 0.0, {76, 79, 76, 79, 81, 84, 81, 84, 88}, 0.055, 0.3, 0.1, Marimba());
  // Two swooshes cross, one rising from 800 to 3000 Hz and one falling from 3500 to 900 Hz, to
  // suggest two things trading places. They span the run, whose ninth note starts at 0.44 s.
  Swoosh(b, 0.0, 0.55, 800.0, 3000.0, 0.15, 361);
  Swoosh(b, 0.05, 0.5, 3500.0, 900.0, 0.12, 362);
  Reverb(b, 0.2, 0.8, 0.4);
  return b;
}

// Six quick notes end with one at 0.175 s, and the sparkles take over at 0.2 s.
Buffer MergeCombo() {
  Buffer b = Fx(0.75);
  Pop(b, 0.0, 400.0, 1200.0, 0.4, 0.05);
  Arpeggio(b, 0.0, {84, 86, 88, 91, 93, 96}, 0.035, 0.4, 0.2);
  Sparkle(b, 0.2, 0.4, 8, 96, 108, 0.12, 371);
  Reverb(b, 0.25, 1.0, 0.4);
  return b;
}

Buffer MergeBombArm() {
  Buffer b = Fx(0.42);
  Knock(b, 0.0, 900.0, 0.5, 0.02);
  Click(b, 0.0, 0.5, 381);
  // The hiss of the fuse: it runs from 0.04 to 0.39 s, so its own release ends inside the 0.42 s
  // clip.
  AddNoise(b, {.start = 0.04, .length = 0.35, .amp = 0.25, .filter = Filter::HighPass, .cutoff = 3500.0, .wobble = 0.4, .wobbleRate = 18.0, .seed = 382, .env = {.attack = 0.02, .hold = 0.2, .decay = 0.0, .release = 0.1}});
  Crackle(b, 0.05, 0.3, 25, 0.2, 383);
  return b;
}

Buffer MergeUndo() {
  Buffer b = Fx(0.4);
  AddTone(b, {.length = 0.25, .freq = 1050.0, .amp = 0.45, .glide = 620.0 / 1050.0, .env = {.attack = 0.12, .decay = 0.0, .release = 0.08}, .timbre = &Triangle()});
  Swoosh(b, 0.0, 0.25, 4000.0, 1200.0, 0.2, 391);
  Chime(b, 0.2, 79, 0.2, 0.1, Marimba());
  Reverb(b, 0.15, 0.6, 0.5);
  return b;
}

Buffer CoinsReward() {
  Buffer b = Fx(1.5);
  Arpeggio(b, 0.0, {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96}, 0.045, 0.25, 0.4, Piano());
  Sparkle(b, 0.2, 1.0, 20, 96, 108, 0.1, 401);
  // The eleventh note of the run starts at 0.45 s, so the chord at 0.5 s comes as its next beat,
  // near enough.
  for (double n : {84, 88, 91}) Chime(b, 0.5, n, 0.2, 0.8);
  Reverb(b, 0.3, 1.5, 0.4);
  return b;
}

Buffer SummaryPop() {
  Buffer b = Fx(0.35);
  Pop(b, 0.0, 380.0, 1100.0, 0.6, 0.07, Triangle());
  Chime(b, 0.04, 84, 0.3, 0.18, Marimba());
  Reverb(b, 0.15, 0.6, 0.5);
  return b;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new clip function needs a row here to be used.
const std::vector<ClipRecipe>& AllClips() {
  using K = ClipKind;
  // A row whose last field is null has no recipe of its own and shares the file name of a row that
  // has one, so code that walks the list must test the field before calling it.
  static const std::vector<ClipRecipe> clips = {
      {1001, "通用按钮", "ui_button", K::Once, -4.0, UiButton},
      {1002, "通用游戏开始", "game_start", K::Once, 0.0, GameStart},
      {1003, "通用-钻石获得", "coin_get", K::Once, -2.0, CoinGet},
      {1004, "通用-good", "praise_good", K::Once, 0.0, PraiseGood},
      {1005, "通用-great", "praise_great", K::Once, 0.0, PraiseGreat},
      {1006, "通用-perfect", "praise_perfect", K::Once, 0.0, PraisePerfect},
      {1007, "通用-失败", "fail", K::Once, -1.0, Fail},
      {1008, "通用-倒计时", "countdown_tick", K::Once, -2.0, CountdownTick},
      {1009, "通用-结束后有新记录", "new_record", K::Once, 0.0, NewRecord},
      {1010, "通用-成就", "achievement", K::Once, 0.0, Achievement},
      {1100, "背景音乐", "music_main", K::Music, 0.0, MakeMusic},
      {2001, "water-点击瓶子", "water_select", K::Once, -3.0, WaterSelect},
      {2002, "water-倒水", "water_pour", K::Loop, -5.0, WaterPour},
      {2003, "water-全满一杯", "water_bottle_full", K::Once, 0.0, WaterBottleFull},
      {2004, "water-撤回", "water_undo", K::Once, -1.0, WaterUndo},
      {2005, "water-刷新", "water_restart", K::Once, -1.0, WaterRestart},
      {2006, "water-胜利", "water_win", K::Once, 0.0, WaterWin},
      {2007, "water-奖励", "reward", K::Once, 0.0, Reward},
      {3001, "骰子-骰子合成", "dice_merge_1", K::Once, -1.0, DiceMerge1},
      {3002, "骰子-连续2次合成", "dice_merge_2", K::Once, -1.0, DiceMerge2},
      {3003, "骰子-连续3次合成", "dice_merge_3", K::Once, -0.5, DiceMerge3},
      {3004, "骰子-≥ 4次合成", "dice_merge_4", K::Once, 0.0, DiceMerge4},
      {3005, "骰子-宝石合成炸", "dice_gem_blast", K::Once, 0.0, DiceGemBlast},
      {3006, "骰子-宝石合成烟花", "dice_gem_fireworks", K::Once, -1.0, DiceGemFireworks},
      {3007, "骰子-收集", "dice_collect", K::Once, -4.0, DiceCollect},
      {3008, "骰子-结束骰子落下", "dice_fall", K::Once, -1.0, DiceFall},
      {3009, "骰子-旋转", "dice_rotate", K::Once, -2.0, DiceRotate},
      {3010, "骰子-骰子放回原点", "dice_return", K::Once, -2.0, DiceReturn},
      {3011, "骰子-骰子放下", "dice_drop", K::Once, -1.0, DiceDrop},
      {3012, "骰子-游戏失败", "dice_fail", K::Once, -1.0, DiceFail},
      {3013, "骰子-小金猪末使用提示", "dice_tool_hint", K::Once, -1.0, DiceToolHint},
      {3014, "骰子-刷新", "dice_refresh", K::Once, -1.0, DiceRefresh},
      {3015, "骰子-游戏开始", "dice_start", K::Once, 0.0, DiceStart},
      {3016, "骰子-结束面板", "dice_result", K::Once, -1.0, DiceResult},
      {3017, "骰子-最高分", "dice_high_score", K::Once, 0.0, DiceHighScore},
      {3018, "骰子-火箭炸", "dice_rocket", K::Once, 0.0, DiceRocket},
      {3019, "结束合计时", "dice_countdown_tick", K::Once, -2.0, DiceCountdownTick},
      {3020, "刷新", "dice_shuffle", K::Once, -1.0, Shuffle},
      {3021, "结算宝箱星星", "star_sparkle", K::Once, -1.0, StarSparkle},
      {4001, "1010-点击方块", "block_pick", K::Once, -3.0, BlockPick},
      {4002, "1010-方块落下", "block_place", K::Once, -1.0, BlockPlace},
      {4003, "1010-松手方块滑下", "block_slide_back", K::Once, -2.0, BlockSlideBack},
      {4004, "1010-方块消除", "block_clear", K::Once, 0.0, BlockClear},
      {4005, "1010-方块变灰", "block_grey", K::Once, -1.0, BlockGrey},
      {4006, "1010-旋转", "block_rotate", K::Once, -2.0, BlockRotate},
      {4007, "1010-方块无处可放", "block_no_room", K::Once, -1.0, BlockNoRoom},
      {4008, "1010-刷新", "block_refresh", K::Once, -1.0, BlockRefresh},
      {4009, "1010-新奖杯", "block_new_trophy", K::Once, 0.0, BlockNewTrophy},
      {4010, "1010-文字跳动", "score_count", K::Once, -3.0, ScoreCount},
      {4011, "1010-烟花声音", "fireworks", K::Once, -3.0, Fireworks},
      {5001, "2048-炸弹爆炸", "merge_bomb_blast", K::Once, 0.0, MergeBombBlast},
      {5002, "2048-出现有钻石的方块", "merge_coin_block", K::Once, -2.0, MergeCoinBlock},
      {5003, "2048-发射", "merge_shoot", K::Once, -2.0, MergeShoot},
      {5004, "2048-发射（合成）", "merge_shoot_merge", K::Once, -1.0, MergeShootMerge},
      {5005, "2048-发射（未合成）", "merge_land", K::Once, -2.0, MergeLand},
      {5006, "2048-交换", "merge_swap_arm", K::Once, -3.0, MergeSwapArm},
      {5007, "2048-交换成功", "merge_swap", K::Once, -1.0, MergeSwap},
      {5008, "2048-连击", "merge_combo", K::Once, 0.0, MergeCombo},
      {5009, "2048-炸弹", "merge_bomb_arm", K::Once, -2.0, MergeBombArm},
      {5010, "2048-撤销", "merge_undo", K::Once, -2.0, MergeUndo},
      {5011, "2048-宝石获得背景", "coins_reward", K::Once, -1.0, CoinsReward},
      {5012, "2048-结算跳出数字", "summary_pop", K::Once, -1.0, SummaryPop},
      // The summary window asks for the jump under both spellings; one sound serves both.
      {5013, "2048结算跳出数字", "summary_pop", K::Once, -1.0, nullptr},
  };
  return clips;
}

}  // namespace soundgen
