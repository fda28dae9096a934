/*
 * Draws the board, tray and storage, and turns touches into moves. A touch picks the nearest
 * piece; dragging it previews its place on the logical board through Check, and letting go lands
 * it there, swaps it into storage or sends it home. A landed piece is placed on the board, its
 * view is cleared, and the controller then scores and refills, which leads back into RefashGroup
 * and the game-over check. Delayed callbacks carry the window's generation_ and give up once a
 * close or reopen has raised it. Cell views are shared between board, pieces and bursts through
 * the panel's pool, so they must be given back before the panel goes.
 */
#include "games/blockpuzzle/ElsAddOneWnd.h"

#include <algorithm>
#include <cmath>

#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "framework/effects/CommonUtils.h"
#include "framework/effects/Finger.h"
#include "framework/effects/PopTxt.h"
#include "framework/effects/UILabelInt.h"
#include "framework/lang/TextSetters.h"
#include "games/blockpuzzle/CrashBox.h"
#include "games/blockpuzzle/Els1010.h"
#include "games/blockpuzzle/ElsParams.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/Transition.h"

using engine::Vector2;

namespace Els {

namespace {

// How far the dragged piece's anchor may be from a cell centre and still snap to it, in panel
// units.
constexpr float kSnapDistance = 43;
constexpr float kHalf = ElsParams::_Dis / 2.0f;

toolkit::Stage* StageOf() { return toolkit::Stage::Current(); }

// Without a stage the callback runs inside this call, so counters and flags it relies on must be
// set before calling.
void DelayedCall(float seconds, std::function<void()> cb) {
  if (auto* s = StageOf()) {
    s->DelayedCall(seconds, std::move(cb));
  } else {
    cb();
  }
}

// A missing component or controller is ignored. The page is set just on a change, since
// RefashRotate comes through here on each tick.
void SetPage(toolkit::Component* c, const char* controller, int page) {
  if (auto* ctrl = c ? c->GetController(controller) : nullptr) {
    if (ctrl->SelectedIndex() != page) ctrl->SetSelectedIndex(page);
  }
}

}  // namespace

// ---------------------------------------------------------------- cells

void ElsUnitUI::Show(ElsStatus s, int32_t c) {
  // The enum value is the page index, so the order of ElsStatus and the pages of the "Status"
  // controller must agree.
  const int page = static_cast<int>(s);
  if (status && status->SelectedIndex() != page) status->SetSelectedIndex(page);
  if (color && color->SelectedIndex() != c) color->SetSelectedIndex(c);
}

void ElsUnitUI::SetTips(bool on) {
  if (tips && tips->SelectedIndex() != (on ? 1 : 0)) tips->SetSelectedIndex(on ? 1 : 0);
  if (!View) return;
  if (auto* t = View->GetTransition("show")) {
    if (on) {
      // Sync calls this again and again for the same cell; a hint already running is left alone
      // instead of jumping back to its start.
      if (!t->Playing()) t->Play({}, -1);
    } else if (t->Playing()) {
      t->Stop(true, false);
    }
  }
}

// Unused units wait under a hidden child that takes no touches, so they stay loaded without being
// drawn on the board.
ElsUnitPool::ElsUnitPool(toolkit::Component* panel) : panel_(panel) {
  if (!panel_) return;
  auto idle = std::make_unique<toolkit::Component>();
  idle->SetName("_IdleUnits");
  idle->SetVisible(false);
  idle->SetTouchable(false);
  idle_ = panel_->Add(std::move(idle));
  free_.reserve(160);
}

// Hands out the unit given back last, or builds one. With an empty pool and no parent the result
// has a null View, which callers must check.
ElsUnitUI ElsUnitPool::Take(toolkit::Component* parent) {
  ElsUnitUI u;
  toolkit::Component* view = nullptr;
  if (!free_.empty()) {
    view = free_.back();
    free_.pop_back();
    if (parent && view->Parent() != parent) {
      auto owned = view->Parent()->RemoveChild(view);
      parent->AddChild(std::move(owned));
    }
  } else if (parent) {
    auto made = toolkit::Package::Create<toolkit::Component>("WaterSort", "elsunit");
    if (!made) {
      engine::log::Error("WaterSort/elsunit is missing; the board cannot be drawn");
      // If the asset is missing, an empty component of cell size stands in, so positions and rules
      // go on working.
      made = std::make_unique<toolkit::Component>();
      made->SetSize(ElsParams::_Dis, ElsParams::_Dis);
    }
    made->SetPivot(0.5f, 0.5f, true);
    made->SetTouchable(false);
    view = parent->Add(std::move(made));
  }
  if (!view) return u;
  // The last user may have left the view shrunk, faded, turned or grey, so its look is set back
  // here.
  view->SetVisible(true);
  view->SetScale(1, 1);
  view->SetAlpha(1);
  view->SetRotation(0);
  view->SetGrayed(false);
  u.View = view;
  u.status = view->GetController("Status");
  u.color = view->GetController("color");
  u.tips = view->GetController("Tips");
  u.SetTips(false);
  return u;
}

// Running tweens are stopped before parking, or they would go on moving the view in its next use.
// The caller's unit is emptied, so giving it twice does nothing.
void ElsUnitPool::Give(ElsUnitUI& unit) {
  if (!unit.View) return;
  unit.SetTips(false);
  unit.View->KillTweens(false);
  if (idle_ && unit.View->Parent() != idle_ && unit.View->Parent()) {
    auto owned = unit.View->Parent()->RemoveChild(unit.View);
    idle_->AddChild(std::move(owned));
  }
  free_.push_back(unit.View);
  unit = ElsUnitUI{};
}

// ---------------------------------------------------------------- board view

ElsPanelUI::ElsPanelUI(ElsAddOneWnd& wnd, toolkit::Component* gamePanel, Vector2 panelOffset)
    : wnd_(wnd), gamePanel_(gamePanel), offset_(panelOffset), pool_(gamePanel) {
  _Tips.reserve(kMaxCells);
  for (int32_t x = 0; x < kPanelWidth; ++x) {
    for (int32_t y = 0; y < kPanelHeight; ++y) {
      ElsUnitUI& u = _Datas[static_cast<size_t>(x)][static_cast<size_t>(y)];
      // These units belong to their cells for as long as the panel lives; just their state changes
      // later.
      u = pool_.Take(gamePanel_);
      u._X = x;
      u._Y = y;
      if (u.View) u.View->SetXY(CellCentre(x, y));
    }
  }
  // Paints the board as it stands now, so it must be loaded before the window opens.
  SyncAll();
  ResetTime();
}

ElsPanelUI::~ElsPanelUI() { ++generation_; }

ElsBoard& ElsPanelUI::Board() { return wnd_.Listener().Board; }

// Cell (2, 0) has its centre two and a half cells right of and half a cell below the offset
// corner.
Vector2 ElsPanelUI::CellCentre(int32_t x, int32_t y) const {
  return offset_ + _FixOffset +
         Vector2{static_cast<float>(x * ElsParams::_Dis) + kHalf, static_cast<float>(y * ElsParams::_Dis) + kHalf};
}

// Copies one logical cell to its view. Whoever changes board cells must call this for them, as the
// view does not watch the board.
void ElsPanelUI::Sync(int32_t x, int32_t y) {
  const ElsCell& c = Board().At(x, y);
  ElsUnitUI& u = _Datas[static_cast<size_t>(x)][static_cast<size_t>(y)];
  u.Show(c.status, c.color);
  u.SetTips(c.tips != 0);
}

void ElsPanelUI::SyncAll() {
  for (int32_t x = 0; x < kPanelWidth; ++x) {
    for (int32_t y = 0; y < kPanelHeight; ++y) Sync(x, y);
  }
}

// Looks just at cells that can take a block. The search starts from the squared snap distance, so
// no root is needed; `out` is left as it was when nothing is near enough.
bool ElsPanelUI::Nearest(Vector2 p, CellPos& out) const {
  const ElsBoard& b = const_cast<ElsPanelUI*>(this)->Board();
  float best = kSnapDistance * kSnapDistance;
  bool found = false;
  for (int32_t x = 0; x < kPanelWidth; ++x) {
    for (int32_t y = 0; y < kPanelHeight; ++y) {
      if (!b.CanPush(x, y)) continue;
      const Vector2 d = CellCentre(x, y) - p;
      const float dist = d.x * d.x + d.y * d.y;
      if (dist <= best) {
        best = dist;
        out = {x, y};
        found = true;
      }
    }
  }
  return found;
}

// The logical cells are already empty and synced when this runs, so the copies are what the player
// still sees. A larger minDis bursts later: 0 waits 0.08 s, 5 waits 0.28 s, which makes the
// clearing spread.
void ElsPanelUI::Burst(const DropResult& r) {
  const uint32_t gen = generation_;
  for (const ClearedCell& c : r.cleared) {
    // A copy of the cleared cell stays in place until its burst.
    ElsUnitUI copy = pool_.Take(gamePanel_);
    if (!copy.View) continue;
    copy.View->SetXY(CellCentre(c.pos.x, c.pos.y));
    copy.Show(ElsStatus::FILL, c.color);
    // Taken now, before PlayEffect shakes the window, so the burst appears at the cell's resting
    // place.
    const Vector2 global = gamePanel_->LocalToGlobal(CellCentre(c.pos.x, c.pos.y));
    // Counted before the delay starts; Bursting keeps the window busy, and with it the
    // controller's next deal.
    ++pendingBursts_;
    toolkit::Component* view = copy.View;
    DelayedCall((static_cast<float>(c.minDis) + 2) * 0.04f, [this, gen, view, color = c.color, global] {
      if (gen != generation_) return;
      --pendingBursts_;
      CrashBox::Play(color, global);
      Msg::Send(MsgID::PlareStar, global);
      ElsUnitUI u;
      u.View = view;
      pool_.Give(u);
    });
  }
}

// The tens digit is the column and the units digit the row: 37 is cell (3, 7).
void ElsPanelUI::SetGrey(int32_t k, bool grey) {
  const int32_t x = k / 10, y = k % 10;
  if (!ElsBoard::Inside(x, y)) return;
  if (auto* v = _Datas[static_cast<size_t>(x)][static_cast<size_t>(y)].View) v->SetGrayed(grey);
}

void ElsPanelUI::ClearGrey() {
  for (int32_t k = 0; k < 100; ++k) SetGrey(k, false);
}

// TimeUpdate takes off 16 a call and acts below zero, so 15000 lasts 938 calls and 40000 lasts
// 2501.
void ElsPanelUI::ResetTime() { _Time = _PlayerNum < 2 ? 15000 : 40000; }

void ElsPanelUI::SetTips(std::span<const CellPos> cells, CellPos anchor) {
  ClearAllTips();
  for (const CellPos& c : cells) {
    const int32_t x = anchor.x + c.x, y = anchor.y + c.y;
    if (!ElsBoard::Inside(x, y)) continue;
    Board().At(x, y).tips = 1;
    // Remembered so that ClearAllTips resets these cells and need not search the board.
    _Tips.push_back({x, y});
    Sync(x, y);
  }
}

void ElsPanelUI::ClearAllTips() {
  for (const CellPos& c : _Tips) {
    Board().At(c.x, c.y).tips = 0;
    Sync(c.x, c.y);
  }
  _Tips.clear();
}

void ElsPanelUI::TimeUpdate(const std::array<ElsPiece, kBoxMax>& pieces, bool isGuide) {
  if (isGuide) return;
  _Time -= 16;
  if (_Time >= 0) return;
  ResetTime();
  // A hint already on the board stays; just the wait begins again.
  if (!_Tips.empty()) return;
  // The first tray piece that fits gets the hint, at the last place found for it. Storage is not
  // looked at.
  for (int32_t i = 0; i < 3; ++i) {
    const ElsPiece& p = pieces[static_cast<size_t>(i)];
    if (p.Empty()) continue;
    CellPos last;
    if (Board().Placements(p.Cells(), &last) > 0) {
      SetTips(p.Cells(), last);
      return;
    }
  }
}

}  // namespace Els

