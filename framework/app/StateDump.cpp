/*
 * Gathers the running app's state into one JSON document on demand. Build fills the fixed keys
 * from the player, the game controllers, the preference store and the message bus, then runs the
 * providers that other code has registered by section name. A source that is absent leaves a zero,
 * null or empty value, so the fixed keys are present in each dump.
 */
#include "framework/app/StateDump.h"

#include <map>

#include "framework/app/GameCoreBase.h"
#include "framework/app/MainScript.h"
#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Player.h"

namespace {
// Created on first use, so Register works even from another file's static initialiser.
std::map<std::string, StateDump::Provider>& Sections() {
  static std::map<std::string, StateDump::Provider> sections;
  return sections;
}
}  // namespace

void StateDump::Register(const std::string& section, Provider provider) { Sections()[section] = std::move(provider); }

void StateDump::Unregister(const std::string& section) { Sections().erase(section); }

nlohmann::json StateDump::Build() {
  nlohmann::json doc;
  auto* player = engine::Player::Current();
  // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s becomes 1235.
  doc["frameTimeMs"] = player ? static_cast<int64_t>(player->FrameTime() * 1000.0 + 0.5) : 0;

  // The game controllers are among the main managers, which MgrCtrl keeps in creation order.
  nlohmann::json games = nlohmann::json::array();
  if (MainScript::iinst && MainScript::iinst->Root && MainScript::iinst->Root->MgrCtrl_) {
    for (const IMgr* m : MainScript::iinst->Root->MgrCtrl_->Data) {
      // The cast gives null both for an empty slot and for a manager that is no game.
      if (const auto* g = dynamic_cast<const GameCoreBase*>(m)) {
        games.push_back({{"tag", g->Tag()}, {"status", static_cast<int>(g->Status())}});
      }
    }
  }
  doc["games"] = std::move(games);

  nlohmann::json store = nlohmann::json::object();
  if (auto* prefs = PlayerPrefsMgr::Current()) {
    for (const auto& [key, entry] : prefs->CacheInt()) store[key] = entry.value;
    for (const auto& [key, entry] : prefs->CacheString()) store[key] = entry.value;
  }
  doc["store"] = std::move(store);

  // Raw send: before the shop exists there is no answer, and that is not worth a log line.
  IMsgRst* coins = Msg::Send(MsgID::GetCoin);
  doc["coins"] = coins ? nlohmann::json(coins->I()) : nlohmann::json(nullptr);

  // Runs last, so a section named like a fixed key replaces that key's value.
  for (const auto& [name, provider] : Sections()) doc[name] = provider ? provider() : nlohmann::json(nullptr);
  return doc;
}
