/*
 * Keeps the desk in fixed arrays, where a flag per slot decides whether the die stored there
 * counts. Placing goes through Place, which stamps the die with the clock; Insert adds the score
 * on top. A separate list of allowed cells limits drops while a tutorial runs.
 */
#include "games/dice/model/DiceDataMgr.h"

#include <algorithm>

#include "games/dice/model/GlobalData.h"
#include "games/dice/model/StaticTool.h"
#include "platform/engine/Player.h"

namespace Dice {

Die* DeskMap::Find(int32_t key) {
  if (!InDesk(key)) return nullptr;
  const size_t s = Slot(key);
  return used_[s] ? &dice_[s] : nullptr;
}

const Die* DeskMap::Find(int32_t key) const { return const_cast<DeskMap*>(this)->Find(key); }

bool DeskMap::Insert(int32_t key, const Die& die) {
  if (!InDesk(key) || Contains(key)) return false;
  const size_t s = Slot(key);
  dice_[s] = die;
  used_[s] = true;
  ++count_;
  return true;
}

bool DeskMap::Erase(int32_t key) {
  if (!Contains(key)) return false;
  // Only the flag is lowered; the old die stays in its slot, unseen, until the next Insert
  // overwrites it.
  used_[Slot(key)] = false;
  --count_;
  return true;
}

void DeskMap::Clear() {
  used_.fill(false);
  count_ = 0;
}

std::vector<int32_t> DeskMap::Keys() const {
  std::vector<int32_t> keys;
  keys.reserve(static_cast<size_t>(count_));
  // Reads the die's own Key, so a die must be inserted under the same key it carries.
  ForEach([&keys](const Die& d) { keys.push_back(d.Key); });
  return keys;
}

double DiceDataMgr::Now() {
  if (Clock) return Clock();
  auto* player = engine::Player::Current();
  return player ? player->FrameTime() : 0.0;
}

Die& DiceDataMgr::Place(int32_t key, int32_t value, int32_t mark) {
  // Insert refuses an occupied cell, so the old die has to go first. The key must be a desk cell,
  // or Find below returns null.
  Datas.Erase(key);
  Die d;
  d.Key = key;
  d.X = KeyX(key);
  d.Y = KeyY(key);
  Datas.Insert(key, d);
  Die& placed = *Datas.Find(key);
  SetValue(placed, value, mark);
  return placed;
}

Die& DiceDataMgr::Insert(int32_t key, int32_t index, int32_t param) {
  Die& d = Place(key, index, param);
  if (IsFace(index)) GlobalData::ScoreAdd(index);
  return d;
}

void DiceDataMgr::SetValue(Die& die, int32_t value, int32_t mark) {
  die.ID = value;
  die.SUPER_TYPE = mark;
  die.Match = false;
  die.DropTime = Now();
}

int32_t DiceDataMgr::GetMaxKey(int32_t id, int32_t key) {
  int32_t found = -1;
  Datas.ForEach([&](const Die& d) {
    // ForEach cannot stop early; the `found < 0` test keeps the first match.
    if (found < 0 && d.ID == id && d.Key != key) found = d.Key;
  });
  return found;
}

void DiceDataMgr::SetCanDrop(int32_t a, int32_t b) {
  Empty_.clear();
  Empty_.push_back(a);
  if (b >= 0) Empty_.push_back(b);
}

bool DiceDataMgr::CanDrop(int32_t a, int32_t b) {
  if (!StaticTool::IsGuideA() && !StaticTool::IsGuideB) return true;
  auto allowed = [](int32_t k) { return std::find(Empty_.begin(), Empty_.end(), k) != Empty_.end(); };
  if (b < 0) return allowed(a);
  return allowed(a) && allowed(b);
}

void DiceDataMgr::Clear() {
  Datas.Clear();
  Empty_.clear();
}

}  // namespace Dice