// ---------------------------------------------------------------- piece view

using Els::CellPos;
using Els::ElsBoard;
using Els::ElsStatus;

ElsGroupUI::ElsGroupUI(Els::ElsAddOneWnd& wnd, int32_t slot) : _Solt(slot), wnd_(wnd) {
  _ContentUnits.reserve(Els::kMaxCells);
  _CtrlPanelUnit.reserve(Els::kMaxCells);
  _CanBomUnit.reserve(40);
}

ElsGroupUI::~ElsGroupUI() = default;

// Clear resets the piece's data, so the new values are set after it. -1 in _IsFirstOnclick means
// the piece has not been turned since it was dealt.
void ElsGroupUI::Refash(const Els::ElsPiece& piece, Vector2 rest, bool slideIn) {
  Clear();
  kind_ = piece.kind;
  _ColorIndex = piece.color;
  _RotateIndex = piece.rotation;
  _StartPos = rest;
  _IsFirstOnclick = -1;
  Build(slideIn);
}

// Makes the cells for the current kind and rotation, for a new piece and again after each turn. It
// adds to _ContentUnits, so the old units must have been given back first.
void ElsGroupUI::Build(bool slideIn) {
  _Release = false;
  landing_ = false;
  _OnTouch = -1;
  toolkit::Component* panel = wnd_._GamePanel;
  if (!panel || !wnd_._PanelUI) return;
  // The root is made once per window and reused from then on; ForgetViews drops the pointer when
  // the window goes.
  if (!Root) {
    auto root = std::make_unique<toolkit::Component>();
    root->SetName("group" + std::to_string(_Solt));
    root->SetTouchable(false);
    Root = panel->Add(std::move(root));
  }
  Root->KillTweens(false);
  Root->SetRotation(0);
  Root->SetGrayed(false);
  Root->SetVisible(true);
  auto cells = Els::Cells(kind_, _RotateIndex);
  const float d = Els::ElsParams::_Dis;
  _BigOffSetData = AnchorOffset(cells);
  for (const CellPos& c : cells) {
    Els::ElsUnitUI u = wnd_._PanelUI->Pool().Take(Root);
    if (!u.View) continue;
    u._X = c.x;
    u._Y = c.y;
    u.View->SetXY(Vector2{c.x * d, c.y * d} + _BigOffSetData);
    u.Show(ElsStatus::FILL, _ColorIndex);
    _ContentUnits.push_back(u);
  }
  // Lower rows and later columns on top.
  std::vector<Els::ElsUnitUI> order = _ContentUnits;
  std::stable_sort(order.begin(), order.end(),
                   [](const Els::ElsUnitUI& a, const Els::ElsUnitUI& b) { return a._X + 10 * a._Y < b._X + 10 * b._Y; });
  // A cell at (1, 2) sorts as 21 and so lies over one at (3, 1), which sorts as 13.
  for (size_t i = 0; i < order.size(); ++i) Root->SetChildIndex(order[i].View, static_cast<int>(i));
  Root->SetScale(_SmaillSize, _SmaillSize);
  if (slideIn) {
    Root->SetXY(_StartPos + Vector2{800, 0});
    Root->TweenMove(_StartPos, 0.3f).SetEase(toolkit::Ease::QuadOut());
  } else {
    Root->SetXY(_StartPos);
  }
}

