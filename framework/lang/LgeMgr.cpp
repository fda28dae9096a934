/*
 * Chooses, remembers and changes the current language. GetLanguage settles the name on first use
 * and keeps it in memory, while SetLanguage replaces it, stores it and announces the change.
 * Indexes come from the order of kLanguages, which Keys and Fonts both follow, so reordering that
 * table changes the index of a language.
 */
#include "framework/lang/LgeMgr.h"

#include <memory>

#include "framework/bus/Msg.h"
#include "framework/core/Singletons.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace {
std::unique_ptr<LgeMgr>& Slot() {
  static std::unique_ptr<LgeMgr> slot;
  return slot;
}
}  // namespace

LgeMgr& LgeMgr::inst() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<LgeMgr>();
    // The callback empties the slot, after which the next inst() builds a new manager that reads
    // the stored language again.
    Singletons::OnCreated([] { Slot().reset(); });
  }
  return *slot;
}

const std::array<std::string_view, 13>& LgeMgr::Keys() {
  static const std::array<std::string_view, 13> keys = [] {
    std::array<std::string_view, 13> k{};
    for (size_t i = 0; i < kLanguages.size(); ++i) k[i] = kLanguages[i].displayName;
    return k;
  }();
  return keys;
}

// The string_view keys stay valid because they point at the string literals in kLanguages.
const std::unordered_map<std::string_view, int>& LgeMgr::Fonts() {
  static const std::unordered_map<std::string_view, int> fonts = [] {
    std::unordered_map<std::string_view, int> m;
    for (size_t i = 0; i < kLanguages.size(); ++i) m.emplace(kLanguages[i].name, static_cast<int>(i));
    return m;
  }();
  return fonts;
}

int LgeMgr::IndexOf(std::string_view name) {
  auto it = Fonts().find(name);
  return it == Fonts().end() ? -1 : it->second;
}

const std::string& LgeMgr::GetLanguage() {
  if (!language.empty()) return language;
  std::string stored = PlayerPrefsMgr::GetString("lge");
  if (!stored.empty() && IndexOf(stored) < 0) {
    // A damaged store must not leave every label empty.
    engine::log::Warn("stored language \"{}\" is not one of the 13; using the system language", stored);
    stored.clear();
  }
  if (!stored.empty()) {
    language = stored;
  } else {
    auto* player = engine::Player::Current();
    std::string system = player ? player->SystemLanguage() : std::string();
    // Without a player the name is empty, IndexOf gives -1 and English is taken. This fallback is
    // not written to "lge".
    language = IndexOf(system) >= 0 ? system : "English";
  }
  return language;
}

void LgeMgr::SetLanguage(std::string_view key) {
  if (IndexOf(key) < 0) {
    engine::log::Warn("unknown language \"{}\" ignored", key);
    return;
  }
  inst().language.assign(key);
  PlayerPrefsMgr::SetString("lge", key);
  // Sent last, so a receiver that asks for the current language or reads "lge" gets the new one.
  Msg::Send(MsgID::ChangeLge);
}

std::string_view LgeMgr::CurKey() { return Keys()[static_cast<size_t>(CurLgeIndex())]; }

int LgeMgr::CurLgeIndex() {
  int i = IndexOf(Current());
  // An unknown name maps to index 0, English, which keeps the array access in CurKey within range.
  return i < 0 ? 0 : i;
}
