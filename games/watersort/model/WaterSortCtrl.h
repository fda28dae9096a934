// The board controller of the water-sort game: the current logical board and its undo history
// (one snapshot per pour, newest last, unbounded within a level).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "games/watersort/model/BottleGroup.h"

namespace WaterSort {

class WaterSortCtrl {
 public:
  WaterSortCtrl();
  // The boards belong to the pools, which outlive every controller of a run.
  ~WaterSortCtrl() = default;
  WaterSortCtrl(const WaterSortCtrl&) = delete;
  WaterSortCtrl& operator=(const WaterSortCtrl&) = delete;

  BottleGroup* Group = nullptr;
  std::vector<BottleGroup*> StepGroup;

  // Level start from the current level's record; false when that record is missing or damaged
  // (the board is then empty and the level cannot be played).
  bool SetData(int32_t curLv);
  // At each pour start: snapshot the board, then take the playfield's settled colours.
  void SetData(std::span<const SlotColors> defines);
  // A pour on the logical board alone: judged by the pour rule; a legal one pushes a snapshot
  // first. The layers moved, 0 when illegal.
  int32_t Pour(int32_t from, int32_t to);

  // Steps back one pour; false when there is nothing to undo. A bottle added after the restored
  // snapshot stays on the board, empty.
  bool Back();
  bool IsWin() const { return Group->IsWin(); }
  bool OnAdd() { return Group->OnAdd(); }
  bool AddBottleed() const { return Group->Added(); }
  bool NeedTipAdd() const { return Group->NeedTipAdd(); }
  // Empties the undo history; the board stays.
  void Reset();
};

}  // namespace WaterSort
