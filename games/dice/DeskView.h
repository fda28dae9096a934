// The desk as it is seen: the 25 cells of "_Desk" with their controllers, the dice views
// that mirror the model's board, cell positions, highlights, the tutorial's darkening and the
// merge preview's masks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/dice/model/DiceTypes.h"
#include "platform/engine/Vector2.h"

namespace toolkit {
class Component;
class Controller;
}  // namespace toolkit

namespace Dice {

class UIDice;

class DeskView {
 public:
  // `desk` is the window's "_Desk"; its child "Blank" holds the dice.
  explicit DeskView(toolkit::Component* desk);
  ~DeskView();
  DeskView(const DeskView&) = delete;
  DeskView& operator=(const DeskView&) = delete;

  toolkit::Component* Desk = nullptr;
  toolkit::Component* Root = nullptr;
  std::array<toolkit::Component*, kCells> Backgrouds{};
  std::array<toolkit::Controller*, kCells> Contrls{};
  std::array<toolkit::Controller*, kCells> GuideDatas{};
  int32_t ASelect = -2, BSelect = -2;

  // A cell's centre in the desk's units (zero for a key without a cell), and on the root.
  engine::Vector2 GetLocalPos(int32_t key) const;
  engine::Vector2 CellCenter(int32_t key) const;
  // Where a piece over (A, B) points: A's centre; for a pair lying one above the other the
  // lower cell's; otherwise the midpoint of the two.
  engine::Vector2 GetPos(int32_t a, int32_t b) const;
  // The cell whose centre lies less than 60 units from `global` on both axes (X major, then Y), or -1.
  int32_t CellAt(engine::Vector2 global) const;

  // Highlights A and B as the drop target (when they changed since the last call); Reset clears.
  void SetSelect(int32_t a, int32_t b);
  void Reset();
  // The tutorial's darkening: with a = b = -1 nothing is dark, otherwise every cell but a and b.
  void SetMask(int32_t a, int32_t b);
  // Darkens the empty cells outside the model's allowed set.
  void ShowCanDrop();

  // The view of the die on a cell; Take detaches it (its animation then owns it).
  UIDice* View(int32_t key) const;
  UIDice* Take(int32_t key);
  // Takes the view of a cell back to its pool.
  void Release(int32_t key);
  // Shows the model's die of a cell (replacing a view already there).
  UIDice* Show(int32_t key);
  // Every view back to its pool, then one view per die of the model, in drawing order.
  void Sync();
  // Re-adds the dice in key order, so later columns and lower rows draw on top.
  void SetChildIndex();

  // The merge preview of the model's DiceCheck lists; Clear turns every mask off.
  void ShowPreview();
  void ClearPreview();

  // Every view back to its pool.
  void Clear();

 private:
  std::array<UIDice*, kCells> views_{};
  std::vector<int32_t> masked_;
};

}  // namespace Dice
