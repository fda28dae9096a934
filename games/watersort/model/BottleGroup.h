// The logical water-sort board: the bottles in on-screen order (row by row, left to right),
// the row length and the level's bottle count that limits the extra bottle. Pooled.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/pools/IPool.h"
#include "framework/tables/TableRecords.h"
#include "games/watersort/model/Bottle.h"
#include "games/watersort/model/PourRule.h"

namespace WaterSort {

class BottleGroup final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::BottleGroup;

  std::vector<Bottle*> Bottles;
  int32_t Column = 1;
  int32_t CfgCount = 0;

  static BottleGroup* Get();

  int32_t Count() const { return static_cast<int32_t>(Bottles.size()); }
  // Rows on screen: ceil(count / Column).
  int32_t Row() const;
  // Bottles per row on screen: as many rows as Column asks for, filled evenly, so six bottles of a
  // five-bottle Column stand as 3 + 3 rather than 5 + 1. Never more than Column.
  int32_t RowLength() const;

  // Level start: the board of the current level's record (GameParams::GetCurLvCfg; `curLv` is
  // not used for the lookup). False when the record is missing or not a playable layout; the
  // board is then empty, so the game flow should move the player on.
  bool SetData(int32_t curLv);
  // The board of one record: `Count` bottles, bottle k filled from layout piece k.
  bool SetData(Levels* record);
  // After a pour: bottle i takes playfield bottle i's settled colours; playfield bottles beyond
  // the board are appended with theirs.
  void SetData(std::span<const SlotColors> defines);

  // A pooled board with the same row length, level count and a copy of every bottle.
  BottleGroup* Copy() const;

  // The extra bottle has been added.
  bool Added() const { return Count() >= CfgCount + 1; }
  // Appends the extra bottle unless it is there already.
  bool OnAdd();
  // Every bottle is a single colour or empty.
  bool IsWin() const;
  // No useful move is left: no bottle's whole top run fits onto a matching top, and no
  // bottle with liquid faces an empty one.
  bool NeedTipAdd() const;

  // Pours bottle `from` into bottle `to` by the pour rule; the layers moved, 0 when illegal
  // (then nothing changes). For logic-only play; the playfield pours on its own bottles.
  int32_t Pour(int32_t from, int32_t to);
  PourJudge JudgePour(int32_t from, int32_t to) const;

  // The slots of every bottle, in board order.
  std::vector<SlotColors> GetSlots() const;

  // Returns every bottle to the pool and empties the list.
  void ClearBottles();

  PoolType GetPoolType() const override { return kPoolType; }
  void Reset() override { ClearBottles(); }

 private:
  bool ValidIndex(int32_t i) const { return i >= 0 && i < Count(); }
};

}  // namespace WaterSort