// Gives the spot of cell (0, 0) that centres the piece on its root. For three cells in a row, x
// runs from 0 to 2d: -(2d + 0 + d) / 2 + d / 2 = -d, so the cells lie at -d, 0 and d.
Vector2 ElsGroupUI::AnchorOffset(std::span<const CellPos> cells) {
  const float d = Els::ElsParams::_Dis;
  float minX = 9999, maxX = -9999, minY = 9999, maxY = -9999;
  for (const CellPos& c : cells) {
    minX = std::min(minX, c.x * d);
    maxX = std::max(maxX, c.x * d);
    minY = std::min(minY, c.y * d);
    maxY = std::max(maxY, c.y * d);
  }
  return Vector2{-(maxX + minX + d) / 2, -(maxY + minY + d) / 2} + Vector2{d / 2, d / 2};
}

// Takes the preview off the board and returns the units, both of which need the panel, so it must
// run before the panel is destroyed. The root is hidden and kept for the next piece.
void ElsGroupUI::Clear() {
  UndoPreview();
  if (wnd_._PanelUI) {
    for (Els::ElsUnitUI& u : _ContentUnits) wnd_._PanelUI->Pool().Give(u);
  }
  _ContentUnits.clear();
  if (Root) {
    Root->KillTweens(false);
    Root->SetVisible(false);
  }
  landing_ = false;
  _Rotateing = false;
  _Release = true;
  _OnTouch = -1;
  _IsFirstOnclick = -1;
  kind_ = -1;
}

void ElsGroupUI::OnMoveBegin(Vector2 p) {
  if (!Live()) return;
  _TouchPos = p;
  // _OnTouch is -1 while untouched, 0 while held in place, 1 while dragged and 2 once let go.
  _OnTouch = 0;
  Root->KillTweens(false);
  // Full size at once and not by tween, because Check maps the anchor through the root's transform
  // and a small root would give the wrong cell.
  Root->SetScale(1, 1);
  Root->TweenMove(p + _TouchOffSetY, 0.1f).SetEase(toolkit::Ease::QuadOut()).OnComplete([this] {
    if (_OnTouch == 0 && Root) {
      // Still held in place: a small shake says "got it".
      const Vector2 at = Root->XY();
      Root->TweenMove(at + Vector2{4, 0}, 0.05f).SetEase(toolkit::Ease::Linear()).OnComplete([this, at] {
        if (_OnTouch == 0 && Root) Root->TweenMove(at, 0.1f).SetEase(toolkit::Ease::Linear());
      });
    }
  });
  // The shrinking is on the single cells, which leaves gaps between them while their spacing stays
  // that of the board.
  for (Els::ElsUnitUI& u : _ContentUnits) {
    u.View->KillTweens(false);
    u.View->SetScale(1, 1);
    u.View->TweenScale({_RunScale, _RunScale}, 0.1f).SetEase(toolkit::Ease::BackOut());
  }
  Msg::PlaySound("1010-点击方块");
  Check();
  Root->BringToFront();
}

void ElsGroupUI::OnMoveUpdate(Vector2 p) {
  if (!Live() || _OnTouch < 0 || _OnTouch == 2) return;
  const Vector2 d = p - _TouchPos;
  // Movement of less than one unit from where the touch began is ignored, so a finger at rest does
  // not break off the lift.
  if (d.x * d.x + d.y * d.y < 1) return;
  Root->KillTweens(false);
  _OnTouch = 1;
  Root->SetXY(p + _TouchOffSetY);
  Check();
}

void ElsGroupUI::Check() {
  if (!Root || !wnd_._PanelUI || !wnd_._GamePanel) return;
  Els::ElsPanelUI& panel = *wnd_._PanelUI;
  ElsBoard& board = panel.Board();
  // The panel position of the piece's cell (0, 0), which is the cell that snaps.
  const Vector2 anchor = wnd_._GamePanel->GlobalToLocal(Root->LocalToGlobal(_BigOffSetData));
  CellPos cand;
  const bool has = panel.Nearest(anchor, cand);
  // The preview is rebuilt just when the target changes, so small movements over the same cell
  // cost no board work.
  if (has != _HasTarget || (has && !(cand == _MinDisUnit))) {
    // The old preview comes off first, or its marks would count against the piece in Fits.
    UndoPreview();
    _HasTarget = has;
    _MinDisUnit = cand;
    const Els::ElsPiece piece = Piece();
    // A free cell nearby does not mean the whole piece fits. If it does not, _CtrlPanelUnit stays
    // empty, and that is what sends the piece home on release.
    if (has && board.Fits(piece, cand.x, cand.y)) {
      _BomLine = board.ShowPreview(piece, cand.x, cand.y, _CtrlPanelUnit, _CanBomUnit);
      for (const CellPos& c : _CtrlPanelUnit) panel.Sync(c.x, c.y);
      for (const CellPos& c : _CanBomUnit) panel.Sync(c.x, c.y);
    }
  }
  // A place on the board wins over storage: with a preview showing, the storage slot is told to
  // cancel.
  _PushD = wnd_.GetDPos(Root->LocalToGlobal({0, 0}), !_CtrlPanelUnit.empty());
}

