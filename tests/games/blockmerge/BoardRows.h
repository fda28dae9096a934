// Block Merge boards written in tests as rows, top (row 0) to bottom, 0 for an empty cell.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "games/blockmerge/model/Launch2048Ctrl.h"

namespace BoardRows {

using Rows = std::vector<std::vector<int64_t>>;

// Empties the board and puts the rows' blocks on it; rows left out stay empty.
inline void Lay(LaunchDrop2048::Launch2048Ctrl& ctrl, const Rows& rows) {
  using LaunchDrop2048::LaunchBox;
  ctrl.Reset();
  for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y) {
    for (int32_t x = 0; x < LaunchDrop2048::Launch2048Ctrl::MaxX; ++x) {
      int64_t v = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      ctrl.Put(x, y, v ? std::optional<LaunchBox>(LaunchBox(BigData(v))) : std::nullopt);
    }
  }
}

// The whole board as rows.
inline Rows Read(const LaunchDrop2048::Launch2048Ctrl& ctrl) {
  using LaunchDrop2048::Launch2048Ctrl;
  Rows rows(Launch2048Ctrl::MaxY, std::vector<int64_t>(Launch2048Ctrl::MaxX, 0));
  for (int32_t y = 0; y < Launch2048Ctrl::MaxY; ++y) {
    for (int32_t x = 0; x < Launch2048Ctrl::MaxX; ++x) {
      if (const auto* b = ctrl.At(x, y)) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = b->Score.ToNum();
    }
  }
  return rows;
}

}  // namespace BoardRows
