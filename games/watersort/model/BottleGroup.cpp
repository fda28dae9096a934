/*
 * Builds the logical board from a level record, takes over the playfield's colours after pours and
 * tells whether the board is won or stuck. The bottles are borrowed from the pool, so loading a
 * record or copying into a board starts with ClearBottles, which hands the old ones back. Pours
 * get their indices checked here and are then left to the shared pour rule, which changes the
 * slots in place.
 */
#include "games/watersort/model/BottleGroup.h"

#include <algorithm>
#include <cmath>

#include "framework/pools/PoolsMgr.h"
#include "games/watersort/model/GameParams.h"

namespace WaterSort {

BottleGroup* BottleGroup::Get() { return PoolsMgr::Get<BottleGroup>(); }

int32_t BottleGroup::Row() const {
  const int32_t column = std::max(Column, 1);
  return static_cast<int32_t>(std::ceil(static_cast<double>(Count()) / column));
}

int32_t BottleGroup::RowLength() const {
  const int32_t rows = Row();
  if (rows <= 0) return std::max(Column, 1);
  // Integer division rounded up: 7 bottles with Column 5 need 2 rows, and (7 + 1) / 2 = 4 makes
  // them 4 + 3.
  return (Count() + rows - 1) / rows;
}

bool BottleGroup::SetData(int32_t curLv) {
  (void)curLv;
  return SetData(GameParams::GetCurLvCfg());
}

bool BottleGroup::SetData(Levels* record) {
  ClearBottles();
  if (!record || !record->IsValidWater()) {
    // A damaged level shows nothing rather than a board that may not be solvable.
    Column = 1;
    CfgCount = 0;
    return false;
  }
  Column = record->Column;
  CfgCount = record->Count;
  Bottles.reserve(static_cast<size_t>(record->Count) + 1);
  // All bottles start blank, so those without a layout piece stay empty.
  for (int32_t i = 0; i < record->Count; ++i) Bottles.push_back(Bottle::Get());
  const auto& pieces = record->GetWater();
  for (size_t k = 0; k < pieces.size(); ++k) Bottles[k]->SetWater(pieces[k], -1);
  return true;
}

void BottleGroup::SetData(std::span<const SlotColors> defines) {
  for (size_t i = 0; i < defines.size(); ++i) {
    // A shown bottle the board lacks joins it with what it shows, never as an empty stand-in.
    if (static_cast<int32_t>(i) >= Count()) Bottles.push_back(Bottle::Get());
    Bottles[i]->SetData(defines[i]);
  }
}

BottleGroup* BottleGroup::Copy() const {
  BottleGroup* g = Get();
  g->ClearBottles();
  g->Column = Column;
  g->CfgCount = CfgCount;
  g->Bottles.reserve(Bottles.size() + 1);
  for (const Bottle* b : Bottles) g->Bottles.push_back(b->Copy());
  return g;
}

bool BottleGroup::OnAdd() {
  if (Added()) return false;
  Bottles.push_back(Bottle::Get());
  return true;
}

bool BottleGroup::IsWin() const {
  // A board without bottles counts as won, which is also the state a failed SetData leaves behind.
  return std::all_of(Bottles.begin(), Bottles.end(), [](const Bottle* b) { return b->IsOver(); });
}

bool BottleGroup::NeedTipAdd() const {
  for (const Bottle* s : Bottles) {
    int32_t layerS = 0, b = 0;
    const int32_t a = s->GetTopColor(layerS, b);
    if (a == 0) continue;
    for (const Bottle* t : Bottles) {
      if (t == s) continue;
      int32_t d = 0, numT = 0;
      const int32_t c = t->GetTopColor(d, numT);
      if (c == a && d != 0) {
        // d is the index of the target's top slot and so its room; b is the source's run. A run of
        // 2 facing a top at slot 1 finds room for 1, so that pour does not count.
        if (d >= b) return false;
      } else if (c == 0) {
        return false;
      }
    }
  }
  return true;
}

PourJudge BottleGroup::JudgePour(int32_t from, int32_t to) const {
  if (from == to || !ValidIndex(from) || !ValidIndex(to)) return {};
  return WaterSort::JudgePour(Bottles[from]->Waters, Bottles[to]->Waters);
}

int32_t BottleGroup::Pour(int32_t from, int32_t to) {
  // Without the from == to test, a bottle holding 0, 0, 3, 3 would report 2 layers moved into
  // itself with nothing changed.
  if (from == to || !ValidIndex(from) || !ValidIndex(to)) return 0;
  return ApplyPour(Bottles[from]->Waters, Bottles[to]->Waters);
}

std::vector<SlotColors> BottleGroup::GetSlots() const {
  std::vector<SlotColors> slots;
  slots.reserve(Bottles.size());
  for (const Bottle* b : Bottles) slots.push_back(b->Waters);
  return slots;
}

void BottleGroup::ClearBottles() {
  for (Bottle* b : Bottles) PoolsMgr::Reset(b);
  Bottles.clear();
}

}  // namespace WaterSort
