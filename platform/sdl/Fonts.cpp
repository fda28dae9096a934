/*
 * Sorts characters into scripts, decides where a line may wrap, and turns family names into opened
 * fonts with the help of fontconfig and SDL_ttf. A face is known by its index in `faces_`: Resolve
 * hands that index out, Chain orders indexes for a script, Open makes a font from one at a given
 * size and outline, and Covers asks that font about a character. Failed lookups are remembered as
 * well as good ones, so a missing font is neither searched for nor logged again under the same
 * key. The constructor starts both libraries before its first Resolve.
 */
#include "platform/sdl/Fonts.h"

#include <string_view>

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/sdl/MediaLibraries.h"

namespace sdl {

// The Arabic and CJK ranges are tested before IsNeutral, and the order matters: U+060C is in both
// the Arabic range and the neutral list, and comes out as Arabic here. A digit such as '7' gives
// Common, and whatever no test claims, Cyrillic for example, ends up as Latin.
Script ScriptOf(char32_t cp) {
  if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
      (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
    return Script::Arabic;
  if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
      (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
      (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF))
    return Script::Cjk;
  if (IsNeutral(cp)) return Script::Common;
  return Script::Latin;
}

bool IsNeutral(char32_t cp) {
  // The bound keeps std::isalpha within the values it accepts; larger ones would be undefined
  // behaviour.
  if (cp < 0x80) return !std::isalpha(static_cast<int>(cp));
  return (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x0300 && cp <= 0x036F) || cp == 0x00A0 || cp == 0x060C ||
         cp == 0x061B || cp == 0x061F || (cp >= 0x00A1 && cp <= 0x00BF) || cp == 0x00D7 || cp == 0x00F7;
}

namespace {

// ScriptOf counts Hangul as Cjk, U+3130 to U+318F even inside its wide 0x2E80 range, so
// CanBreakBetween needs this test to keep Korean words whole.
bool IsHangul(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
         (cp >= 0xAC00 && cp <= 0xD7FF);
}

// Characters a line may not start with: closing marks, small kana, the long-vowel mark.
bool NoLineStart(char32_t cp) {
  static constexpr std::u32string_view kMarks =
      U"、。，．・：；？！ー―…‥）」』】〕〉》〙〗｝］’”々〻ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
      U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ%),.:;?!]}";
  return kMarks.find(cp) != std::u32string_view::npos;
}

// Characters a line may not end with: opening brackets and quotes.
bool NoLineEnd(char32_t cp) {
  static constexpr std::u32string_view kMarks = U"（「『【〔〈《〘〖｛［‘“([{";
  return kMarks.find(cp) != std::u32string_view::npos;
}

}  // namespace

bool CanBreakBetween(char32_t a, char32_t b) {
  // The forbidden marks come first because many of them are Cjk themselves: 字 followed by 。 would
  // otherwise pass the test below. After that one ideographic side is enough, so 字 before 'A' may
  // break while 'A' before 'B' may not.
  if (NoLineStart(b) || NoLineEnd(a)) return false;
  bool ideoA = ScriptOf(a) == Script::Cjk && !IsHangul(a);
  bool ideoB = ScriptOf(b) == Script::Cjk && !IsHangul(b);
  return ideoA || ideoB;
}

namespace {

// Makes names comparable: "Noto Sans" and "NOTO-SANS" both become "notosans". The cast to unsigned
// char is needed because bytes of UTF-8 names can be negative as char, which std::tolower does not
// accept.
std::string Normal(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// One fontconfig match; the face only counts when its family is the one asked for.
bool Match(const std::string& family, const std::string& style, FontFace& out) {
  const TextLibrary& fc = Texts();
  FcPattern* pat = fc.PatternCreate();
  fc.PatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!style.empty()) fc.PatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  fc.ConfigSubstitute(nullptr, pat, FcMatchPattern);
  fc.DefaultSubstitute(pat);
  FcResult result;
  FcPattern* m = fc.FontMatch(nullptr, pat, &result);
  // The match is a pattern of its own, so the query can go before the result is looked at, and the
  // early return below leaks nothing.
  fc.PatternDestroy(pat);
  if (!m) return false;
  bool ok = false;
  FcChar8* fam = nullptr;
  // Fontconfig answers with the closest font it has, even for a family that is not installed, so
  // the result's names must be checked. A font can list several family names; the loop ends when
  // there is no name left at `i`.
  for (int i = 0; fc.PatternGetString(m, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
    if (Normal(reinterpret_cast<const char*>(fam)) == Normal(family)) {
      ok = true;
      out.family = reinterpret_cast<const char*>(fam);
      break;
    }
  }
  FcChar8* file = nullptr;
  int index = 0;
  if (ok && fc.PatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
    fc.PatternGetInteger(m, FC_INDEX, 0, &index);
    // The strings belong to `m`, so they are copied into `out` before the pattern is destroyed.
    out.file = reinterpret_cast<const char*>(file);
    out.index = index;
  } else {
    ok = false;
  }
  fc.PatternDestroy(m);
  return ok;
}

uint64_t FontKey(int face, int size, int outline) {
  // The outline takes bits 0 to 15, the size bits 16 to 39 and the face the bits above. Face 1,
  // size 32, outline 2 gives (1 << 40) + 2097152 + 2. Values must not be negative or outgrow their
  // field, or two fonts would share a key.
  return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(size) << 16) | static_cast<uint64_t>(outline);
}

}  // namespace

