/*
 * Looks up translations in a table loaded on demand for the current language. HasKey and GetValue
 * both call EnsureLoaded first, which compares the loaded language with LgeMgr's and reads another
 * locale when they differ. A language change therefore needs no call here; the next lookup picks
 * it up.
 */
#include "framework/lang/MutilLge.h"

#include <vector>

#include "framework/lang/LgeMgr.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace {
struct State {
  std::string KEY;
  std::unordered_map<std::string, std::string> Kv;
};
State& S() {
  static State state;
  return state;
}

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

const std::string& MutilLge::KEY() { return S().KEY; }

const std::unordered_map<std::string_view, std::string_view>& MutilLge::Key2Simple() {
  static const std::unordered_map<std::string_view, std::string_view> map = [] {
    std::unordered_map<std::string_view, std::string_view> m;
    for (const auto& l : kLanguages) m.emplace(l.name, l.fileCode);
    return m;
  }();
  return map;
}

std::unordered_map<std::string, std::string> MutilLge::ParseLocale(std::string_view text) {
  std::unordered_map<std::string, std::string> kv;
  size_t start = 0;
  // Running i up to text.size() ends the last line even without a newline. A "\r\n" pair yields an
  // extra empty line, which is skipped because it has no "=".
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i != text.size() && text[i] != '\n' && text[i] != '\r') continue;
    std::string_view line = text.substr(start, i - start);
    start = i + 1;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = Trim(line.substr(0, eq));
    std::string_view rest = line.substr(eq + 1);
    // For "a = b=c" the key is "a" and the value is " b", with its leading space kept.
    std::string_view value = rest.substr(0, rest.find('='));  // nothing after a second "=" belongs to the value
    // emplace does not overwrite, so the first of several lines with the same key wins.
    kv.emplace(std::string(key), std::string(value));
  }
  return kv;
}

namespace {
// Declared ahead because the lookups use it, while its body uses ParseLocale and Key2Simple.
void EnsureLoaded();
}

bool MutilLge::HasKey(std::string_view key) {
  EnsureLoaded();
  return S().Kv.count(std::string(key)) != 0;
}

std::optional<std::string> MutilLge::GetValue(std::string_view key) {
  EnsureLoaded();
  State& s = S();
  if (auto it = s.Kv.find(std::string(key)); it != s.Kv.end()) return it->second;
  engine::log::Warn("没查到：{}", key);
  return std::nullopt;
}

namespace {
void EnsureLoaded() {
  State& s = S();
  const std::string& current = LgeMgr::Current();
  if (s.KEY != current) {
    // Set before loading, so a missing file leaves an empty table and is not tried again on each
    // lookup, only after a language change or Clear.
    s.KEY = current;
    s.Kv.clear();
    auto code = MutilLge::Key2Simple().find(current);
    auto* player = engine::Player::Current();
    if (code != MutilLge::Key2Simple().end() && player) {
      if (auto text = player->Res().LoadText("cfg/locales/" + std::string(code->second))) {
        s.Kv = MutilLge::ParseLocale(*text);
      } else {
        engine::log::Warn("locale file cfg/locales/{} is missing", code->second);
      }
    }
  }
}
}  // namespace

void MutilLge::Clear() {
  // An empty KEY differs from any language name, which forces the next lookup to load again.
  S().KEY.clear();
  S().Kv.clear();
}
