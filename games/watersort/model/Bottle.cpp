/*
 * Fills pooled bottles from a layout piece, settled playfield colours or another bottle, and reads
 * their top run through the shared pour rule.
 */
#include "games/watersort/model/Bottle.h"

#include <algorithm>

#include "framework/pools/PoolsMgr.h"

namespace WaterSort {

Bottle* Bottle::Get(const WaterData* data) {
  Bottle* b = PoolsMgr::Get<Bottle>();
  b->SetValue(data);
  return b;
}

void Bottle::SetValue(const WaterData* data) {
  // Needed because SetWater writes just the slots the piece reaches, and Reset leaves a recycled
  // bottle's old colours in place.
  Waters.fill(0);
  if (data) SetWater(*data, -1);
}

void Bottle::SetWater(const WaterData& data, int32_t baseNum) {
  const size_t n = std::min(data.Data.size(), Waters.size());
  for (size_t i = 0; i < n; ++i) {
    // With baseNum -1, a value of 5 gives 4 + 1 = 5, while -3 gives -4, then 13, then colour 14.
    const int64_t v = data.Data[i];
    // Floor modulo, so even a value the decoder would reject still lands on a colour.
    Waters[i] = v == 0 ? 0 : static_cast<int32_t>(((v + baseNum) % kColorCount + kColorCount) % kColorCount) + 1;
  }
}

void Bottle::SetData(const SlotColors& realColors) { Waters = realColors; }

int32_t Bottle::GetTopColor(int32_t& layer, int32_t& num) const {
  const TopRun top = GetTopRun(Waters);
  layer = top.layer;
  num = top.num;
  return top.color;
}

Bottle* Bottle::Copy() const {
  Bottle* b = PoolsMgr::Get<Bottle>();
  b->Waters = Waters;
  return b;
}

}  // namespace WaterSort
