// The language choice: the stored "lge", else the system language, else English.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

struct LanguageInfo {
  std::string_view name;         // the system-language name, e.g. "ChineseSimplified"
  std::string_view displayName;  // shown in the language list
  std::string_view fileCode;     // the locale file under cfg/locales/
};

inline constexpr std::array<LanguageInfo, 13> kLanguages = {{
    {"English", "English", "en"},
    {"ChineseSimplified", "简体中文", "zh-CHS"},
    {"ChineseTraditional", "繁體中文", "zh-TW"},
    {"Russian", "русский", "ru"},
    {"French", "Le français", "fr"},
    {"Spanish", "Espanol", "es"},
    {"Japanese", "日本語", "ja"},
    {"Arabic", "عربي", "ar"},
    {"Korean", "한국어", "ko"},
    {"Portuguese", "Português", "pt"},
    {"German", "Deutsche", "de"},
    {"Indonesian", "bahasa Indonesia", "id"},
    {"Vietnamese", "Tiếng Việt", "vi"},
}};

class LgeMgr {
 public:
  static LgeMgr& inst();

  // The current language name.
  static const std::string& Current() { return inst().GetLanguage(); }
  // Makes `key` current, stores it as "lge" and sends MsgID::ChangeLge.
  static void SetLanguage(std::string_view key);
  // The display name and the index of the current language.
  static std::string_view CurKey();
  static int CurLgeIndex();

  // The index of a language name, or -1.
  static int IndexOf(std::string_view name);

  // Fills `language` on the first call and answers it, so lookups copy nothing.
  const std::string& GetLanguage();

  // Display names by index, and language name -> index.
  static const std::array<std::string_view, 13>& Keys();
  static const std::unordered_map<std::string_view, int>& Fonts();

  std::string language;
};
