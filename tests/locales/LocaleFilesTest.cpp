// The committed locale files: one per language, each translating exactly the keys listed in
// tools/locales/keys.tsv, line for line, with the key's placeholders and balanced colour markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/lang/LgeMgr.h"
#include "framework/lang/MutilLge.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

struct KeyRow {
  std::string key, feature, gloss;
};

struct LocaleFile {
  std::string code;
  bool exists = false;
  std::string text;
  std::vector<std::string> lines;  // the text cut at "\n", without the empty piece after the last one
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) cells.push_back(line.substr(start, tab - start));
  cells.push_back(line.substr(start));
  return cells;
}

const std::vector<KeyRow>& Keys() {
  static const std::vector<KeyRow> rows = [] {
    std::vector<KeyRow> out;
    auto lines = SplitLines(ReadAll(fs::path(WS_SOURCE_DIR) / "tools" / "locales" / "keys.tsv"));
    for (size_t i = 1; i < lines.size(); ++i) {  // line 0 is the header
      auto cells = SplitTabs(lines[i]);
      cells.resize(3);
      out.push_back({cells[0], cells[1], cells[2]});
    }
    return out;
  }();
  return rows;
}

// The 13 files, in the framework's language order.
const std::vector<LocaleFile>& Files() {
  static const std::vector<LocaleFile> files = [] {
    std::vector<LocaleFile> out;
    for (const auto& lang : kLanguages) {
      LocaleFile f;
      f.code = std::string(lang.fileCode);
      fs::path path = fs::path(WS_SOURCE_DIR) / "resources" / "cfg" / "locales" / (f.code + ".txt");
      f.exists = fs::is_regular_file(path);
      if (f.exists) f.text = ReadAll(path);
      f.lines = SplitLines(f.text);
      out.push_back(std::move(f));
    }
    return out;
  }();
  return files;
}

// Key and value of a line, split at its first "=".
std::pair<std::string, std::string> Split(const std::string& line) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return {line, ""};
  return {line.substr(0, eq), line.substr(eq + 1)};
}

// The placeholders {0}, {1} … of a text, in the order they appear.
std::vector<std::string> Placeholders(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '{') continue;
    size_t j = i + 1;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    if (j > i + 1 && j < s.size() && s[j] == '}') out.emplace_back(s.substr(i, j - i + 1));
  }
  return out;
}

// Every "[color=…]" is closed by "[/color]" before the next one opens; nothing is left open.
bool ColourMarkupBalanced(std::string_view s) {
  static constexpr std::string_view kOpen = "[color=", kClose = "[/color]";
  bool open = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.substr(i, kOpen.size()) == kOpen) {
      if (open || s.find(']', i) == std::string_view::npos) return false;
      open = true;
    } else if (s.substr(i, kClose.size()) == kClose) {
      if (!open) return false;
      open = false;
    }
  }
  return !open;
}

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool HasSurroundingBlanks(const std::string& s) { return !s.empty() && (Blank(s.front()) || Blank(s.back())); }
bool HasHan(const std::string& s) {
  // The lead byte of the CJK Unified Ideographs block (U+4E00 … U+9FFF) is 0xE4 … 0xE9.
  for (unsigned char c : s)
    if (c >= 0xE4 && c <= 0xE9) return true;
  return false;
}

constexpr std::string_view kCapitalMark = "[大]";

TEST(LocaleFiles, KeyListHasOneWellFormedRowPerKey) {
  ASSERT_FALSE(Keys().empty());
  std::set<std::string> seen;
  for (const auto& row : Keys()) {
    SCOPED_TRACE(row.key);
    EXPECT_FALSE(row.key.empty());
    EXPECT_FALSE(row.feature.empty());
    EXPECT_FALSE(row.gloss.empty());
    EXPECT_TRUE(seen.insert(row.key).second) << "listed twice";
  }
}

TEST(LocaleFiles, EveryLanguageHasAPlainUtf8File) {
  ASSERT_EQ(Files().size(), 13u);
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.code);
    ASSERT_TRUE(f.exists);
    EXPECT_FALSE(f.text.starts_with("\xEF\xBB\xBF")) << "a byte-order mark would become part of the first key";
    EXPECT_EQ(f.text.find('\r'), std::string::npos) << "line ends are LF only";
    EXPECT_TRUE(f.text.ends_with('\n'));
    EXPECT_TRUE(ValidUtf8(f.text));
    EXPECT_FALSE(MutilLge::ParseLocale(f.text).empty());
  }
}

