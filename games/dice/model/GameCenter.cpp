/*
 * Works out merges on the shared desk map, one group per round. FindMerge collects a group in
 * MatchDatas, then Merge picks the receiving cell, removes the other dice, scores and upgrades or
 * blasts; the caller repeats the two until FindMerge returns false. RefreshGrid separately surveys
 * the desk for the piece generator. All state is static, so Merge relies on MatchDatas still
 * matching the desk.
 */
#include "games/dice/model/GameCenter.h"

#include <algorithm>

#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/DiceTools.h"
#include "games/dice/model/FactoryMgr.h"
#include "games/dice/model/GlobalData.h"
#include "games/dice/model/StaticTool.h"

namespace Dice {

bool GameCenter::CheckMatch(int32_t id, int32_t x, int32_t y) {
  int32_t same = 0;
  for (int32_t n : Neighbours(Key(x, y))) {
    if (n < 0) continue;
    const Die* d = DiceDataMgr::Datas.Find(n);
    if (d && d->ID == id && !d->Match) ++same;
  }
  // Two equal neighbours plus the die itself make the minimum group of three, in a line or an L.
  // An end die of a line fails here, but the middle one passes and FindPath then collects the
  // ends.
  return same >= 2;
}

void GameCenter::FindPath(int32_t key) {
  const Die* from = DiceDataMgr::Datas.Find(key);
  if (!from) return;
  const int32_t id = from->ID;
  // A neighbour that a deeper step has taken already is not taken twice.
  for (int32_t n : Neighbours(key)) {
    if (n < 0) continue;
    Die* d = DiceDataMgr::Datas.Find(n);
    if (!d || d->ID != id || d->Match) continue;
    // Marking before the recursion is what ends it: no cell can be entered twice.
    d->Match = true;
    MatchDatas.push_back(n);
    FindPath(n);
  }
}

bool GameCenter::FindMerge(bool once) {
  if (!once) Index = 0;
  Datas.clear();
  DiceDataMgr::Datas.ForEach([](const Die& d) { Datas.push_back(d.Key); });
  // The stable sort keeps map order among equal values, so the choice of the starting die is
  // repeatable.
  std::stable_sort(Datas.begin(), Datas.end(), [](int32_t a, int32_t b) {
    return DiceDataMgr::Datas.Find(a)->ID < DiceDataMgr::Datas.Find(b)->ID;
  });
  for (int32_t key : Datas) {
    Die* d = DiceDataMgr::Datas.Find(key);
    if (d->Match || !IsFace(d->ID) || !CheckMatch(d->ID, d->X, d->Y)) continue;
    ++Index;
    MatchDatas.clear();
    MatchDatas.push_back(key);
    // The starting die is marked first, or FindPath would come back and append it again.
    d->Match = true;
    FindPath(key);
    return true;
  }
  return false;
}

int32_t GameCenter::ChooseTarget() {
  if (MatchDatas.empty()) return -1;
  const int32_t value = DiceDataMgr::Datas.Find(MatchDatas.front())->ID;
  // One visited set for the cells of this choice, so a group of the next value is counted
  // for the first cell that reaches it.
  targetProbe_.Reset();
  int32_t target = -1;
  // Starting at 1 demands at least two dice of the next value, which with the upgraded die make
  // three. The largest count wins, and the strict comparison keeps the earlier cell on a tie.
  int32_t best = 1;
  std::vector<int32_t>& found = scratch_;
  for (int32_t key : MatchDatas) {
    found.clear();
    targetProbe_.CheckAll(value + 1, key, found);
    int32_t count = static_cast<int32_t>(found.size());
    if (count > best) {
      best = count;
      target = key;
    }
  }
  if (target >= 0) return target;
  // The most recently placed or upgraded die; the earlier one wins a tie.
  double latest = -1e300;
  for (int32_t key : MatchDatas) {
    const Die* d = DiceDataMgr::Datas.Find(key);
    if (d->DropTime > latest) {
      latest = d->DropTime;
      target = key;
    }
  }
  return target;
}

// Call it once per successful FindMerge: MatchDatas is not cleared, though its dice have left the
// desk. Three 4s score 3 x 8 = 24 and leave one 5.
MergeResult GameCenter::Merge() {
  MergeResult r;
  if (MatchDatas.empty()) return r;
  Target = ChooseTarget();
  Die* target = DiceDataMgr::Datas.Find(Target);
  r.value = target->ID;
  // Copied now, because the upgrade below overwrites the die's value and mark.
  r.target = *target;
  r.count = static_cast<int32_t>(MatchDatas.size());
  r.merged.reserve(MatchDatas.size());
  for (int32_t key : MatchDatas) {
    if (key == Target) continue;
    r.merged.push_back(*DiceDataMgr::Datas.Find(key));
    DiceDataMgr::Datas.Erase(key);
  }
  // GetScore counts MatchDatas, which still lists the whole group after the erasures.
  r.score = GetScore(r.value);
  // The bar counts first: the score's refresh is what shows it.
  GlobalData::CollectAdd(r.count);
  GlobalData::ScoreAdd(r.score);
  target = DiceDataMgr::Datas.Find(Target);
  if (r.value < kGem) {
    r.newValue = r.value + 1;
    DiceDataMgr::SetValue(*target, r.newValue, static_cast<int32_t>(SUPER_DICE::NONE));
  } else {
    r.gem = true;
    DiceDataMgr::Datas.Erase(Target);
    // BoomMax skips its centre, so the target is erased separately above. Blasted dice add nothing
    // to the score.
    r.blasted = DiceTools::BoomMax(Target);
  }
  return r;
}

const char* GameCenter::ChainSound() {
  switch (Index) {
    case 0:
    case 1: return "骰子-骰子合成";
    case 2: return "骰子-连续2次合成";
    case 3: return "骰子-连续3次合成";
    default: return "骰子-≥ 4次合成";
  }
}

void GameCenter::RefreshGrid() {
  EmptyGrid = 0;
  DoubleEmptyGrid = 0;
  MaxID = 1;
  HasSet.fill(false);
  auto used = [](int32_t k) { return InDesk(k) && HasSet[Slot(k)]; };
  for (int32_t key : AllKeys()) {
    if (const Die* d = DiceDataMgr::Datas.Find(key)) {
      if (d->ID > MaxID && d->ID <= kGem) MaxID = d->ID;
      continue;
    }
    ++EmptyGrid;
    auto next = Neighbours(key);
    bool roomForPair = std::any_of(next.begin(), next.end(), [](int32_t n) { return n >= 0 && DiceDataMgr::InDeskA(n); });
    // A counted cell claims itself and its neighbours, and a cell touching a claimed one is passed
    // over. Once cell 0 claims 0, 1 and 100, cell 2 is not counted because its neighbour 1 is
    // taken.
    if (!roomForPair || used(key) || std::any_of(next.begin(), next.end(), used)) continue;
    // Off-desk neighbours belong to no other cell's five, so only cells are remembered.
    HasSet[Slot(key)] = true;
    for (int32_t n : next) {
      if (n >= 0) HasSet[Slot(n)] = true;
    }
    ++DoubleEmptyGrid;
  }
}

void GameCenter::ResetCounters() {
  FactoryMgr::Index = 0;
  FactoryMgr::SingleCount = 1;
  EmptyGrid = kCells;
  // Zero does not hold back the first piece, as Current_ surveys the desk before generating.
  DoubleEmptyGrid = 0;
  MaxID = 1;
  MinID = 999;
}

// The dice on the desk are not removed here.
void GameCenter::ResetData() {
  ResetCounters();
  GlobalData::ResetGame();
}

void GameCenter::ForgetAll() {
  DiceDataMgr::Clear();
  DiceCheck::Reset();
  GlobalData::ResetAll();
  ResetCounters();
  Index = 0;
  Target = -1;
  MatchDatas.clear();
  Datas.clear();
  FactoryMgr::GuideMax7 = -1;
  StaticTool::IsGuideB = false;
}

}  // namespace Dice