// The board is restored first and the views are synced from it, so the lists can be cleared just
// at the end.
void ElsGroupUI::UndoPreview() {
  if (!wnd_._PanelUI) return;
  Els::ElsPanelUI& panel = *wnd_._PanelUI;
  panel.Board().UndoPreview(_CtrlPanelUnit, _CanBomUnit);
  for (const CellPos& c : _CanBomUnit) panel.Sync(c.x, c.y);
  for (const CellPos& c : _CtrlPanelUnit) panel.Sync(c.x, c.y);
  _CanBomUnit.clear();
  _CtrlPanelUnit.clear();
  _BomLine = 0;
  _HasTarget = false;
}

void ElsGroupUI::OnMoveEnd() {
  if (_OnTouch == -1 || _OnTouch == 2 || !Root) return;
  _OnTouch = 2;
  Root->KillTweens(false);
  // A preview on the board means the drop is valid; its cells are marked and the piece glides into
  // place.
  if (!_CtrlPanelUnit.empty()) {
    Msg::PlaySound("1010-方块落下");
    ElsBoard& board = wnd_._PanelUI->Board();
    for (const CellPos& c : _CtrlPanelUnit) board.At(c.x, c.y).ready2Fill = true;
    _Release = true;
    landing_ = true;
    // The reverse of the sum in Check: the root goes where its cell (0, 0) meets the target's
    // centre.
    const Vector2 target = wnd_._PanelUI->CellCentre(_MinDisUnit.x, _MinDisUnit.y) - _BigOffSetData;
    const uint32_t gen = wnd_.Gen();
    Root->TweenMove(target, 0.15f).SetEase(toolkit::Ease::QuadOut()).OnComplete([this, gen] {
      if (gen != wnd_.Gen()) return;
      for (Els::ElsUnitUI& u : _ContentUnits) {
        u.View->TweenScale({1, 1}, 0.25f).SetEase(toolkit::Ease::BackOut());
      }
      // The board changes after 0.15 s of gliding and 0.25 s of growing. landing_ is tested again
      // because Clear may have taken the piece away in between.
      Els::DelayedCall(0.25f, [this, gen] {
        if (gen == wnd_.Gen() && landing_) Place();
      });
    });
    return;
  }
  // SwitchBtm gives this view the storage slot's rest position, so the ReturnHome below then flies
  // it there and not back to the tray.
  if (_PushD) wnd_.SwitchBtm(this);
  ReturnHome();
}

void ElsGroupUI::ReturnHome() {
  if (!Root) return;
  // Called with cancel set, just to turn off the storage highlight.
  wnd_.GetDPos({}, true);
  Root->TweenScale({_SmaillSize, _SmaillSize}, 0.1f).SetEase(toolkit::Ease::Linear());
  Root->TweenMove(_StartPos, 0.1f).SetEase(toolkit::Ease::Linear());
  for (Els::ElsUnitUI& u : _ContentUnits) u.View->TweenScale({1, 1}, 0.1f).SetEase(toolkit::Ease::Linear());
  Msg::PlaySound("1010-松手方块滑下");
}

void ElsGroupUI::Place() {
  if (!landing_) return;
  landing_ = false;
  Els::Els1010& game = wnd_.Listener();
  // _IsFirstOnclick holds the dealt rotation once the piece was turned; a full turn ends on the
  // same value and is free.
  if (_IsFirstOnclick != -1 && _IsFirstOnclick != _RotateIndex) game.ChargeRotation();
  const CellPos at = _MinDisUnit;
  const Els::ElsPiece piece = Piece();
  // The preview goes first, so the board judges the placement on its real cells.
  UndoPreview();
  ElsBoard& board = wnd_._PanelUI->Board();
  Els::DropResult r = board.Place(piece, at.x, at.y);
  // The piece becomes touchable again and returns to its slot; score and slot are left alone.
  if (r.cells == 0) {
    engine::log::Error("a {} dropped on ({}, {}) did not fit; it goes back", Els::KindName(piece.kind), at.x, at.y);
    _Release = false;
    _OnTouch = -1;
    ReturnHome();
    return;
  }
  if (r.lines > 0) {
    Msg::PlaySound("1010-方块消除");
    const Vector2 where = Root->LocalToGlobal({0, 0});
    if (auto* view = wnd_.Wnd()) {
      PopTxt::Get(view->GlobalToLocal(where), "+" + std::to_string(r.bonus), 0.5f, std::min(r.lines, 4), view, true);
    }
    Msg::Send(MsgID::CompleteTask, TaskType::Bom_Block, static_cast<int32_t>(r.cleared.size()), true);
  }
  wnd_._PanelUI->SyncAll();
  wnd_._PanelUI->Burst(r);
  const int32_t slot = _Solt;
  // The view must be empty before the controller refills, because RefashGroup skips slots that
  // still show a piece.
  Clear();
  // The score goes first: the deal in RefashButtom depends on it.
  game.AddScore(r.cells, r.bonus, r.lines);
  game.RefashButtom(slot);
}

void ElsGroupUI::OnClick() {
  if (!Live() || _Rotateing || _OnTouch == 0 || _OnTouch == 1) return;
  const int32_t n = Els::RotationCount(kind_);
  if (n <= 1) return;
  // Noted at the first turn alone, so later turns are still compared with the rotation the piece
  // was dealt in.
  if (_IsFirstOnclick == -1) _IsFirstOnclick = _RotateIndex;
  _Rotateing = true;
  const uint32_t gen = wnd_.Gen();
  // The old cells turn by 90 degrees, then Build replaces them with the cells of the next rotation
  // at angle 0, so the swap looks continuous.
  Root->TweenRotate(90, 0.2f).SetEase(toolkit::Ease::QuadOut()).OnComplete([this, n, gen] {
    if (gen != wnd_.Gen()) return;
    _Rotateing = false;
    const int32_t first = _IsFirstOnclick;
    // Wraps round: with four rotations, 3 is followed by 0.
    const int32_t next = (_RotateIndex + 1) % n;
    UndoPreview();
    for (Els::ElsUnitUI& u : _ContentUnits) wnd_._PanelUI->Pool().Give(u);
    _ContentUnits.clear();
    _RotateIndex = next;
    Build(false);
    _IsFirstOnclick = first;
    Msg::Send(MsgID::ElsClearAllTip);
    // The piece itself stays, but RefashGroup runs the game-over check again, now with the new
    // rotation.
    Msg::Send(MsgID::Refash1010Group);
    // Restarts the wait for the idle hint and lets the tutorial step on.
    Msg::Send(MsgID::RefashButtom, -1);
  });
}

// Changes where the piece belongs, not where it is; the caller moves it.
void ElsGroupUI::MoveTo(int32_t slot, Vector2 rest) {
  _Solt = slot;
  _StartPos = rest;
  if (Root) Root->SetName("group" + std::to_string(slot));
}