FontLibrary::FontLibrary() {
  if (!Texts().WasInit() && Texts().Init() != 0) engine::log::Error("text: SDL_ttf cannot start: {}", TTF_GetError());
  Texts().ConfigInit();
  arabic_ = Resolve("Noto Sans Arabic");
  cjk_ = Resolve("WenQuanYi Micro Hei");
  for (const char* name : {"Noto Sans", "DejaVu Sans"}) {
    int f = Resolve(name);
    if (f >= 0) latinChain_.push_back(f);
  }
  // The CJK and Arabic faces close the chain as a last resort for characters that the general
  // fonts lack. Only faces that resolved are added, so the chain holds no -1.
  if (cjk_ >= 0) latinChain_.push_back(cjk_);
  if (arabic_ >= 0) latinChain_.push_back(arabic_);
  if (latinChain_.empty()) engine::log::Error("text: none of the fallback fonts is installed; text stays empty");
}

FontLibrary::~FontLibrary() {
  for (auto& [k, f] : open_) {
    // Fonts that failed to open are kept as null entries.
    if (f) Texts().CloseFont(f);
  }
  // Frees fontconfig's caches; the next library initialises it again.
  Texts().ConfigFini();
}

int FontLibrary::Resolve(std::string_view family) {
  std::string key = Normal(family);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  FontFace face;
  std::string fam(family);
  bool ok = Match(fam, "", face);
  if (!ok) {
    // The last dash separates the style, so "A-B-BOLD" is tried as family "A-B" with style "BOLD".
    // This runs only after the whole name has failed as a family.
    auto dash = fam.rfind('-');
    if (dash != std::string::npos) ok = Match(fam.substr(0, dash), fam.substr(dash + 1), face);
  }
  int id = -1;
  if (ok) {
    // Two names for one file share the face.
    for (size_t i = 0; i < faces_.size(); ++i) {
      if (faces_[i].file == face.file && faces_[i].index == face.index) id = static_cast<int>(i);
    }
    if (id < 0) {
      faces_.push_back(face);
      id = static_cast<int>(faces_.size()) - 1;
    }
  }
  // A failure is stored as -1 too, which spares the next call the fontconfig search.
  byName_[key] = id;
  return id;
}

const std::vector<int>& FontLibrary::Chain(int primary, Script script) {
  // The + 1 lets an unresolved primary of -1 have a valid key: it gives 0 in the upper part, while
  // primary 2 with Arabic (value 2) gives (3 << 8) | 2 = 770.
  uint64_t key = (static_cast<uint64_t>(primary + 1) << 8) | static_cast<uint64_t>(script);
  auto it = chains_.find(key);
  if (it != chains_.end()) return it->second;
  std::vector<int> chain;
  auto add = [&chain](int f) {
    // Skips unresolved faces and ones already in the chain, since the script's face and the
    // primary can turn up again in `latinChain_`.
    if (f >= 0 && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
  };
  // Arabic and CJK go to the fonts made for them first; everything else prefers the asked-for font.
  if (script == Script::Arabic) add(arabic_);
  if (script == Script::Cjk) add(cjk_);
  add(primary);
  for (int f : latinChain_) add(f);
  // The returned reference stays valid when more chains are added, because an unordered_map does
  // not move its elements on a rehash.
  return chains_.emplace(key, std::move(chain)).first->second;
}

TTF_Font* FontLibrary::Open(int face, int sizePx, int outlinePx) {
  if (face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
  uint64_t key = FontKey(face, sizePx, outlinePx);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const FontFace& f = faces_[face];
  const TextLibrary& ttf = Texts();
  TTF_Font* font = ttf.OpenFontIndex(f.file.c_str(), sizePx, f.index);
  if (!font) {
    engine::log::Warn("text: cannot open font {} ({}): {}", f.family, f.file, TTF_GetError());
  } else {
    // Comparing indexes is enough: Resolve gives the same index to every name that leads to this
    // file and face.
    if (face == arabic_) {
      ttf.SetFontScriptName(font, "Arab");
      ttf.SetFontDirection(font, TTF_DIRECTION_RTL);
    }
    if (outlinePx > 0) ttf.SetFontOutline(font, outlinePx);
    ttf.SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  // Null is stored as well, so a font that cannot be opened is logged once per size and outline.
  open_[key] = font;
  return font;
}

bool FontLibrary::Covers(int face, int sizePx, char32_t cp) {
  TTF_Font* font = Open(face, sizePx);
  return font && Texts().GlyphIsProvided32(font, cp);
}

}  // namespace sdl
