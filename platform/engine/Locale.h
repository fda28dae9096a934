// Maps a system locale (language and country codes) to one of the 13 language names.
#pragma once

#include <string_view>

namespace engine {

// "en" -> "English", "zh" + "TW"/"HK"/"MO" -> "ChineseTraditional", "zh-Hant" likewise,
// other "zh" -> "ChineseSimplified", ... anything else -> "Unknown". Case does not matter;
// `language` may carry a region or script after '-' or '_' ("pt_BR", "zh-Hant-TW").
std::string_view LanguageFromLocale(std::string_view language, std::string_view country);

}  // namespace engine