// ---------------------------------------------------------------- window

namespace Els {

ElsAddOneWnd::ElsAddOneWnd(Els1010& listen) : listen_(listen) {}
ElsAddOneWnd::~ElsAddOneWnd() = default;

void ElsAddOneWnd::OnOpen() {
  // Raised before anything is built, so callbacks from an earlier opening cannot touch the new
  // views.
  ++generation_;
  Build();
  UIBase::OnOpen();
}

void ElsAddOneWnd::Build() {
  toolkit::Component* view = Wnd();
  _GamePanel = view->Get<toolkit::Component>("_GamePanel");
  if (!_GamePanel) {
    engine::log::Error("1010AddOneWnd has no _GamePanel; the board goes on the window");
    _GamePanel = view;
  }
  _PanelImg = _GamePanel->Find("_PanelImg");
  if (!_PanelImg) _PanelImg = view->Find("_PanelImg");
  // The board's origin comes from the image's place inside the panel; the fixed point is used when
  // the layout has no such image.
  Vector2 offset = _PanelImg ? _GamePanel->GlobalToLocal(_PanelImg->LocalToGlobal({0, 0})) : Vector2{10, 290};
  _PanelUI = std::make_unique<ElsPanelUI>(*this, _GamePanel, offset);
  for (int32_t i = 0; i < kBoxMax; ++i) {
    r[static_cast<size_t>(i)] = view->Get<toolkit::Component>("r" + std::to_string(i));
    rr[static_cast<size_t>(i)] = view->Get<toolkit::Button>("rr_" + std::to_string(i));
    // The piece views live as long as the window object, so pending animations may point at them.
    if (!_Groups[static_cast<size_t>(i)]) _Groups[static_cast<size_t>(i)] = std::make_unique<ElsGroupUI>(*this, i);
    _Groups[static_cast<size_t>(i)]->MoveTo(i, {});
    if (auto* b = rr[static_cast<size_t>(i)]) {
      b->OnClick([this, i](toolkit::EventContext&) {
        Msg::PlaySound("1010-旋转");
        // Checks that a turn could be paid for, without charging; the charge waits for Place.
        if (ElsParams::RotateNum(listen_.Coins()) <= 0) {
          Msg::Send(MsgID::OpenShop);
          return;
        }
        if (auto* g = GetGroup(i)) g->OnClick();
      });
    }
  }
  for (int32_t i = 0; i < 3; ++i) p[static_cast<size_t>(i)] = view->Find("p" + std::to_string(i + 1));
  // The width of the first slot is also the reach of a touch: a piece farther away than this is
  // not picked.
  if (r[0]) _DisRect = r[0]->Width();
  _TouchPanel = view->Find("_TouchPanel");
  if (_TouchPanel) {
    _TouchPanel->On(toolkit::EventType::TouchBegin, [this](toolkit::EventContext& c) { OnTouchBegin(c.Position()); });
    _TouchPanel->On(toolkit::EventType::TouchMove, [this](toolkit::EventContext& c) { OnTouchMove(c.Position()); });
    _TouchPanel->On(toolkit::EventType::TouchEnd, [this](toolkit::EventContext& c) { OnTouchEnd(c.Position()); });
  }
  good = view->Get<toolkit::Component>("good");
  if (auto* b4 = view->Get<toolkit::Component>("b_4")) _DCtrl = b4->GetController("button");
  _PushBlock = view->GetController("pushblock");
  _SwitchBtn = view->Get<toolkit::Button>("_SwitchBtn");
  if (_SwitchBtn) _SwitchBtn->OnClick([this](toolkit::EventContext&) { listen_.OnSwitchAll(); });
  _PauseBtn = view->Get<toolkit::Button>("_PauseBtn");
  if (_PauseBtn) _PauseBtn->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::Pause); });
  _TaskBtn = view->Get<toolkit::Button>("_TaskBtn");
  if (_TaskBtn) _TaskBtn->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OpenTaskWnd, 1); });
  _GuideLab = view->Get<toolkit::TextField>("_GuideLab");
  if (_GuideLab) _GuideLab->SetText("");
  _MaxScoreLab = view->Get<toolkit::ProgressBar>("_MaxScoreLab");
  if (auto* score = view->Find("_ScoreLab")) _ScoreLab = std::make_unique<TamselStudio::UILabelInt>(score);
  // Below zero means no best has been shown yet, so the first one appears without a tween.
  shownBest_ = -1;
  _IsGameOver = false;
  greying_ = false;
  hintShown_ = false;
  _NeedYindao = false;
  animating_ = 0;
  _SelectIndex = -1;
  SetPushBlock(1);
  if (_DCtrl) _DCtrl->SetSelectedIndex(0);
  if (IMsgRst* red = Msg::Send(MsgID::GetTaskRed)) {
    try {
      ShowTaskRed(red->I());
    } catch (const NotImplemented&) {
    }
  }
  RefashTools();
}

bool ElsAddOneWnd::OnUpdate(int32_t tick) {
  if (!Exist()) return false;
  // GameOver just asks for the storage hint; the finger is started here on the following tick.
  if (_NeedYindao) {
    _NeedYindao = false;
    if (_NeedYindaoBox >= 0 && r[static_cast<size_t>(_NeedYindaoBox)] && r[kStorageSlot]) {
      hintShown_ = true;
      SetPushBlock(2);
      Finger::OnTouchMove(SlotGlobal(_NeedYindaoBox), SlotGlobal(kStorageSlot), 1.0f, 999, true, 1);
    }
  }
  if (_PanelUI) {
    // Taken from the views, so the idle hint uses the rotation the player sees.
    std::array<ElsPiece, kBoxMax> shown{};
    for (int32_t i = 0; i < kBoxMax; ++i) {
      if (auto* g = GetGroup(i)) shown[static_cast<size_t>(i)] = g->Piece();
    }
    _PanelUI->TimeUpdate(shown, isGuide || listen_.GuideRunning());
  }
  if (_ScoreLab) _ScoreLab->OnUpdate(tick);
  // Coins can change outside this window, so the rotate buttons are checked on each tick.
  RefashRotate();
  return false;
}

void ElsAddOneWnd::ForgetViews() {
  ++generation_;
  for (auto& g : _Groups) {
    if (!g) continue;
    // The pieces are cleared while the panel still exists, because their units go back to its
    // pool; the panel is destroyed after the loop.
    g->Clear();
    g->Root = nullptr;
  }
  _PanelUI.reset();
  _ScoreLab.reset();
  Finger::Stop();
  r.fill(nullptr);
  rr.fill(nullptr);
  p.fill(nullptr);
  _GamePanel = nullptr;
  _TouchPanel = nullptr;
  _PanelImg = nullptr;
  good = nullptr;
  _DCtrl = nullptr;
  _PushBlock = nullptr;
  _SwitchBtn = _PauseBtn = _TaskBtn = nullptr;
  _GuideLab = nullptr;
  _MaxScoreLab = nullptr;
  animating_ = 0;
  greying_ = false;
}

