/*
 * Takes dice off the shared map DiceDataMgr::Datas and hands back copies of them. The blasts and
 * DeleteGrid work out cell keys and pass them to one helper that skips empty cells, while
 * TakePiece and DeleteAll act on the map directly. Nothing here changes the score.
 */
#include "games/dice/model/DiceTools.h"

#include "framework/core/Random.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/DiceHistory.h"
#include "games/dice/model/FactoryMgr.h"

namespace Dice {

void DiceTools::Take(int32_t key, std::vector<Die>& out) {
  if (!InDesk(key)) return;
  if (const Die* d = DiceDataMgr::Datas.Find(key)) {
    // The copy comes before Erase because d points into the map.
    out.push_back(*d);
    DiceDataMgr::Datas.Erase(key);
  }
}

std::vector<Die> DiceTools::BoomXY(int32_t key) {
  std::vector<Die> out;
  Take(key, out);
  for (int32_t n : Neighbours(key)) {
    if (n >= 0) Take(n, out);
  }
  return out;
}

bool DiceTools::TakePiece(int32_t key, int32_t value) {
  const Die* d = DiceDataMgr::Datas.Find(key);
  // The value is compared too, so a different die now on that cell stays.
  if (!d || d->ID != value) return false;
  DiceDataMgr::Datas.Erase(key);
  return true;
}

std::vector<Die> DiceTools::BoomX(int32_t key) {
  std::vector<Die> out;
  // Only X varies: key 203 has Y 3, so this visits 3, 103, 203, 303 and 403.
  for (int32_t x = 0; x < kSize; ++x) Take(Key(x, KeyY(key)), out);
  return out;
}

std::vector<Die> DiceTools::BoomY(int32_t key) {
  std::vector<Die> out;
  for (int32_t y = 0; y < kSize; ++y) Take(Key(KeyX(key), y), out);
  return out;
}

std::vector<Die> DiceTools::BoomMax(int32_t key) {
  std::vector<Die> out;
  const int32_t x = KeyX(key), y = KeyY(key);
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      int32_t nx = x + dx, ny = y + dy;
      if (nx < 0 || nx >= kSize || ny < 0 || ny >= kSize) continue;
      Take(Key(nx, ny), out);
    }
  }
  return out;
}

std::vector<Die> DiceTools::DeleteAll() {
  std::vector<Die> out;
  DiceDataMgr::Datas.ForEach([&out](const Die& d) { out.push_back(d); });
  DiceDataMgr::Datas.Clear();
  DiceHistory::Clear();
  FactoryMgr::SingleCount = 1;
  return out;
}

std::vector<Die> DiceTools::DeleteGrid() {
  const auto keys = AllKeys();
  std::vector<int32_t> cells(keys.begin(), keys.end());
  std::vector<Die> out;
  // Cells are drawn, not dice: an empty cell uses up one of the nine draws, so fewer than nine
  // dice may leave.
  for (int i = 0; i < 9 && !cells.empty(); ++i) {
    auto pick = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(cells.size())));
    Take(cells[pick], out);
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return out;
}

}  // namespace Dice
