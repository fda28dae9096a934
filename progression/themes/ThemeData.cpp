/*
 * Keeps the status of each bottle style and background in two maps from theme index to status,
 * together with the selected index of each. The Init methods read a map from the store and derive
 * the selected index from it. The Set methods change map and index together, write the map back,
 * and only then announce the change on the bus, so listeners find the new state in place.
 */
#include "progression/themes/ThemeData.h"

#include "framework/bus/Msg.h"
#include "framework/effects/Serialization.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Log.h"

namespace WaterSort {

StatusMap ReadStatusMap(std::string_view stored, const StatusMap& defaults, std::string_view key) {
  if (stored.empty()) return defaults;
  StatusMap map = Serialization<int32_t, int32_t>::FromJson(stored);
  // An empty result would leave no theme to choose, since the theme lists ignore an index that has
  // no entry.
  if (map.empty()) {
    engine::log::Warn("{}: the stored theme map is no keys/values record; the default themes apply", key);
    return defaults;
  }
  return map;
}

int32_t SelectedOf(const StatusMap& map) {
  int32_t selected = 0;
  for (const auto& [index, status] : map) {
    // If several entries are in use, the one visited last wins; if none is, the result is 0.
    if (status == kStatusInUse) selected = index;
  }
  return selected;
}

int32_t SelectIn(StatusMap& map, int32_t& selected, int32_t index) {
  int32_t old = selected;
  // A map read from the store may lack the old entry; only an existing one is set back to owned.
  if (auto it = map.find(old); it != map.end()) it->second = kStatusOwned;
  // Written after the old entry, so choosing the current style again works: with old and index
  // both 2, entry 2 becomes owned and then in use.
  map[index] = kStatusInUse;
  selected = index;
  return old;
}

void BottleThemeData::InitSelectBottle() {
  BottleStatus = ReadStatusMap(PlayerPrefsMgr::GetString(BottleStatusKey), kDefaults, BottleStatusKey);
  SelectBottleType = SelectedOf(BottleStatus);
  // Reset uses this number as an index into Size, so a stored value outside the range must not get
  // through.
  if (SelectBottleType < 0 || SelectBottleType >= kTypeCount) {
    engine::log::Warn("{}: bottle style {} does not exist; style 0 is used", BottleStatusKey, SelectBottleType);
    SelectBottleType = 0;
  }
}

void BottleThemeData::Reset(int32_t curLv) {
  lastLv_ = curLv;
  RealSize = Size[static_cast<size_t>(SelectBottleType)];
  if (curLv == 1) {
    // For a bottle 135 high the y offset is 50 here and 40 on other levels.
    OffSet = {180, (RealSize.y - 35) * 0.5f};
  } else {
    OffSet = {50, (RealSize.y - 55) * 0.5f};
  }
}

void BottleThemeData::SetBottleStatus(int32_t i) {
  if (i < 0 || i >= kTypeCount) {
    engine::log::Warn("no bottle style {}", i);
    return;
  }
  int32_t old = SelectBottleType;
  Msg::UmengLog("Theme", std::to_string(old) + "=>" + std::to_string(i));
  SelectIn(BottleStatus, SelectBottleType, i);
  // RealSize and OffSet have to fit the new style before RefashBottleTheme goes out.
  Reset();
  PlayerPrefsMgr::SetString(BottleStatusKey, Serialization<int32_t, int32_t>::ToJson(BottleStatus));
  Msg::Send(MsgID::RefashBottleTheme);
  Msg::Send(MsgID::CompleteTask, TaskType::UnLock, 1, true);
}

void BgThemeData::InitSelectBg() {
  BgStatus = ReadStatusMap(PlayerPrefsMgr::GetString(BgStatusKey), kDefaults, BgStatusKey);
  SelectBgType = SelectedOf(BgStatus);
  if (SelectBgType < 0 || SelectBgType >= kTypeCount) {
    engine::log::Warn("{}: background {} does not exist; background 0 is used", BgStatusKey, SelectBgType);
    SelectBgType = 0;
  }
}

void BgThemeData::SetBgStatus(int32_t i) {
  if (i < 0 || i >= kTypeCount) {
    engine::log::Warn("no background {}", i);
    return;
  }
  int32_t old = SelectBgType;
  Msg::UmengLog("BgTheme", std::to_string(old) + "=>" + std::to_string(i));
  SelectIn(BgStatus, SelectBgType, i);
  PlayerPrefsMgr::SetString(BgStatusKey, Serialization<int32_t, int32_t>::ToJson(BgStatus));
  Msg::Send(MsgID::RefashBgTheme);
  Msg::Send(MsgID::CompleteTask, TaskType::UnLock, 1, true);
}

}  // namespace WaterSort