void ElsAddOneWnd::Close() {
  if (!Exist()) return;
  OnClose();
}

bool ElsAddOneWnd::OnClose() {
  ForgetViews();
  return UIBase::OnClose();
}

void ElsAddOneWnd::OnCloseBtn(toolkit::EventContext&) { Msg::Send(MsgID::Pause); }

ElsGroupUI* ElsAddOneWnd::GetGroup(int32_t i) const {
  if (i < 0 || i >= kBoxMax) return nullptr;
  ElsGroupUI* g = _Groups[static_cast<size_t>(i)].get();
  // A slot whose view is cleared counts as empty, so null covers both "no such slot" and "no
  // piece".
  return g && g->Live() ? g : nullptr;
}

Vector2 ElsAddOneWnd::SlotGlobal(int32_t slot) const {
  const toolkit::Component* a = slot >= 0 && slot < kBoxMax ? r[static_cast<size_t>(slot)] : nullptr;
  if (!a) return {};
  return a->LocalToGlobal(a->Size() * 0.5f);
}

Vector2 ElsAddOneWnd::CellGlobal(int32_t x, int32_t y) const {
  if (!_PanelUI || !_GamePanel) return {};
  return _GamePanel->LocalToGlobal(_PanelUI->CellCentre(x, y));
}

// Brings the views in line with the logical slots. A piece already shown is left as it is, which
// keeps its rotation and its place under the finger.
void ElsAddOneWnd::RefashGroup(const std::array<ElsPiece, kBoxMax>& pieces) {
  if (!Exist() || !_GamePanel) return;
  for (int32_t i = 0; i < kBoxMax; ++i) {
    ElsGroupUI* g = _Groups[static_cast<size_t>(i)].get();
    const ElsPiece& piece = pieces[static_cast<size_t>(i)];
    if (!g) continue;
    if (piece.Empty()) {
      if (g->Live()) g->Clear();
      continue;
    }
    if (g->Live() || g->Landing()) continue;
    const Vector2 rest = _GamePanel->GlobalToLocal(SlotGlobal(i));
    g->Refash(piece, rest, true);
  }
  GameOver(pieces);
}

// Unlike RefashGroup, this replaces pieces that are still showing; storage is not touched.
void ElsAddOneWnd::SwitchAll(const std::array<ElsPiece, kBoxMax>& pieces) {
  if (!Exist() || !_GamePanel) return;
  Msg::PlaySound("1010-方块变灰");
  for (int32_t i = 0; i < 3; ++i) {
    ElsGroupUI* g = _Groups[static_cast<size_t>(i)].get();
    if (!g) continue;
    g->Clear();
    const ElsPiece& piece = pieces[static_cast<size_t>(i)];
    if (!piece.Empty()) g->Refash(piece, _GamePanel->GlobalToLocal(SlotGlobal(i)), true);
  }
  GameOver(pieces);
}

void ElsAddOneWnd::Update3One(const std::array<ElsPiece, kBoxMax>& pieces) {
  if (!Exist() || !_GamePanel) return;
  // Without this, touches would stay refused and a later dead end would go unnoticed.
  _IsGameOver = false;
  if (_PanelUI) _PanelUI->ClearGrey();
  Msg::PlaySound("1010-方块变灰");
  Msg::PlaySound("1010-方块无处可放");
  for (int32_t i = 0; i < 3; ++i) {
    ElsGroupUI* g = _Groups[static_cast<size_t>(i)].get();
    const ElsPiece& piece = pieces[static_cast<size_t>(i)];
    if (!g) continue;
    g->Clear();
    if (piece.Empty()) continue;
    const Vector2 rest = _GamePanel->GlobalToLocal(SlotGlobal(i));
    const Vector2 from = p[static_cast<size_t>(i)] ? _GamePanel->GlobalToLocal(p[static_cast<size_t>(i)]->LocalToGlobal({0, 0})) : rest;
    g->Refash(piece, from, false);
    // Refash took the starting point as the rest position so that the piece appears there; the
    // real slot is set afterwards for drags that return home.
    g->_StartPos = rest;
    if (!g->Root) continue;
    g->Root->SetScale(1, 1);
    // A glow behind the anchor cell while the piece shows in.
    toolkit::Object* glow = nullptr;
    if (auto made = toolkit::Package::Create<toolkit::Component>("WaterSort", "lightCom")) {
      made->SetPivot(0.5f, 0.5f, true);
      made->SetTouchable(false);
      made->SetXY(g->AnchorLocal());
      glow = g->Root->AddChildAt(std::move(made), 0);
    }
    if (!g->_ContentUnits.empty()) {
      toolkit::Object* anchor = g->_ContentUnits[0].View;
      anchor->SetScale(0.3f, 0.3f);
      anchor->TweenScale({1, 1}, 0.2f).SetEase(toolkit::Ease::BackOut());
    }
    // Keeps the window busy until the piece has shrunk into its slot: it waits 0.6 s, moves for
    // 1.0 s, starts to shrink at 2.4 s and is done at 2.6 s. The glow goes at 1.7 s, just after
    // the arrival.
    ++animating_;
    toolkit::Component* root = g->Root;
    const uint32_t gen = generation_;
    DelayedCall(0.6f, [this, gen, root, rest, glow] {
      if (gen != generation_) return;
      root->TweenMove(rest, 1.0f).SetEase(toolkit::Ease{toolkit::EaseKind::Back, toolkit::EaseDir::In});
      DelayedCall(1.1f, [this, gen, glow] {
        if (gen == generation_ && glow) glow->Dispose();
      });
      DelayedCall(1.8f, [this, gen, root] {
        if (gen != generation_) return;
        root->TweenScale({ElsGroupUI::_SmaillSize, ElsGroupUI::_SmaillSize}, 0.2f).OnComplete([this, gen] {
          if (gen == generation_) --animating_;
        });
      });
    });
  }
  GameOver(pieces);
}

