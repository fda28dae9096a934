// Fonts found through fontconfig, opened with SDL2_ttf per size, and the fallback
// chain that picks a font for every character by script and coverage.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

enum class Script : uint8_t { Common, Latin, Arabic, Cjk };

// The script a code point belongs to, coarsely: enough to pick a font and a direction.
Script ScriptOf(char32_t cp);
// Spaces, punctuation, digits and marks take the font of their neighbours.
bool IsNeutral(char32_t cp);
// Whether a wrapped line may end between `a` and `b` (no space between them): between
// Chinese or Japanese characters, except before closing marks, small kana and the long-vowel
// mark or after opening brackets; never inside Korean or Latin words, which wrap at spaces.
bool CanBreakBetween(char32_t a, char32_t b);

struct FontFace {
  std::string file;
  int index = 0;
  std::string family;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A face whose family is the one asked for ("DOSIS-SEMIBOLD" also tries family
  // "DOSIS" with style "SEMIBOLD"); -1 when fontconfig has no such family (the caller logs it).
  int Resolve(std::string_view family);

  // The faces to try for a character, best first: the asked-for face, then the chain.
  const std::vector<int>& Chain(int primary, Script script);

  // An open font at a pixel size; Arabic faces are set up for right-to-left shaping.
  TTF_Font* Open(int face, int sizePx, int outlinePx = 0);
  bool Covers(int face, int sizePx, char32_t cp);

 private:
  std::vector<FontFace> faces_;
  std::unordered_map<std::string, int> byName_;
  std::unordered_map<uint64_t, TTF_Font*> open_;
  std::unordered_map<uint64_t, std::vector<int>> chains_;
  int arabic_ = -1, cjk_ = -1;
  std::vector<int> latinChain_;
};

}  // namespace sdl
