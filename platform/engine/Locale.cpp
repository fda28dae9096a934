/*
 * Normalises a locale to lower case, splits off its language code and looks that up in a table;
 * Chinese is settled first, because its script depends on more than the code.
 */
#include "platform/engine/Locale.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view LanguageFromLocale(std::string_view language, std::string_view country) {
  std::string lang = Lower(language);
  std::string rest;
  // "zh-Hant-TW" leaves "zh" in `lang` and "hant-tw" in `rest`.
  if (auto cut = lang.find_first_of("-_"); cut != std::string::npos) {
    rest = lang.substr(cut + 1);
    lang.resize(cut);
  }
  std::string region = Lower(country);
  if (lang == "zh") {
    // The script tag or a region is enough, and the region may come from `country` or from `rest`.
    bool traditional = rest.find("hant") != std::string::npos || region == "tw" || region == "hk" || region == "mo" ||
                       rest == "tw" || rest == "hk" || rest == "mo" || rest.ends_with("_tw") || rest.ends_with("-tw") ||
                       rest.ends_with("-hk") || rest.ends_with("_hk");
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  // The names are literals, so the returned view outlives the local strings.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kNames{{
      {"en", "English"},
      {"ru", "Russian"},
      {"fr", "French"},
      {"es", "Spanish"},
      {"ja", "Japanese"},
      {"ar", "Arabic"},
      {"ko", "Korean"},
      {"pt", "Portuguese"},
      {"de", "German"},
      {"id", "Indonesian"},
      {"in", "Indonesian"},  // the old code some systems still report
      {"vi", "Vietnamese"},
  }};
  for (const auto& [code, name] : kNames) {
    if (lang == code) return name;
  }
  return "Unknown";
}

}  // namespace engine
