/*
 * Answers text and picture requests with numbered, reference-counted surfaces. A request is turned
 * into a key; a known key goes through Use, and a new one is drawn or decoded and stored with one
 * reference already taken. Release hands that reference back, and a surface with none left stays
 * as a spare until Trim frees it. The key maps, the entries and the spare count describe the same
 * set of surfaces, so they have to change together. Text layout runs in stages inside RenderText:
 * fonts per character, line breaks, visual order, then blending into one surface.
 */
#include "platform/sdl/SdlRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <tuple>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/sdl/FirstFramePictures.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/MediaLibraries.h"
#include "platform/toolkit/Package.h"

namespace sdl {

using toolkit::TextureId;
using toolkit::TextureRef;

namespace {

// Lets a unique_ptr own a surface, so early exits and skipped pieces in the text layout free what
// they drew.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Decodes UTF-8; bad bytes become U+FFFD so one broken string cannot stop the rest.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // The caller must pass an index inside the string. Each path moves the index on by at least one
  // byte, so a loop over broken text still ends.
  auto c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length, and 0 marks a byte that cannot start a character.
  // For E2 82 AC, E2 >> 4 is 14, so the length is 3; the low four bits give 2, and two steps of
  // six bits make 0x20AC.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}

// The reverse of NextCodePoint, used to hand a stretch of glyphs to SDL2_ttf as one string. U+20AC
// falls in the three-byte case and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// "src over dst" for straight-alpha ARGB8888 pixels.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
  // Only the source is converted when its format differs; the destination must already be
  // ARGB8888, because its pixels are read and written as such.
  SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888 ? src
                                                                   : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return;
  for (int y = 0; y < s->h; ++y) {
    int ty = y + dy;
    // Rows and columns outside the destination are skipped, so a part may hang over any edge,
    // negative offsets included.
    if (ty < 0 || ty >= dst->h) continue;
    auto* sp = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    auto* dp = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
    for (int x = 0; x < s->w; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst->w) continue;
      uint32_t sv = sp[x];
      uint32_t sa = sv >> 24;
      if (sa == 0) continue;
      uint32_t dv = dp[tx];
      uint32_t da = dv >> 24;
      // An opaque source or an empty destination needs no mixing. Copying also keeps the source
      // colour exact, with no rounding.
      if (sa == 255 || da == 0) {
        dp[tx] = sv;
        continue;
      }
      // Colours are weighted by alpha and divided by the resulting alpha, as straight alpha
      // requires. White at alpha 128 over opaque black gives alpha 128 + 255 * 127 / 255 = 255 and
      // channels of 255 * 128 / 255 = 128.
      uint32_t oa = sa + da * (255 - sa) / 255;
      auto ch = [&](int shift) {
        uint32_t sc = (sv >> shift) & 0xFF, dc = (dv >> shift) & 0xFF;
        return ((sc * sa + dc * da * (255 - sa) / 255) / std::max(1u, oa)) & 0xFF;
      };
      dp[tx] = (oa << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  // Frees the converted copy only; the caller keeps its own surface.
  if (s != src) SDL_FreeSurface(s);
}

// One character with the font, run and direction chosen for it. A line feed is kept with font -1,
// so line breaking can see it while measuring skips it.
struct Glyph {
  char32_t cp;
  int font;
  int color;  // index into the request's runs
  bool rtl;
};

// A piece is a stretch of one font, colour and direction inside a line.
struct Piece {
  // Half-open range: end is one past the last glyph.
  size_t begin, end;  // glyph indices
  int font;
  int color;
  bool rtl;
};

}  // namespace

SdlRasterizer::SdlRasterizer() {
  // The maps can grow to 512 elements each before they have to rehash.
  entries_.reserve(512);
  byKey_.reserve(512);
  byPicture_.reserve(512);
  fileIds_.reserve(512);
}

SdlRasterizer::~SdlRasterizer() {
  // Frees surfaces that are still referenced too, and listeners are not told, so pointers from
  // Surface must not be used after this.
  for (auto& [id, e] : entries_) SDL_FreeSurface(e.surface);
}

void SdlRasterizer::RemoveListener(Listener* l) { std::erase(listeners_, l); }

// The cache keeps ownership. The pointer stays good while a reference to the texture is held; once
// it is a spare, Trim may free it.
SDL_Surface* SdlRasterizer::Surface(TextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.surface;
}

TextureRef SdlRasterizer::Hit(const std::string& key) {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? TextureRef{} : Use(it->second);
}

// The id must come from one of the key maps, since indexing an unknown id would create an entry
// with no surface. Going from no references to one takes the texture out of the spares.
TextureRef SdlRasterizer::Use(TextureId id) {
  Entry& e = entries_[id];
  if (e.refs++ == 0) --spare_;
  ++e.uses;
  e.lastUse = ++clock_;
  return {id, e.surface->w, e.surface->h};
}

// The new entry starts with its caller's reference, so it was never a spare and the spare count
// stays as it is.
TextureRef SdlRasterizer::InsertPicture(uint64_t key, SDL_Surface* surface) {
  TextureId id = next_++;
  Entry& e = entries_[id];
  e.surface = surface;
  e.pictureKey = key;
  e.picture = true;
  e.refs = 1;
  e.uses = 1;
  e.lastUse = ++clock_;
  byPicture_[key] = id;
  return {id, surface->w, surface->h};
}

// Numbers files in order of first request, from 0. Numbers are not reused, which matters because
// picture keys and the sets of failed and sized files all refer to them.
uint32_t SdlRasterizer::FileId(std::string_view file) {
  auto it = fileIds_.find(file);
  if (it != fileIds_.end()) return it->second;
  auto id = static_cast<uint32_t>(fileIds_.size());
  fileIds_.emplace(std::string(file), id);
  return id;
}

TextureRef SdlRasterizer::Insert(std::string key, SDL_Surface* surface) {
  TextureId id = next_++;
  Entry& e = entries_[id];
  e.surface = surface;
  // The key is stored in the entry as well, because Trim starts from the entry and needs it to
  // remove the map's side.
  e.key = key;
  e.refs = 1;
  e.uses = 1;
  e.lastUse = ++clock_;
  byKey_[std::move(key)] = id;
  return {id, surface->w, surface->h};
}

void SdlRasterizer::Release(TextureId id) {
  auto it = entries_.find(id);
  // Unknown ids and extra releases are ignored, so the count cannot go below zero.
  if (it == entries_.end() || it->second.refs <= 0) return;
  if (--it->second.refs == 0) {
    ++spare_;
    // Stamped again here so that a spare's age counts from when it was let go, not from when it
    // was last acquired.
    it->second.lastUse = ++clock_;
    if (spare_ > spareLimit_) Trim();
  }
}

void SdlRasterizer::Trim() {
  // Drop spare textures down to three quarters of the limit: first those asked for only once
  // (a size an animation passed through), then the least recently used.
  std::vector<std::tuple<bool, uint64_t, TextureId>> spare;
  spare.reserve(entries_.size());
  for (const auto& [id, e] : entries_) {
    if (e.refs == 0) spare.emplace_back(e.uses > 1, e.lastUse, id);
  }
  // False sorts before true, so textures acquired once come first, each group ordered from oldest
  // to newest use.
  std::sort(spare.begin(), spare.end());
  // With the limit at 256, the 257th spare starts a trim that keeps 192 and drops 65. The gap
  // leaves room for 64 more spares before the next trim.
  size_t drop = spare.size() - std::min(spare.size(), static_cast<size_t>(spareLimit_ * 3 / 4));
  for (size_t i = 0; i < drop; ++i) {
    TextureId id = std::get<2>(spare[i]);
    auto it = entries_.find(id);
    // Listeners hear while the entry and its surface still exist. They must not add or remove
    // listeners from this call, as the list is being walked.
    for (auto* l : listeners_) l->TextureGone(id);
    if (it->second.picture) {
      byPicture_.erase(it->second.pictureKey);
    } else {
      byKey_.erase(it->second.key);
    }
    SDL_FreeSurface(it->second.surface);
    entries_.erase(it);
    --spare_;
  }
}

TextureRef SdlRasterizer::AcquirePicture(const toolkit::PictureRequest& request) {
  // A hit, which is most calls, builds no string: the key packs the file's number, the size
  // and the grey flag.
  std::string_view fileView = request.file;
  bool svg = fileView.ends_with(".svg");
  // Sizes are cut to 19 bits to fit the key. Other pictures get 0 by 0, so one entry serves them
  // at whatever size is asked for.
  int w = svg ? std::clamp(request.widthPx, 0, 0x7FFFF) : 0, h = svg ? std::clamp(request.heightPx, 0, 0x7FFFF) : 0;
  uint32_t fileId = FileId(fileView);
  // The file number sits from bit 40 up, the width in bits 21 to 39, the height in bits 1 to 19
  // and grey in bit 0. A height of 50 with grey makes the low part 50 * 2 + 1 = 101.
  uint64_t key = (static_cast<uint64_t>(fileId) << 40) | (static_cast<uint64_t>(w) << 21) | (static_cast<uint64_t>(h) << 1) |
                 (request.grey ? 1u : 0u);
  if (auto it = byPicture_.find(key); it != byPicture_.end()) return Use(it->second);
  // A failure is remembered per file, so a bad picture is logged and tried once rather than at
  // each frame or size.
  if (failedPictures_.count(fileId)) return {};
  std::string file(fileView);
  if (svg && firstFrame_) {
    if (SDL_Surface* kept = firstFrame_->Load(file, w, h, request.grey)) return InsertPicture(key, kept);
  }
  SDL_Surface* loaded = nullptr;
  ++picturesRasterised_;
  // SDL_image keeps the parsed image when an SVG has no size, so a file that declares none
  // (or is no SVG at all) is refused before it gets there; a file is looked at once, not at
  // every size it is drawn at.
  if (svg && !sizedSvgs_.count(fileId) && toolkit::PictureFileSize(file).x <= 0) {
    engine::log::Warn("picture {} ({}) cannot be read: no SVG with a width and height or a viewBox; drawn empty", file,
                      request.origin);
    failedPictures_.insert(fileId);
    return {};
  }
  if (svg) {
    sizedSvgs_.insert(fileId);
    // A file that cannot be opened leaves the surface null and ends in the shared failure path
    // below. Sides are at least 1 because SDL_image works out a side of 0 from the other one.
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    // The SVG loader keeps the aspect ratio and rounds up; the toolkit draws into its own rect.
    if (rw) loaded = Images().LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h));
    if (rw) SDL_RWclose(rw);
  } else {
    loaded = Images().Load(file.c_str());
  }
  // One pixel format for everything in the cache; the grey step and BlendOver both depend on it.
  SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!argb) {
    engine::log::Warn("picture {} ({}) cannot be read: {}; drawn empty", file, request.origin, IMG_GetError());
    failedPictures_.insert(fileId);
    return {};
  }
  if (request.grey) {
    for (int y = 0; y < argb->h; ++y) {
      auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        uint32_t v = p[x];
        // The weights add up to 256, so the shift divides them out: white stays 255 and pure red
        // becomes 255 * 77 >> 8 = 76. Alpha is left alone.
        uint32_t l = (((v >> 16) & 0xFF) * 77 + ((v >> 8) & 0xFF) * 150 + (v & 0xFF) * 29) >> 8;
        p[x] = (v & 0xFF000000u) | (l << 16) | (l << 8) | l;
      }
    }
  }
  // Saved after the grey step, so kept pixels can go straight into the cache when they are loaded.
  if (svg && firstFrame_) firstFrame_->Save(file, w, h, request.grey, argb);
  return InsertPicture(key, argb);
}