TEST(LocaleFiles, EachFileTranslatesExactlyTheListedKeysInListOrder) {
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.code);
    ASSERT_EQ(f.lines.size(), Keys().size());
    for (size_t i = 0; i < f.lines.size(); ++i) EXPECT_EQ(Split(f.lines[i]).first, Keys()[i].key) << "line " << i + 1;
    EXPECT_EQ(MutilLge::ParseLocale(f.text).size(), Keys().size());
  }
}

TEST(LocaleFiles, EveryLineHasOneSeparatorAndNoBlanksAroundKeyOrValue) {
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.code);
    for (const auto& line : f.lines) {
      SCOPED_TRACE(line);
      EXPECT_EQ(std::count(line.begin(), line.end(), '='), 1) << "the parser drops everything after a second '='";
      auto [key, value] = Split(line);
      EXPECT_FALSE(HasSurroundingBlanks(key));
      EXPECT_FALSE(HasSurroundingBlanks(value)) << "the value is kept as written, blanks included";
    }
  }
}

TEST(LocaleFiles, NoTranslationIsEmpty) {
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.code);
    for (const auto& line : f.lines) EXPECT_FALSE(Split(line).second.empty()) << Split(line).first;
  }
}

// Order matters as well as number: in the water-sort guide texts {0} opens a coloured run and
// {1} closes it, and in the other multi-placeholder keys the pieces are emoji around a text.
TEST(LocaleFiles, TranslationsUseTheKeysPlaceholdersInTheKeysOrder) {
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.code);
    for (const auto& line : f.lines) {
      auto [key, value] = Split(line);
      EXPECT_EQ(Placeholders(value), Placeholders(key)) << key << " = " << value;
    }
  }
}

TEST(LocaleFiles, ColourMarkupIsBalanced) {
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.code);
    for (const auto& line : f.lines) {
      auto [key, value] = Split(line);
      EXPECT_TRUE(ColourMarkupBalanced(key)) << key;
      EXPECT_TRUE(ColourMarkupBalanced(value)) << key << " = " << value;
    }
  }
}

// "[大]" in a key marks the capitalised variant of a text; it is never shown to the player.
TEST(LocaleFiles, TheCapitalMarkOfAKeyIsNeverShown) {
  for (const auto& f : Files()) {
    SCOPED_TRACE(f.code);
    for (const auto& line : f.lines) {
      auto [key, value] = Split(line);
      EXPECT_EQ(value.find(kCapitalMark), std::string::npos) << key;
    }
  }
}

TEST(LocaleFiles, SimplifiedChineseShowsTheChineseSourceText) {
  // Keys the design fixed whose words do not fit this game: the level-complete wheel pays
  // coins, not the gems its key names.
  const std::map<std::string, std::string> corrected = {{"获得钻石奖励", "获得金币奖励"}};
  const auto& zh = Files()[1];
  ASSERT_EQ(zh.code, "zh-CHS");
  for (const auto& line : zh.lines) {
    auto [key, value] = Split(line);
    if (!HasHan(key)) continue;
    if (auto it = corrected.find(key); it != corrected.end()) {
      EXPECT_EQ(value, it->second);
      continue;
    }
    std::string expected = key;
    for (size_t at; (at = expected.find(kCapitalMark)) != std::string::npos;) expected.erase(at, kCapitalMark.size());
    EXPECT_EQ(value, expected);
  }
}

// The game's own lookup (resource path "cfg/locales/" + code, no extension) finds every file.
TEST(LocaleFiles, TheGameLooksUpEveryKeyInEveryLanguage) {
  MutilLge::Clear();
  TestWorld world;
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    SCOPED_TRACE(Files()[i].code);
    LgeMgr::SetLanguage(kLanguages[i].name);
    std::map<std::string, std::string> expected;
    for (const auto& line : Files()[i].lines) expected.insert(Split(line));
    for (const auto& row : Keys()) EXPECT_EQ(MutilLge::GetValue(row.key), expected[row.key]) << row.key;
  }
  MutilLge::Clear();
}

}  // namespace
