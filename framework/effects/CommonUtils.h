// Small helpers the games share: moving an object between parents in place, bit fields,
// shuffled index lists, and the render-layer request.
#pragma once

#include <cstdint>
#include <vector>

namespace toolkit {
class Component;
class Object;
}  // namespace toolkit

class CommonUtils {
 public:
  // Moves `com1` into `com2`, keeping where it is on screen.
  static void SetParent(toolkit::Object* com1, toolkit::Component* com2);
  // The layer `k` on the object and everything below it. The toolkit draws in tree order
  // and has no render layers: only particle effects remember it (ParticleEffect::RenderLayer).
  static void SetLayer(toolkit::Object* go, int32_t k);
  // The `num` bits of `value` from bit `offset` up.
  static int32_t Bitwise(int32_t value, int32_t offset, int32_t num);
  // A uniformly random order of 0 ... num - 1. The list is shared: the next call overwrites it.
  static const std::vector<int32_t>& RandomNum(int32_t num);

  static inline std::vector<int32_t> nums;       // the result
  static inline std::vector<int32_t> SortNums;  // the numbers not drawn yet
};