void SdlRasterizer::KeepFirstFrame(std::filesystem::path dir) {
  firstFrame_ = std::make_unique<FirstFramePictures>(std::move(dir));
}

void SdlRasterizer::LoadLibraries() {
  // The picture and text libraries load once the first frame is up. Loading them before
  // would hold that frame up: the loader takes one library at a time, SDL's own included.
  PreloadMediaLibraries();
}

void SdlRasterizer::EndFirstFrame(bool shown) {
  LoadLibraries();
  if (!firstFrame_) return;
  if (shown) firstFrame_->Prune();
  // From here on AcquirePicture neither reads nor saves kept pictures, and a second call only
  // reaches LoadLibraries.
  firstFrame_.reset();
}

TextureRef SdlRasterizer::AcquireText(const toolkit::TextRequest& request) {
  // The key is built in a buffer that keeps its capacity, so a hit allocates nothing.
  std::string& key = textKey_;
  auto number = [&key](int v) {
    // Sixteen characters hold any 32-bit int, which needs at most eleven with its sign.
    char buf[16];
    key.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  };
  auto colour = [&key](const engine::Color& c) {
    // Each colour is eight hex digits, alpha first. The fixed width lets it follow a number or
    // precede the text without a separator.
    static constexpr char kHex[] = "0123456789abcdef";
    for (uint8_t b : {c.A8(), c.R8(), c.G8(), c.B8()}) {
      key += kHex[b >> 4];
      key += kHex[b & 15];
    }
  };
  key.assign("T");
  key += request.font;
  key += '|';
  number(request.sizePx);
  key += '|';
  number(request.maxWidthPx);
  key += '|';
  number(static_cast<int>(request.align));
  key += '|';
  number(request.lineSpacingPx);
  key += '|';
  number(request.strokePx);
  colour(request.strokeColor);
  for (const auto& r : request.runs) {
    // Marks where a run starts, so the same letters split differently between runs get different
    // keys.
    key += '\x1f';
    colour(r.color);
    key += r.text;
  }
  if (auto hit = Hit(key)) return hit;
  ++textsRendered_;
  SDL_Surface* s = RenderText(request);
  // A text that yields no surface is not stored, so the same request is laid out again next time.
  if (!s) return {};
  // The key is copied here, leaving the buffer and its capacity for the next call.
  return Insert(key, s);
}

