/*
 * Adds lookups to three table managers: a colour and a label by score index, and a clip by name.
 */
#include "framework/tables/TableManagers.h"

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

engine::Color BoxColorManager::GetColor(const BigData& score) {
  const auto& records = GetDatas();
  if (records.empty()) return engine::Color::Clear();
  int n = static_cast<int>(records.size());
  // The remainder is used as a key, not a position: with 10 records, index 23 looks up key 3, and
  // a missing key gives the clear colour.
  BoxColor* record = TableManager::GetSingleData(score.GetIndex() % n);
  if (!record) return engine::Color::Clear();
  if (auto c = engine::ParseHtmlColor(record->Value)) return *c;
  engine::log::Warn("BoxColor table: ID {} has the colour text \"{}\", which is not a colour", record->ID, record->Value);
  return engine::Color::Clear();
}

std::string BoxNumManager::GetValue(const BigData& score) {
  BoxNum* record = TableManager::GetSingleData(score.GetIndex());
  return record ? record->Data : std::string();
}

const engine::AudioClip* SoundManager::GetSingleData(std::string_view str) {
  for (Sound* s : GetDatas()) {
    // The first match decides, even if its clip fails to load.
    if (s->Name != str) continue;
    auto* player = engine::Player::Current();
    return player ? player->Res().LoadClip(s->URL) : nullptr;
  }
  return nullptr;
}
