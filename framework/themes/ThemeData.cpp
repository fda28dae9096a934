#include "framework/themes/ThemeData.h"

#include "framework/bus/Msg.h"
#include "framework/effects/Serialization.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Log.h"

namespace WaterSort {

StatusMap ReadStatusMap(std::string_view stored, const StatusMap& defaults, std::string_view key) {
  if (stored.empty()) return defaults;
  StatusMap map = Serialization<int32_t, int32_t>::FromJson(stored);
  if (map.empty()) {
    engine::log::Warn("{}: the stored theme map is no keys/values record; the default themes apply", key);
    return defaults;
  }
  return map;
}

int32_t SelectedOf(const StatusMap& map) {
  int32_t selected = 0;
  for (const auto& [index, status] : map) {
    if (status == kStatusInUse) selected = index;
  }
  return selected;
}

int32_t SelectIn(StatusMap& map, int32_t& selected, int32_t index) {
  int32_t old = selected;
  // A map read from the store may lack the old entry; only an existing one is set back to owned.
  if (auto it = map.find(old); it != map.end()) it->second = kStatusOwned;
  map[index] = kStatusInUse;
  selected = index;
  return old;
}

namespace {

// The stored map under `key` and the style in use from it; a style that does not exist
// falls back to 0 (`noun` names the style in the log, `fallback` style 0).
void LoadStatus(StatusMap& map, int32_t& selected, int32_t count, const std::string& key, const StatusMap& defaults,
                const char* noun, const char* fallback) {
  map = ReadStatusMap(PlayerPrefsMgr::GetString(key), defaults, key);
  selected = SelectedOf(map);
  if (selected < 0 || selected >= count) {
    engine::log::Warn("{}: {} {} does not exist; {} 0 is used", key, noun, selected, fallback);
    selected = 0;
  }
}

// Puts style `i` in use in the map; false (logged) when there is no such style.
bool SelectStatus(StatusMap& map, int32_t& selected, int32_t count, int32_t i, const char* noun, const char* event) {
  if (i < 0 || i >= count) {
    engine::log::Warn("no {} {}", noun, i);
    return false;
  }
  Msg::UmengLog(event, std::to_string(selected) + "=>" + std::to_string(i));
  SelectIn(map, selected, i);
  return true;
}

// Stores the map and tells the game and the tasks.
void StoreStatus(const StatusMap& map, const std::string& key, MsgID refresh) {
  PlayerPrefsMgr::SetString(key, Serialization<int32_t, int32_t>::ToJson(map));
  Msg::Send(refresh);
  Msg::Send(MsgID::CompleteTask, TaskType::UnLock, 1, true);
}

}  // namespace

void BottleThemeData::InitSelectBottle() {
  LoadStatus(BottleStatus, SelectBottleType, kTypeCount, BottleStatusKey, kDefaults, "bottle style", "style");
}

void BottleThemeData::Reset(int32_t curLv) {
  lastLv_ = curLv;
  RealSize = Size[static_cast<size_t>(SelectBottleType)];
  if (curLv == 1) {
    OffSet = {180, (RealSize.y - 35) * 0.5f};
  } else {
    OffSet = {50, (RealSize.y - 55) * 0.5f};
  }
}

void BottleThemeData::SetBottleStatus(int32_t i) {
  if (!SelectStatus(BottleStatus, SelectBottleType, kTypeCount, i, "bottle style", "Theme")) return;
  Reset();
  StoreStatus(BottleStatus, BottleStatusKey, MsgID::RefashBottleTheme);
}

void BgThemeData::InitSelectBg() {
  LoadStatus(BgStatus, SelectBgType, kTypeCount, BgStatusKey, kDefaults, "background", "background");
}

void BgThemeData::SetBgStatus(int32_t i) {
  if (SelectStatus(BgStatus, SelectBgType, kTypeCount, i, "background", "BgTheme")) {
    StoreStatus(BgStatus, BgStatusKey, MsgID::RefashBgTheme);
  }
}

}  // namespace WaterSort