bool ElsAddOneWnd::GameOver(const std::array<ElsPiece, kBoxMax>& pieces) {
  if (!_PanelUI) return false;
  StopStorageHint();
  std::array<ElsPiece, kBoxMax> shown = pieces;
  for (int32_t i = 0; i < kBoxMax; ++i) {
    // The view's piece replaces the logical one because it carries the player's rotation.
    if (auto* g = GetGroup(i)) shown[static_cast<size_t>(i)] = g->Piece();
  }
  const bool canRotate = ElsParams::RotateNum(listen_.Coins()) > 0;
  const bool push = listen_.PushAllowed();
  // Whether storing and turning can be paid for goes into the verdict, so a board with no direct
  // place need not be over.
  OverResult res = EvaluateOver(_PanelUI->Board(), shown, push, canRotate);
  _SwitchLightCtl = res.switchLight;
  for (int32_t i = 0; i < kBoxMax; ++i) {
    if (auto* g = GetGroup(i)) g->Root->SetGrayed(!res.fits[static_cast<size_t>(i)]);
  }
  _NeedYindaoBox = res.hintSlot;
  // The storage hint is for a tray that is stuck while storage is empty, open and affordable.
  if (res.trayAllStuck && shown[kStorageSlot].Empty() && push && PushBlock() != 0 && !listen_.GuideRunning()) {
    _NeedYindao = true;
  }
  RefashRotate();
  // _IsGameOver lets the end sequence start once, although this check runs after each refresh.
  if (!res.over || isGuide || listen_.GuideRunning() || _IsGameOver) return false;
  _IsGameOver = true;
  StartGreyOut([this] { listen_.OpenNoMove(); });
  return true;
}

// Greys the cells in random order and then calls done. After 1 s the first cell turns at 0.508 s
// and the hundredth at 1.3 s, about 2.3 s in all. Touches are off until then.
void ElsAddOneWnd::StartGreyOut(std::function<void()> done) {
  greying_ = true;
  DisTouch();
  const uint32_t gen = generation_;
  DelayedCall(1.0f, [this, gen, done = std::move(done)]() mutable {
    if (gen != generation_) return;
    Msg::PlaySound("1010-方块变灰");
    const std::vector<int32_t> order = CommonUtils::RandomNum(100);
    for (size_t k = 0; k < order.size(); ++k) {
      const int32_t cell = order[k];
      const bool last = k + 1 == order.size();
      DelayedCall(0.5f + 0.008f * static_cast<float>(k + 1), [this, gen, cell, last, done] {
        if (gen != generation_) return;
        if (_PanelUI) _PanelUI->SetGrey(cell, true);
        // Each cell's callback holds a copy of done, but the last one alone may call it.
        if (!last) return;
        greying_ = false;
        CanTouch();
        done();
      });
    }
  });
}

void ElsAddOneWnd::SetScore(int32_t score, int32_t best, bool animate) {
  if (_ScoreLab) {
    if (animate) {
      _ScoreLab->SetValue(score, 0, {}, {}, 16, 40);
    } else {
      _ScoreLab->Value = score;
      _ScoreLab->Arrays.clear();
      if (_ScoreLab->Label) _ScoreLab->Label->SetText(TamselStudio::UILabelInt::AddSign(score));
    }
  }
  if (_MaxScoreLab) {
    // At least 1, so a best of 0 does not give the bar an empty range.
    _MaxScoreLab->SetMax(std::max(best, 1));
    // The bar glides just for a best that rises during play; on opening it is set directly.
    if (best > shownBest_ && shownBest_ >= 0 && animate) {
      _MaxScoreLab->TweenValue(best, 0.5f);
    } else {
      _MaxScoreLab->SetValue(best);
    }
    if (auto* title = _MaxScoreLab->Find("title")) title->SetText(std::to_string(best));
    shownBest_ = best;
  }
}

void ElsAddOneWnd::PlayEffect(int32_t lines) {
  if (lines < 2 || !Exist()) return;
  float strength = 2.6f, seconds = 0.2f;
  const char* tx = "show";
  const char* clip = "通用-good";
  if (lines == 3) {
    strength = 3.9f;
    seconds = 0.3f;
    tx = "show2";
    clip = "通用-great";
  } else if (lines >= 4) {
    // Continues the steps below it: two lines give 2.6, three 3.9, four 5.2 and five 6.5, which is
    // 1.3 per line.
    strength = 1.3f * static_cast<float>(lines);
    seconds = 0.5f;
    tx = "show3";
    clip = "通用-perfect";
  }
  toolkit::Component* view = Wnd();
  const Vector2 base = view->XY();
  const uint32_t gen = generation_;
  if (auto* stage = StageOf()) {
    stage->Tweens()
        .Numbers({0}, {1}, seconds)
        .SetDelay(0.1f)
        .SetEase(toolkit::Ease{toolkit::EaseKind::Back, toolkit::EaseDir::InOut})
        .OnUpdate([this, gen, view, base, strength](const toolkit::Tweener& t) {
          if (gen != generation_) return;
          // The shake dies down as the value nears 1. The Back easing runs past both ends, so the
          // value is clamped or the strength could turn negative or exceed its start.
          const float k = strength * (1 - std::clamp(t.Value().x, 0.0f, 1.0f));
          view->SetXY(base + Vector2{Random::Range(-k, k), Random::Range(-k, k)});
        })
        .OnComplete([this, gen, view, base] {
          // The last random offset is taken back, so the window ends exactly where it was.
          if (gen == generation_) view->SetXY(base);
        });
  }
  DelayedCall(0.22f, [this, gen, tx, clip] {
    if (gen != generation_) return;
    if (good) good->PlayTransition(tx);
    Msg::PlaySound(clip);
  });
}

// Swaps the view objects and not their contents: the dragged view becomes the storage view with
// its touch state intact, and the free one takes its old slot.
void ElsAddOneWnd::SwitchBtm(ElsGroupUI* view) {
  if (!view || view->_Solt == kStorageSlot) return;
  const int32_t from = view->_Solt;
  auto& slot = _Groups[static_cast<size_t>(from)];
  if (slot.get() != view) return;
  std::swap(_Groups[static_cast<size_t>(from)], _Groups[kStorageSlot]);
  _Groups[static_cast<size_t>(from)]->MoveTo(from, _GamePanel->GlobalToLocal(SlotGlobal(from)));
  view->MoveTo(kStorageSlot, _GamePanel->GlobalToLocal(SlotGlobal(kStorageSlot)));
  if (Wnd()) Wnd()->PlayTransition("subcoin");
  // Sent after the swap, so the refresh it sets off finds the views already in their new slots.
  Msg::Send(MsgID::SwitchButtom, from, kStorageSlot);
}

bool ElsAddOneWnd::GetDPos(Vector2 rootPos, bool cancel) {
  auto highlight = [this](bool on) {
    if (_DCtrl && _DCtrl->SelectedIndex() != (on ? 1 : 0)) _DCtrl->SetSelectedIndex(on ? 1 : 0);
  };
  // No drop while storage is shut (page 0), occupied or unaffordable, or when the caller cancels;
  // the highlight goes off with it.
  if (PushBlock() == 0 || GetGroup(kStorageSlot) || cancel || !listen_.PushAllowed()) {
    highlight(false);
    return false;
  }
  const toolkit::Component* a = r[kStorageSlot];
  const float reach = a ? a->Width() : 160;
  const Vector2 d = rootPos - SlotGlobal(kStorageSlot);
  // The slot's full width, measured from its centre, is the reach; squares are compared to spare
  // the root.
  const bool over = d.x * d.x + d.y * d.y < reach * reach;
  highlight(over);
  return over;
}

