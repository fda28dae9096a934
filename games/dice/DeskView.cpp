/*
 * Shows the dice of the data model on the desk's cells and converts between cell keys and screen
 * positions. The constructor looks up each cell and its two controllers by name; after that, Sync
 * and Show fill the cells with pooled UIDice views, which go back to the pool through Release or
 * Clear. Selection uses the "status" controller, while SetMask and ShowCanDrop both write the
 * "guide" controller, so the later call of those two decides what is seen.
 */
#include "games/dice/DeskView.h"

#include <cmath>

#include "framework/pools/PoolsMgr.h"
#include "games/dice/UIDice.h"
#include "games/dice/model/DiceCheck.h"
#include "games/dice/model/DiceDataMgr.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"

namespace Dice {

namespace {
constexpr float kCellReach = 60;
}

DeskView::DeskView(toolkit::Component* desk) : Desk(desk) {
  masked_.reserve(kCells);
  if (!Desk) {
    engine::log::Error("dice: the game window has no desk");
    return;
  }
  Root = Desk->Get<toolkit::Component>("_Blank");
  for (int32_t key : AllKeys()) {
    auto* cell = Desk->Get<toolkit::Component>("n" + std::to_string(CellIndex(key)));
    Backgrouds[Slot(key)] = cell;
    // A missing cell leaves null pointers here, which is why the later methods test them before
    // use.
    Contrls[Slot(key)] = cell ? cell->GetController("status") : nullptr;
    GuideDatas[Slot(key)] = cell ? cell->GetController("guide") : nullptr;
  }
}

DeskView::~DeskView() { Clear(); }

engine::Vector2 DeskView::GetLocalPos(int32_t key) const {
  if (!InDesk(key)) return {};
  const toolkit::Component* cell = Backgrouds[Slot(key)];
  if (!cell) return {};
  // The centre in desk coordinates: a cell at (100, 40) sized 80 x 80 gives (140, 80).
  return cell->XY() + cell->Size() * 0.5f;
}

engine::Vector2 DeskView::CellCenter(int32_t key) const {
  return Desk ? Desk->LocalToGlobal(GetLocalPos(key)) : engine::Vector2{};
}

engine::Vector2 DeskView::GetPos(int32_t a, int32_t b) const {
  engine::Vector2 pa = CellCenter(a);
  if (b < 0) return pa;
  engine::Vector2 pb = CellCenter(b);
  // Centres less than 10 apart in x count as one column, and the one with the larger y is taken.
  // Otherwise it is the midpoint: (100, 200) and (220, 200) give (160, 200).
  if (std::abs(pa.x - pb.x) < 10) return pa.y > pb.y ? pa : pb;
  return (pa + pb) * 0.5f;
}

int32_t DeskView::CellAt(engine::Vector2 global) const {
  for (int32_t key : AllKeys()) {
    if (!Backgrouds[Slot(key)]) continue;
    engine::Vector2 c = CellCenter(key);
    // The hit area is a square reaching just under 60 to each side of the centre; where two
    // overlap, the first key in AllKeys order wins.
    if (std::abs(c.x - global.x) < kCellReach && std::abs(c.y - global.y) < kCellReach) return key;
  }
  return -1;
}

void DeskView::SetSelect(int32_t a, int32_t b) {
  if (a == ASelect && b == BSelect) return;
  ASelect = a;
  BSelect = b;
  for (auto* c : Contrls) {
    if (c && c->SelectedIndex() != 0) c->SetSelectedIndex(0);
  }
  for (int32_t k : {a, b}) {
    if (InDesk(k) && Contrls[Slot(k)]) Contrls[Slot(k)]->SetSelectedIndex(1);
  }
}

void DeskView::Reset() {
  // With -2 stored, a following SetSelect(-1, -1) is not mistaken for an unchanged selection.
  ASelect = BSelect = -2;
  for (auto* c : Contrls) {
    if (c && c->SelectedIndex() != 0) c->SetSelectedIndex(0);
  }
}

void DeskView::SetMask(int32_t a, int32_t b) {
  for (int32_t key : AllKeys()) {
    auto* g = GuideDatas[Slot(key)];
    if (!g) continue;
    // Passing -1 twice lifts the mask from all cells; a single valid key leaves just that cell
    // bright.
    bool dark = !(a == -1 && b == -1) && key != a && key != b;
    g->SetSelectedIndex(dark ? 1 : 0);
  }
}

// Darkens the cells that InDeskA accepts but Empty_ does not list, so Empty_ has to be up to date
// before the call.
void DeskView::ShowCanDrop() {
  const auto& allowed = DiceDataMgr::Empty_;
  for (int32_t key : AllKeys()) {
    auto* g = GuideDatas[Slot(key)];
    if (!g) continue;
    bool inSet = std::find(allowed.begin(), allowed.end(), key) != allowed.end();
    g->SetSelectedIndex(DiceDataMgr::InDeskA(key) && !inSet ? 1 : 0);
  }
}

UIDice* DeskView::View(int32_t key) const { return InDesk(key) ? views_[Slot(key)] : nullptr; }

// Hands the view to the caller without returning it to the pool; Release and Clear no longer reach
// it afterwards.
UIDice* DeskView::Take(int32_t key) {
  if (!InDesk(key)) return nullptr;
  UIDice* v = views_[Slot(key)];
  views_[Slot(key)] = nullptr;
  return v;
}

void DeskView::Release(int32_t key) {
  if (UIDice* v = Take(key)) PoolsMgr::Reset(v);
}

UIDice* DeskView::Show(int32_t key) {
  if (!InDesk(key)) return nullptr;
  // Done before the lookup, so a key whose die is gone ends up with an empty cell.
  Release(key);
  const Die* d = DiceDataMgr::TryGetValue(key);
  if (!d || !Root) return nullptr;
  UIDice* v = UIDice::Get(Root);
  v->SetValue(key, d->ID, d->SUPER_TYPE, GetLocalPos(key));
  views_[Slot(key)] = v;
  return v;
}

void DeskView::Sync() {
  Clear();
  DiceDataMgr::Datas.ForEach([this](const Die& d) { Show(d.Key); });
  // Comes after the views exist, because their stacking should follow AllKeys and not the order of
  // Datas; the last key ends on top.
  SetChildIndex();
}

void DeskView::SetChildIndex() {
  if (!Root) return;
  for (int32_t key : AllKeys()) {
    if (UIDice* v = views_[Slot(key)]; v && v->view) v->view->BringToFront();
  }
}

void DeskView::ShowPreview() {
  ClearPreview();
  for (const auto* list : {&DiceCheck::ListA, &DiceCheck::ListB}) {
    for (int32_t key : *list) {
      if (UIDice* v = View(key)) {
        v->ShowMask(true);
        // Only keys that have a view are noted, and ClearPreview looks each up again by key, so a
        // view released since is not touched.
        masked_.push_back(key);
      }
    }
  }
}

void DeskView::ClearPreview() {
  for (int32_t key : masked_) {
    if (UIDice* v = View(key)) v->ShowMask(false);
  }
  masked_.clear();
}

void DeskView::Clear() {
  masked_.clear();
  for (auto& v : views_) {
    if (v) PoolsMgr::Reset(v);
    // Emptying the slot through the reference prevents a second return of the same view to the
    // pool.
    v = nullptr;
  }
}

}  // namespace Dice
