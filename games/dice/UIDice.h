// A die as it is seen: the "UIDice" component of package "Game" showing a value's face, its
// mark and the merge preview, pooled. The desk's data is the model's; a view only follows it.
#pragma once

#include <cstdint>

#include "framework/bus/IMsg.h"
#include "framework/effects/UtilsPkg.h"
#include "platform/engine/Vector2.h"

namespace toolkit {
class Component;
class Loader;
}  // namespace toolkit

namespace Dice {

class DiceInfo;

class UIDice final : public Pooled<UIDice, PoolType::UIDice, IPool> {
 public:
  ~UIDice() override;

  int32_t ID_ = -1;
  int32_t SUPER_TYPE = 0;
  int32_t X = 0, Y = 0;
  int32_t Key = -1;
  toolkit::Component* view = nullptr;  // owned by the tree; cleared when the tree destroys it

  // A die whose view is shown in `parent` (made there on first use).
  static UIDice* Get(toolkit::Component* parent);
  // Value, mark and cell; placed by its centre at `localPos` of the parent, mask off.
  void SetValue(int32_t key, int32_t index, int32_t param, engine::Vector2 localPos);
  // Only the look: the face of `value` and the mark's overlay.
  void SetFace(int32_t value, int32_t mark);
  void ShowMask(bool on);
  void Pulse();
  void Shake();
  void Reset() override;

  // The look of a die that is not pooled (the slot's and the agent's dice).
  static void ShowFace(toolkit::Component* die, int32_t value, int32_t mark);
  // The drag agent's look of a piece: "type" 0 single, 1 side by side, 2 one above the other;
  // "DiceA" shows what lands in cell A, "DiceB" what lands in cell B.
  static void SetDragData(toolkit::Component* agent, const DiceInfo& piece);

 private:
  bool maskOn_ = false;
};

}  // namespace Dice
