/*
 * Static helpers without set-up; apart from the two lists behind `RandomNum`, they keep no state
 * between calls.
 */
#include "framework/effects/CommonUtils.h"

#include "framework/core/Random.h"
#include "framework/effects/ParticleEffect.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"

void CommonUtils::SetParent(toolkit::Object* com1, toolkit::Component* com2) {
  if (!com1 || !com2) return;
  toolkit::Component* from = com1->Parent();
  if (from == com2) return;
  // Such a move would make a loop in the tree, with the object owning its own ancestor.
  if (com1->IsAncestorOf(com2)) {
    engine::log::Warn("cannot move {} into its own child", com1->Name());
    return;
  }
  // Read before the removal, while the old parent can still convert the position. `owned` then
  // carries the object to `com2`, so `com1` stays valid for the final placement.
  engine::Vector2 global = from ? from->LocalToGlobal(com1->XY()) : com1->XY();
  std::unique_ptr<toolkit::Object> owned = from ? from->RemoveChild(com1) : nullptr;
  if (!owned) {
    engine::log::Warn("cannot move {}: it has no parent that owns it", com1->Name());
    return;
  }
  com2->AddChild(std::move(owned));
  com1->SetXY(com2->GlobalToLocal(global));
}

void CommonUtils::SetLayer(toolkit::Object* go, int32_t k) {
  if (!go) return;
  if (auto* fx = dynamic_cast<ParticleEffect*>(go)) fx->SetRenderLayer(k);
  if (auto* com = dynamic_cast<toolkit::Component*>(go)) {
    for (const auto& c : com->Children()) SetLayer(c.get(), k);
  }
}

// Bitwise(52, 2, 3) shifts 52 down to 13 and masks with 7, giving 5. The unsigned shift fills with
// zeros for negative values, and widths from 32 up get a full mask because shifting by 32 is
// undefined.
int32_t CommonUtils::Bitwise(int32_t value, int32_t offset, int32_t num) {
  if (offset < 0 || offset > 31 || num <= 0) return 0;
  uint32_t mask = num >= 32 ? 0xffffffffu : (1u << num) - 1u;
  return static_cast<int32_t>((static_cast<uint32_t>(value) >> offset) & mask);
}

// Draws without replacement: from 0, 1, 2 a pick of index 1 yields 1 and leaves 0, 2. A `num` of 0
// or less gives an empty list.
const std::vector<int32_t>& CommonUtils::RandomNum(int32_t num) {
  nums.clear();
  SortNums.clear();
  for (int32_t i = 0; i < num; ++i) SortNums.push_back(i);
  while (!SortNums.empty()) {
    int32_t pick = Random::Range(0, static_cast<int32_t>(SortNums.size()));
    nums.push_back(SortNums[static_cast<size_t>(pick)]);
    SortNums.erase(SortNums.begin() + pick);
  }
  return nums;
}
