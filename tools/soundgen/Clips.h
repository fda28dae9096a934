// The collection's clips: the name the game plays, the file it lives in and how it is made.
#pragma once

#include <string_view>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

enum class ClipKind { Once, Loop, Music };

struct ClipRecipe {
  int id;                 // row key of the sound table
  const char* name;       // the name the game asks for
  const char* file;       // under sounds/, without extension
  ClipKind kind;
  double levelDb;         // trim against the usual level, for clips that should sit lower
  Buffer (*make)();       // null: plays the file an earlier row makes
};

// Every clip, in table order. Two names may share one file.
const std::vector<ClipRecipe>& AllClips();

Buffer MakeMusic();

// Effects are kept at full band; the music at half rate to stay small.
inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;

}  // namespace soundgen
