// A logical bottle of the water-sort board: four colour slots, slot 0 at the mouth, 0 = empty.
// Bottles are pooled; a board owns none of them, it borrows them from the pool and returns them.
#pragma once

#include <cstdint>

#include "framework/pools/IPool.h"
#include "framework/tables/TableRecords.h"
#include "games/watersort/model/PourRule.h"

namespace WaterSort {

class Bottle final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::Bottle;
  // Layout values wrap onto this many colours (a value of 18 is colour 1 again).
  static constexpr int32_t kColorCount = 17;

  SlotColors Waters{};

  // A pooled bottle filled by SetValue(data).
  static Bottle* Get(const WaterData* data = nullptr);
  // No data: four empty slots. Otherwise the piece's values (SetWater with -1); slots the piece
  // does not reach are empty, also in a recycled bottle.
  void SetValue(const WaterData* data);
  // Slot i of the piece: 0 stays empty, any other value v becomes colour ((v + baseNum) mod 17) + 1.
  // Values beyond the fourth are ignored.
  void SetWater(const WaterData& data, int32_t baseNum);
  // The settled colours of a playfield bottle, top first.
  void SetData(const SlotColors& realColors);

  // The colour of the first non-empty slot from the mouth (0 for an empty bottle); `layer` is its
  // index and `num` the run of that colour below it.
  int32_t GetTopColor(int32_t& layer, int32_t& num) const;
  // All four slots equal: a finished colour, or an empty bottle.
  bool IsOver() const { return WaterSort::IsOver(Waters); }
  // A pooled bottle with the same four slots.
  Bottle* Copy() const;

  static constexpr int32_t Count() { return kMaxLayer; }
  int32_t& operator[](int32_t i) { return Waters[static_cast<size_t>(i)]; }
  int32_t operator[](int32_t i) const { return Waters[static_cast<size_t>(i)]; }

  PoolType GetPoolType() const override { return kPoolType; }
  // A recycled bottle keeps its array; every user overwrites all four slots.
  void Reset() override {}
};

}  // namespace WaterSort