SDL_Surface* SdlRasterizer::RenderText(const toolkit::TextRequest& req) {
  // Font configuration is slow to start: it waits for the first text, not for the program.
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  FontLibrary& fonts = *fonts_;
  const TextLibrary& ttf = Texts();
  int size = std::clamp(req.sizePx, 1, 512);
  int primary = req.font.empty() ? -1 : fonts.Resolve(req.font);
  // The insert succeeds once per font name, which limits the warning to one for each missing font.
  if (primary < 0 && !req.font.empty() && missingFonts_.insert(std::string(req.font)).second) {
    engine::log::Warn("text of {}: font '{}' is not installed; using the fallback chain",
                      req.origin.empty() ? std::string_view("a label") : req.origin, req.font);
  }

  // Characters with a font each; neutrals follow their neighbour's font and direction.
  std::vector<Glyph> glyphs;
  // The first character that belongs to a script sets the direction of the whole text, for all its
  // lines; characters common to all scripts do not count.
  bool paragraphRtl = false, strongSeen = false;
  char32_t missing = 0;
  for (size_t r = 0; r < req.runs.size(); ++r) {
    std::string_view text = req.runs[r].text;
    for (size_t i = 0; i < text.size();) {
      char32_t cp = NextCodePoint(text, i);
      if (cp == '\r') continue;
      if (cp == '\n') {
        glyphs.push_back({cp, -1, static_cast<int>(r), false});
        continue;
      }
      Script script = ScriptOf(cp);
      bool digit = cp >= '0' && cp <= '9';
      int font = -1;
      bool rtl = script == Script::Arabic;
      if (script != Script::Common && !strongSeen) {
        strongSeen = true;
        paragraphRtl = rtl;
      }
      // Spaces and punctuation stay with the glyph before them when its font has them, so a phrase
      // is not cut into pieces at each space. After a line feed, or at the start, there is no such
      // font and the chain decides.
      if ((script == Script::Common && !digit) && !glyphs.empty() && glyphs.back().font >= 0 &&
          fonts.Covers(glyphs.back().font, size, cp)) {
        font = glyphs.back().font;
        rtl = glyphs.back().rtl;
      } else {
        for (int f : fonts.Chain(primary, script)) {
          if (fonts.Covers(f, size, cp)) {
            font = f;
            break;
          }
        }
      }
      if (font < 0) {
        missing = cp;
        continue;
      }
      // Digits are marked left to right even within Arabic, so a number becomes a piece of its own
      // and keeps its digit order.
      glyphs.push_back({cp, font, static_cast<int>(r), rtl && !digit});
    }
  }
  if (missing) {
    std::string origin(req.origin);
    if (uncovered_.insert(origin + "|" + std::to_string(static_cast<uint32_t>(missing))).second) {
      engine::log::Warn("text of {}: no installed font covers U+{:04X}; those characters are left out",
                        origin.empty() ? "a label" : origin, static_cast<uint32_t>(missing));
    }
  }

  // Measures the stretch as one string, since kerning and joined letters make it differ from the
  // sum of single characters.
  auto pieceWidth = [&](size_t b, size_t e, int font) {
    std::string s;
    for (size_t i = b; i < e; ++i) AppendUtf8(s, glyphs[i].cp);
    int w = 0, h = 0;
    if (TTF_Font* f = fonts.Open(font, size)) ttf.SizeUTF8(f, s.c_str(), &w, &h);
    return w;
  };
  auto width = [&](size_t b, size_t e) {
    int w = 0;
    size_t i = b;
    while (i < e) {
      size_t j = i + 1;
      while (j < e && glyphs[j].font == glyphs[i].font) ++j;
      if (glyphs[i].font >= 0) w += pieceWidth(i, j, glyphs[i].font);
      i = j;
    }
    return w;
  };

  // Lines: forced at '\n'; when a width is given, greedily at spaces and where Chinese and
  // Japanese lines may wrap (Korean, like Latin, wraps at spaces only).
  std::vector<std::pair<size_t, size_t>> lines;
  size_t lineStart = 0;
  // Tells whether a line may end after glyph i. A break just before a space is refused because the
  // space itself offers one, and so stays at the end of the line.
  auto breakable = [&](size_t i) {
    if (glyphs[i].cp == ' ') return true;
    if (i + 1 >= glyphs.size() || glyphs[i + 1].cp == ' ' || glyphs[i + 1].cp == '\n') return false;
    return CanBreakBetween(glyphs[i].cp, glyphs[i + 1].cp);
  };
  // Runs one step past the last glyph to close a final line that has no line feed.
  for (size_t i = 0; i <= glyphs.size(); ++i) {
    if (i == glyphs.size() || glyphs[i].cp == '\n') {
      size_t end = i;
      if (req.maxWidthPx > 0) {
        size_t s = lineStart;
        while (s < end) {
          size_t lastBreak = s, j = s;
          size_t fit = s;
          while (j < end) {
            if (breakable(j) || j + 1 == end) {
              // The first break point is accepted even when too wide, so a long word gets its own
              // line and the loop moves on. With words 40 wide, spaces 10 and a limit of 100, "aaa
              // bbb ccc" breaks after the second space, at exactly 100, and "ccc" follows.
              if (width(s, j + 1) <= req.maxWidthPx || fit == s) {
                fit = j + 1;
                lastBreak = j + 1;
              } else {
                break;
              }
            }
            ++j;
          }
          if (lastBreak == s) lastBreak = end;
          lines.emplace_back(s, lastBreak);
          s = lastBreak;
          while (s < end && glyphs[s].cp == ' ') ++s;
        }
        // An empty line still gets an empty range, so blank lines take up height.
        if (lineStart == end) lines.emplace_back(end, end);
      } else {
        lines.emplace_back(lineStart, end);
      }
      lineStart = i + 1;
    }
  }

  int stroke = std::max(0, req.strokePx);
  // Owned, so every way out of the layout frees the line parts.
  struct Rendered {
    SurfacePtr fill;
    SurfacePtr outline;
    int x;
    int ascent;
  };
  struct Line {
    std::vector<Rendered> parts;
    int width = 0, ascent = 0, descent = 0, skip = 0;
  };
  std::vector<Line> laid;
  // Gives lines without any drawn glyph their height.
  int fallbackFont = primary >= 0 ? primary : (fonts.Chain(-1, Script::Latin).empty() ? -1 : fonts.Chain(-1, Script::Latin)[0]);
  for (auto [b, e] : lines) {
    Line line;
    std::vector<Piece> pieces;
    for (size_t i = b; i < e;) {
      size_t j = i + 1;
      while (j < e && glyphs[j].font == glyphs[i].font && glyphs[j].color == glyphs[i].color &&
             glyphs[j].rtl == glyphs[i].rtl)
        ++j;
      pieces.push_back({i, j, glyphs[i].font, glyphs[i].color, glyphs[i].rtl});
      i = j;
    }
    // Visual order: runs of one direction stay together; right-to-left runs read backwards,
    // and in a right-to-left paragraph the runs themselves go from right to left.
    std::vector<Piece> visual;
    for (size_t i = 0; i < pieces.size();) {
      size_t j = i + 1;
      while (j < pieces.size() && pieces[j].rtl == pieces[i].rtl) ++j;
      // Pieces are drawn from left to right, so a right-to-left run is listed last piece first. In
      // a right-to-left paragraph, Arabic pieces A1 A2 followed by Latin L become A2 A1 L here and
      // L A2 A1 once the groups are reversed.
      if (pieces[i].rtl) {
        for (size_t k = j; k > i; --k) visual.push_back(pieces[k - 1]);
      } else {
        for (size_t k = i; k < j; ++k) visual.push_back(pieces[k]);
      }
      i = j;
    }
    if (paragraphRtl) {
      // Reverse the groups, keeping each group's inner order.
      std::vector<Piece> groups;
      for (size_t i = visual.size(); i > 0;) {
        size_t j = i - 1;
        while (j > 0 && visual[j - 1].rtl == visual[i - 1].rtl) --j;
        for (size_t k = j; k < i; ++k) groups.push_back(visual[k]);
        i = j;
      }
      visual = std::move(groups);
    }
    int x = 0;
    for (const Piece& p : visual) {
      if (p.font < 0) continue;
      TTF_Font* f = fonts.Open(p.font, size);
      if (!f) continue;
      std::string s;
      for (size_t i = p.begin; i < p.end; ++i) AppendUtf8(s, glyphs[i].cp);
      const auto& c = req.runs[p.color].color;
      SDL_Color col{c.R8(), c.G8(), c.B8(), c.A8()};
      SurfacePtr fill(ttf.RenderUTF8_Blended(f, s.c_str(), col));
      if (!fill) continue;
      SurfacePtr outline;
      if (stroke > 0) {
        if (TTF_Font* of = fonts.Open(p.font, size, stroke)) {
          const auto& sc = req.strokeColor;
          outline.reset(ttf.RenderUTF8_Blended(of, s.c_str(), SDL_Color{sc.R8(), sc.G8(), sc.B8(), sc.A8()}));
        }
      }
      int asc = ttf.FontAscent(f);
      // Read before the surface is moved into the line, which leaves this pointer null.
      int w = fill->w;
      line.parts.push_back({std::move(fill), std::move(outline), x, asc});
      x += w;
      line.ascent = std::max(line.ascent, asc);
      // SDL2_ttf reports the descent as a negative number, so the sign is turned to make it a
      // height.
      line.descent = std::max(line.descent, -ttf.FontDescent(f));
      line.skip = std::max(line.skip, ttf.FontLineSkip(f));
    }
    line.width = x;
    if (line.parts.empty() && fallbackFont >= 0) {
      if (TTF_Font* f = fonts.Open(fallbackFont, size)) {
        line.ascent = ttf.FontAscent(f);
        line.descent = -ttf.FontDescent(f);
        line.skip = ttf.FontLineSkip(f);
      }
    }
    laid.push_back(std::move(line));
  }

  int totalW = 0, totalH = 0;
  for (size_t i = 0; i < laid.size(); ++i) {
    auto& l = laid[i];
    // A font's line skip may be smaller than its glyph height, or come from another font in the
    // line; this keeps neighbouring lines from overlapping.
    l.skip = std::max(l.skip, l.ascent + l.descent);
    totalW = std::max(totalW, l.width);
    // The last line adds its glyph height without skip or spacing. Two lines with ascent 20,
    // descent 5, skip 28 and spacing 4 give 32 + 25 = 57.
    totalH += (i + 1 < laid.size() ? l.skip + req.lineSpacingPx : l.ascent + l.descent);
  }
  if (totalW <= 0 || totalH <= 0) return nullptr;
  // The outline needs a margin of one stroke width on each side.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, totalW + 2 * stroke, totalH + 2 * stroke, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int y = stroke;
  for (size_t i = 0; i < laid.size(); ++i) {
    auto& l = laid[i];
    int x0 = req.align == toolkit::HAlign::Left ? 0 : req.align == toolkit::HAlign::Center ? (totalW - l.width) / 2
                                                                                         : totalW - l.width;
    for (auto& p : l.parts) {
      // Puts all parts on one baseline: a part with ascent 16 in a line with ascent 20 starts 4
      // pixels lower.
      int py = y + l.ascent - p.ascent;
      // The outline surface is larger by the stroke on each side, so it starts that much further
      // up and left. It goes first, so the fill covers its middle.
      if (p.outline) BlendOver(out, p.outline.get(), x0 + p.x, py - stroke);
      BlendOver(out, p.fill.get(), x0 + p.x + stroke, py);
    }
    y += l.skip + req.lineSpacingPx;
  }
  return out;
}

}  // namespace sdl
