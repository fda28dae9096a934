// Small sound gestures that the clips are made of: chimes, pops, knocks, swooshes, booms.
// Pitches are MIDI notes; most clips stay in C major so they sit well over the music.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// One struck note.
void Chime(Buffer& b, double t, double note, double amp, double decay = 0.35,
           const Timbre& timbre = timbres::Glock());
// Notes one after another, `step` seconds apart.
void Arpeggio(Buffer& b, double t, std::initializer_list<double> notes, double step, double amp, double decay,
              const Timbre& timbre = timbres::Glock());
// Band-passed noise whose centre sweeps from f0 to f1, swelling in and out.
void Swoosh(Buffer& b, double t, double length, double f0, double f1, double amp, uint64_t seed, double q = 1.4);
// A quick pitch flick, the body of pops and blips.
void Pop(Buffer& b, double t, double f0, double f1, double amp, double length = 0.06,
         const Timbre& timbre = timbres::Sine());
// A short bright transient.
void Click(Buffer& b, double t, double amp, uint64_t seed);
// A wood block.
void Knock(Buffer& b, double t, double freq, double amp, double decay = 0.03);
// A soft low impact.
void Thud(Buffer& b, double t, double freq, double amp, double decay = 0.06);
// A die landing on wood: click, a ringing body and a little thump.
void Clack(Buffer& b, double t, double amp, double pitch, uint64_t seed);
// A rounded explosion: a falling sine for weight and a closing noise burst.
void Boom(Buffer& b, double t, double amp, uint64_t seed, double size = 1.0);
// Sparse tiny pops thinning out, as after a firework burst.
void Crackle(Buffer& b, double t, double length, int count, double amp, uint64_t seed);
// Random high pentatonic notes with glassy timbre.
void Sparkle(Buffer& b, double t, double length, int count, double lowNote, double highNote, double amp,
             uint64_t seed);

}  // namespace soundgen
