// Text through SDL2_ttf: every language of the collection renders, Arabic is joined and
// right to left, fonts fall back, and characters no font covers are logged, not boxed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlRasterizer.h"
#include "tests/support/LogCapture.h"

namespace {

using toolkit::TextRequest;
using toolkit::TextRun;

// The mean x of the pixels of one colour in a texture, or -1 when there are none.
double MeanX(const SDL_Surface* s, uint32_t rgb) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) > 200 && (row[x] & 0xFFFFFF) == rgb) {
        sum += x;
        ++n;
      }
    }
  }
  return n ? sum / n : -1;
}

struct Text {
  sdl::SdlRasterizer raster;
  toolkit::TextureRef Render(std::vector<TextRun> runs, int size = 32, int maxWidth = 0, std::string_view font = "") {
    TextRequest req;
    req.runs = runs;
    req.sizePx = size;
    req.maxWidthPx = maxWidth;
    req.font = font;
    req.origin = "Test/label";
    return raster.AcquireText(req);
  }
};

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

TEST(Text, EveryLanguageRenders) {
  const std::pair<const char*, const char*> samples[] = {
      {"English", "Water Sort Puzzle"},     {"ChineseSimplified", "水排序拼图"},
      {"ChineseTraditional", "水排序拼圖"}, {"Russian", "Сортировка воды"},
      {"French", "Tri de l'eau, déjà"},     {"Spanish", "Ordenar agua, niño"},
      {"Japanese", "ウォーターソート"},     {"Arabic", "فرز الماء"},
      {"Korean", "물 정렬 퍼즐"},           {"Portuguese", "Classificar água"},
      {"German", "Wasser sortieren, Größe"}, {"Indonesian", "Urutkan Air"},
      {"Vietnamese", "Sắp xếp nước, Tiếng Việt"},
  };
  Text t;
  LogCapture log;
  for (const auto& [lang, text] : samples) {
    auto ref = t.Render({{text, engine::Color::White()}}, 32, 0, "DOSIS-SEMIBOLD");
    ASSERT_TRUE(ref) << lang;
    EXPECT_GT(ref.width, 60) << lang;
    EXPECT_GT(ref.height, 20) << lang;
    t.raster.Release(ref.id);
  }
  // The default font is installed (fonts-dosis) and found by its name; scripts it lacks fall
  // back, so no language lacks a glyph.
  EXPECT_EQ(log.CountContaining("is not installed"), 0);
  EXPECT_EQ(log.CountContaining("no installed font covers"), 0);
}

TEST(Text, ArabicRunsRightToLeft) {
  Text t;
  // The first word of an Arabic sentence is its rightmost; digits inside keep their own order
  // and sit left of the word before them.
  auto a = t.Render({{"اسكب", kRed}, {" الماء حتى", engine::Color::White()}});
  ASSERT_TRUE(a);
  SDL_Surface* s = t.raster.Surface(a.id);
  EXPECT_GT(MeanX(s, 0xFF0000), s->w * 0.6);

  auto b = t.Render({{"المستوى ", kRed}, {"12", kGreen}});
  s = t.raster.Surface(b.id);
  double word = MeanX(s, 0xFF0000), digits = MeanX(s, 0x00FF00);
  ASSERT_GE(digits, 0);
  EXPECT_LT(digits, word);
  // One run lays out exactly as the two coloured runs do.
  auto single = t.Render({{"المستوى 12", kRed}});
  SDL_Surface* one = t.raster.Surface(single.id);
  ASSERT_EQ(one->w, s->w);
  int differ = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      auto a1 = static_cast<const uint32_t*>(one->pixels)[y * one->pitch / 4 + x] >> 24;
      auto a2 = static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24;
      differ += a1 != a2;
    }
  }
  EXPECT_EQ(differ, 0);

  // Latin text stays left to right.
  auto c = t.Render({{"Level ", kRed}, {"12", kGreen}});
  s = t.raster.Surface(c.id);
  EXPECT_LT(MeanX(s, 0xFF0000), MeanX(s, 0x00FF00));
}

TEST(Text, ArabicLettersJoin) {
  // Joined letters are narrower than the same letters shaped apart (with spaces removed from the count).
  Text t;
  auto joined = t.Render({{"ســلام", engine::Color::White()}});
  auto apart = t.Render({{"س ل ا م", engine::Color::White()}});
  auto space = t.Render({{"   ", engine::Color::White()}});
  ASSERT_TRUE(joined && apart);
  EXPECT_LT(joined.width, apart.width - (space ? space.width : 0));
}

TEST(Text, WrapsAtWidthAndCachesByContent) {
  Text t;
  auto one = t.Render({{"Pour the water until every bottle holds one colour.", engine::Color::White()}}, 32);
  auto wrapped = t.Render({{"Pour the water until every bottle holds one colour.", engine::Color::White()}}, 32, 300);
  ASSERT_TRUE(one && wrapped);
  EXPECT_LE(wrapped.width, 300);
  EXPECT_GT(wrapped.height, one.height * 2);
  auto cjk = t.Render({{"倒水，直到每个瓶子只有一种颜色。倒水，直到每个瓶子只有一种颜色。", engine::Color::White()}}, 32, 200);
  EXPECT_LE(cjk.width, 200) << "CJK text breaks between characters";
  int before = t.raster.CachedCount();
  auto again = t.Render({{"Pour the water until every bottle holds one colour.", engine::Color::White()}}, 32);
  EXPECT_EQ(again.id, one.id);
  EXPECT_EQ(t.raster.CachedCount(), before);
}

TEST(Text, UncoveredCharactersAreLoggedAndLeftOut) {
  Text t;
  LogCapture log;
  // Tifinagh and a private-use character: no installed font has them.
  auto ref = t.Render({{"ok \u2D30\u2D31 \uE000", engine::Color::White()}});
  ASSERT_TRUE(ref) << "the covered part still renders";
  EXPECT_TRUE(log.Contains("Test/label"));
  EXPECT_TRUE(log.Contains("no installed font covers"));
  auto none = t.Render({{"\uE000\uE001", engine::Color::White()}});
  EXPECT_FALSE(none) << "nothing drawable: no texture";
  auto broken = t.Render({{"bad \xC3\x28 utf8 \xFF", engine::Color::White()}});
  EXPECT_TRUE(broken) << "broken UTF-8 does not stop the rest";
}

TEST(Text, ScriptsPickTheirFonts) {
  sdl::FontLibrary fonts;
  EXPECT_EQ(sdl::ScriptOf(U'ب'), sdl::Script::Arabic);
  EXPECT_EQ(sdl::ScriptOf(U'水'), sdl::Script::Cjk);
  EXPECT_EQ(sdl::ScriptOf(U'한'), sdl::Script::Cjk);
  EXPECT_EQ(sdl::ScriptOf(U'ệ'), sdl::Script::Latin);
  int arabic = fonts.Resolve("Noto Sans Arabic");
  ASSERT_GE(arabic, 0);
  EXPECT_EQ(fonts.Chain(-1, sdl::Script::Arabic).front(), arabic);
  EXPECT_EQ(fonts.Resolve("No Such Font Family"), -1);
}

}  // namespace
