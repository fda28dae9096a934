// The theme state of the water game: which bottle style and background are owned, in use,
// free for a video or priced, the picture size of each bottle style, and the background's name.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Vector2.h"

namespace WaterSort {

// Style index -> status: 0 owned, 1 in use, 999 free for a video, anything else a price in coins.
using StatusMap = std::map<int32_t, int32_t>;

inline constexpr int32_t kStatusOwned = 0;
inline constexpr int32_t kStatusInUse = 1;
inline constexpr int32_t kStatusFree = 999;

// Reads a stored map; an empty text gives `defaults`, and so does a text that is not a
// two-list record (logged), so a damaged store never leaves the game without a style.
StatusMap ReadStatusMap(std::string_view stored, const StatusMap& defaults, std::string_view key);
// The style in use: the last entry with status 1 in key order, 0 when none has it.
int32_t SelectedOf(const StatusMap& map);
// Gives `index` status 1 and the style that had it status 0; answers the old style.
int32_t SelectIn(StatusMap& map, int32_t& selected, int32_t index);

class BottleThemeData {
 public:
  static constexpr int32_t kTypeCount = 6;
  static inline const std::string BottleStatusKey = "BottleStatus.Key";
  static inline const StatusMap kDefaults = {{0, 1}, {1, 999}, {2, 300}, {3, 400}, {4, 650}, {5, 250}};
  // The picture size of each style, as the bottle pictures are drawn.
  static constexpr std::array<engine::Vector2, kTypeCount> Size = {
      {{86, 316}, {98, 316}, {108, 321}, {96, 328}, {98, 328}, {100, 299}}};

  static inline StatusMap BottleStatus = kDefaults;
  static inline int32_t SelectBottleType = 0;
  static inline engine::Vector2 RealSize = Size[0];
  static inline engine::Vector2 OffSet{50, (316 - 55) * 0.5f};

  static void InitSelectBottle();
  // Picture size and spacing of the selected style for level `curLv` (level 1 is spaced wider).
  static void Reset(int32_t curLv);
  // The same for the level of the last call.
  static void Reset() { Reset(lastLv_); }
  // The cell pitch: picture size plus spacing.
  static engine::Vector2 BottleSize() { return RealSize + OffSet; }
  static void SetBottleStatus(int32_t i);

 private:
  static inline int32_t lastLv_ = 1;
};

class BgThemeData {
 public:
  static constexpr int32_t kTypeCount = 6;
  static inline const std::string BgStatusKey = "BgStatus.Key";
  static inline const StatusMap kDefaults = {{0, 1}, {1, 999}, {2, 200}, {3, 500}, {4, 300}, {5, 650}};

  static inline StatusMap BgStatus = kDefaults;
  static inline int32_t SelectBgType = 0;

  static void InitSelectBg();
  static void SetBgStatus(int32_t i);
  // "s_bj_1" ... "s_bj_6".
  static std::string BgThemeStr() { return "s_bj_" + std::to_string(SelectBgType + 1); }
};

}  // namespace WaterSort