// Clears the first `num` views: 4 includes storage, 3 leaves its piece in place. SyncAll then
// shows whatever board the caller has set.
void ElsAddOneWnd::DataReset(bool guide, int32_t num) {
  isGuide = guide;
  for (int32_t i = 0; i < num && i < kBoxMax; ++i) {
    if (_Groups[static_cast<size_t>(i)]) _Groups[static_cast<size_t>(i)]->Clear();
  }
  if (_PanelUI) {
    _PanelUI->ClearAllTips();
    _PanelUI->ClearGrey();
    _PanelUI->SyncAll();
  }
}

void ElsAddOneWnd::RefashTools() {
  const int32_t coins = listen_.Coins();
  if (_SwitchBtn) {
    const int32_t n = ElsParams::SwitchNum(coins);
    _SwitchBtn->SetTitle(std::to_string(ElsParams::_ELSSwitchCoin));
    if (auto* num = _SwitchBtn->Find("_NumLabel")) num->SetText(std::to_string(n));
    SetPage(_SwitchBtn, "_Model", n <= 0 ? 1 : 0);
  }
  RefashRotate();
}

void ElsAddOneWnd::RefashRotate() {
  const int32_t n = ElsParams::RotateNum(listen_.Coins());
  for (int32_t i = 0; i < kBoxMax; ++i) {
    toolkit::Button* b = rr[static_cast<size_t>(i)];
    if (!b) continue;
    const ElsGroupUI* g = GetGroup(i);
    const bool visible = g && RotationCount(g->Piece().kind) > 1;
    if (b->Visible() != visible) b->SetVisible(visible);
    if (!visible) continue;
    SetPage(b, "HaveNum", n > 0 ? 1 : 0);
    // Bit i belongs to slot i: a value of 5 lights the buttons of slots 0 and 2.
    SetPage(b, "tip", (_SwitchLightCtl >> i) & 1 ? 1 : 0);
    // Formatted in a local buffer and compared first, so a tick without a change does not set the
    // title again.
    char buf[16];
    const int len = std::snprintf(buf, sizeof buf, "%d", n);
    if (b->Title() != std::string_view(buf, static_cast<size_t>(len))) b->SetTitle(std::string(buf, static_cast<size_t>(len)));
  }
}

void ElsAddOneWnd::SetGuideText(std::string_view key, bool lineBreak) {
  if (!_GuideLab) return;
  // A fade still running from the last step would otherwise go on and hide the new text.
  _GuideLab->KillTweens(false);
  _GuideLab->SetAlpha(1);
  if (key.empty()) {
    _GuideLab->SetText("");
  } else if (lineBreak) {
    // The {0} in the text becomes a line break.
    MTextFormat(*_GuideLab, key, {"\n"});
  } else {
    MText(*_GuideLab, key);
  }
}

void ElsAddOneWnd::FadeGuide(float seconds, float delay) {
  if (_GuideLab) _GuideLab->TweenFade(0, seconds).SetEase(toolkit::Ease::Linear()).SetDelay(delay);
}

void ElsAddOneWnd::ShowButtons(bool on) {
  if (_PauseBtn) _PauseBtn->SetVisible(on);
  if (_TaskBtn) _TaskBtn->SetVisible(on);
  if (CoinBtn) CoinBtn->SetVisible(on);
  if (_SwitchBtn) _SwitchBtn->SetVisible(on);
}

void ElsAddOneWnd::ShowTaskRed(int32_t n) {
  if (!_TaskBtn) return;
  SetPage(_TaskBtn, "redstatus", n > 0 ? 1 : 0);
  if (n > 0) _TaskBtn->SetTitle(std::to_string(n));
}

void ElsAddOneWnd::SetPushBlock(int32_t page) {
  if (_PushBlock && _PushBlock->SelectedIndex() != page) _PushBlock->SetSelectedIndex(page);
}

int32_t ElsAddOneWnd::PushBlock() const { return _PushBlock ? _PushBlock->SelectedIndex() : 1; }

void ElsAddOneWnd::StopStorageHint() {
  // Stops just the finger that OnUpdate started; the tutorial's own finger is left running.
  if (!hintShown_) return;
  hintShown_ = false;
  Finger::Stop();
  if (!listen_.GuideRunning()) SetPushBlock(1);
}

void ElsAddOneWnd::OnTouchBegin(Vector2 global) {
  if (!_GamePanel || _IsGameOver) return;
  const Vector2 local = _GamePanel->GlobalToLocal(global);
  int32_t best = -1;
  // Starting from the reach, the nearest slot within it wins; a piece already held or dragged is
  // passed over.
  float bestDist = _DisRect;
  for (int32_t i = 0; i < kBoxMax; ++i) {
    ElsGroupUI* g = GetGroup(i);
    if (!g || g->_OnTouch == 0 || g->_OnTouch == 1) continue;
    const Vector2 d = global - SlotGlobal(i);
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  _SelectIndex = best;
  if (best < 0) return;
  ElsGroupUI* g = GetGroup(best);
  g->OnMoveBegin(local);
  // A piece with exactly one place on the board shows it at once.
  CellPos only;
  if (_PanelUI && _PanelUI->Board().Placements(g->Piece().Cells(), &only) == 1) _PanelUI->SetTips(g->Piece().Cells(), only);
}

void ElsAddOneWnd::OnTouchMove(Vector2 global) {
  if (_SelectIndex < 0 || !_GamePanel) return;
  if (ElsGroupUI* g = GetGroup(_SelectIndex)) g->OnMoveUpdate(_GamePanel->GlobalToLocal(global));
}

void ElsAddOneWnd::OnTouchEnd(Vector2) {
  if (_SelectIndex < 0) return;
  ElsGroupUI* g = _Groups[static_cast<size_t>(_SelectIndex)].get();
  // Forgotten before the release is handled, because OnMoveEnd may move this view to another slot.
  _SelectIndex = -1;
  if (g && !g->Landing()) g->OnMoveEnd();
}

// The controller asks this before it deals or lets the refresh tool act, so a new moving state of
// the window has to be reported here as well.
bool ElsAddOneWnd::Busy() const {
  if (greying_ || animating_ > 0) return true;
  // The tutorial's pauses and the end sequence hold touches off.
  if (TouchBlocked()) return true;
  if (_PanelUI && _PanelUI->Bursting()) return true;
  auto* stage = toolkit::Stage::Current();
  for (const auto& g : _Groups) {
    if (!g) continue;
    if (g->Landing() || g->_Rotateing) return true;
    // A piece sliding in or going back to its slot.
    if (stage && g->Root && g->Root->Visible() && stage->Tweens().IsTweening(g->Root)) return true;
  }
  return false;
}

}  // namespace Els
