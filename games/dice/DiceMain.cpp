/*
 * Holds the game window and the parts that run on it: the piece slot, the drag of that piece onto
 * the desk, the score wheels and the collection bar. Touches on the slot either turn the piece or
 * start a drag. A drag previews its merge, and an accepted drop goes to DiceFlow, after which a
 * message asks for the next piece. The parts read the piece from FactoryMgr and the scores from
 * GlobalData, and end times such as swapUntil_ and flyUntil_ keep new touches out while an
 * animation runs. OnOpen builds the parts in order of dependency and OnClose takes them down in
 * reverse.
 */
#include "games/dice/DiceMain.h"

#include <algorithm>
#include <cmath>

#include "framework/bus/Msg.h"
#include "framework/lang/TextSetters.h"
#include "games/dice/DeskView.h"
#include "games/dice/DiceEffects.h"
#include "games/dice/DiceFlow.h"
#include "games/dice/DiceGuide.h"
#include "games/dice/DiceView.h"
#include "games/dice/UIDice.h"
#include "games/dice/model/DiceCheck.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/DiceHistory.h"
#include "games/dice/model/FactoryMgr.h"
#include "games/dice/model/GameCenter.h"
#include "games/dice/model/GlobalData.h"
#include "games/dice/model/StaticTool.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/Transition.h"

namespace Dice {

namespace {

// The dice in the slot are drawn at 0.84 of the size they have under the finger, so offsets inside
// the drag agent have to be scaled by it when the piece flies back.
constexpr float kSlotScale = 0.84f;
// A press that moves farther than this becomes a drag; a shorter one stays a click and turns the
// piece.
constexpr float kDragThreshold = 8;
constexpr float kDigitHeight = 72;
constexpr float kWheelPitch = 56;
constexpr float kWheelWidth = 52;

double Now() { return DiceDataMgr::Now(); }

// Where a child's centre is in `space`'s units.
engine::Vector2 CentreIn(const toolkit::Object* o, const toolkit::Object* space) {
  return space ? space->GlobalToLocal(GlobalCenter(o)) : GlobalCenter(o);
}

}  // namespace

// ---------------------------------------------------------------- DiceCur

DiceCur::DiceCur(DiceMain& wnd) : wnd_(wnd) {
  Slot = wnd.Wnd()->Get<toolkit::Component>("_Rotate");
  if (!Slot) {
    engine::log::Error("dice: the game window has no piece slot");
    return;
  }
  Zero = Slot->Get<toolkit::Component>("_Zero");
  Point = Slot->Get<toolkit::Component>("_Point");
  SingleA = Slot->Get<toolkit::Component>("_SingleA");
  SingleB = Slot->Get<toolkit::Component>("_SingleB");
  UIDouble = Slot->Get<toolkit::Component>("_UIDouble");
  PairBtn = UIDouble ? UIDouble->Get<toolkit::Component>("_UIDouble") : nullptr;
  DiceA = PairBtn ? PairBtn->Get<toolkit::Component>("_DiceA") : nullptr;
  DiceB = PairBtn ? PairBtn->Get<toolkit::Component>("_DiceB") : nullptr;
  Blank = Slot->Find("_Blank");
}

// Rebuilds the pose instead of storing it: reset puts the pair at type 0, then each turn is played
// and stopped at its end. Type 3 runs t0, t1 and t2; type 0 runs none. Turns still playing are
// stopped first, or they would go on moving the dice afterwards.
void DiceCur::PlacePair(int type) {
  if (!PairBtn || !DiceA || !DiceB) return;
  // The turns from type 0 to `type` applied at their end, so the dice stand where that type puts them.
  for (const auto& t : PairBtn->Transitions()) t->Stop(false, false);
  if (auto* t = PairBtn->GetTransition("reset")) {
    t->Play();
    t->Stop(true, false);
  }
  for (int k = 0; k < type; ++k) {
    if (auto* t = PairBtn->GetTransition("t" + std::to_string(k))) {
      t->Play();
      t->Stop(true, false);
    }
  }
  // The die that lies right or below draws on top.
  bool aFirst = type == 2 || type == 3;
  PairBtn->SetChildIndex(aFirst ? DiceB : DiceA, 0);
}

// A single piece uses SingleA alone at the place of Zero; a pair uses the nested UIDouble, and the
// two single dice serve it only for the flight in Tween. Each branch therefore hides the other
// form.
void DiceCur::SetData(bool reset) {
  if (!Slot) return;
  const DiceInfo* piece = FactoryMgr::Current_();
  Slot->SetVisible(true);
  if (piece->single) {
    if (SingleA) {
      // A flight cut short could have left the die off its place, so its tweens are stopped before
      // place and scale are set again.
      SingleA->KillTweens();
      SingleA->SetVisible(true);
      SingleA->SetXY(Zero ? Zero->XY() : SingleA->XY());
      SingleA->SetScale(kSlotScale, kSlotScale);
      UIDice::ShowFace(SingleA, piece->a, piece->SuperID1);
    }
    if (SingleB) SingleB->SetVisible(false);
    if (UIDouble) UIDouble->SetVisible(false);
    if (Zero) Zero->SetVisible(false);
    return;
  }
  if (SingleA) SingleA->SetVisible(false);
  if (SingleB) SingleB->SetVisible(false);
  if (Zero) Zero->SetVisible(true);
  if (UIDouble) UIDouble->SetVisible(true);
  UIDice::ShowFace(DiceA, piece->a, piece->SuperID1);
  UIDice::ShowFace(DiceB, piece->b, piece->SuperID2);
  if (DiceA) DiceA->SetVisible(true);
  if (DiceB) DiceB->SetVisible(true);
  (void)reset;  // the pair always starts from type 0's places, then turns to its own
  PlacePair(piece->type);
}

void DiceCur::Tween(std::function<void()> cb) {
  if (!Slot) {
    if (cb) cb();
    return;
  }
  SetData(true);
  const DiceInfo* piece = FactoryMgr::Current_();
  // Covers the longest flight, the second die's 0.1 s wait plus 0.3 s, so the piece can be neither
  // turned nor dragged before it has landed.
  busyUntil_ = Now() + 0.5;
  const engine::Vector2 from = Point ? Point->XY() : engine::Vector2{};
  auto fly = [this, from](toolkit::Component* die, engine::Vector2 to, float delay, std::function<void()> landed) {
    if (!die) return;
    die->KillTweens();
    die->SetXY(from);
    die->SetScale(0.35f, 0.35f);
    // A die that has to wait stays hidden, or it would be seen resting at the start point.
    die->SetVisible(delay <= 0);
    After(delay, [this, die, to, landed = std::move(landed)] {
      if (!wnd_.Exist()) return;
      die->SetVisible(true);
      die->TweenScale({kSlotScale, kSlotScale}, 0.3f);
      die->TweenMove(to, 0.3f).OnComplete(landed);
    });
  };
  if (piece->IsSuper) {
    if (SingleA) SingleA->PlayTransition("tran");
    if (cb) cb();
    return;
  }
  if (piece->single) {
    fly(SingleA, Zero ? Zero->XY() : from, 0, [this, cb] {
      if (SingleA) SingleA->PlayTransition("tran");
      if (cb) cb();
    });
    return;
  }
  // A pair: each die flies to its place and shows there.
  if (DiceA) DiceA->SetVisible(false);
  if (DiceB) DiceB->SetVisible(false);
  // SetData has already posed the pair for its type, so these centres are the final places, given
  // in the units of the slot the single dice move in.
  const engine::Vector2 toA = CentreIn(DiceA, Slot), toB = CentreIn(DiceB, Slot);
  UIDice::ShowFace(SingleA, piece->a, piece->SuperID1);
  UIDice::ShowFace(SingleB, piece->b, piece->SuperID2);
  fly(SingleA, toA, 0, [this] {
    if (SingleA) SingleA->SetVisible(false);
    if (DiceA) DiceA->SetVisible(true);
  });
  // The second die starts last and so lands last; the callback hangs on it alone and runs once for
  // the pair.
  fly(SingleB, toB, 0.1f, [this, cb] {
    if (SingleB) SingleB->SetVisible(false);
    if (DiceB) DiceB->SetVisible(true);
    if (UIDouble) UIDouble->PlayTransition("tran");
    if (cb) cb();
  });
}

void DiceCur::Hide() {
  if (Slot) {
    for (auto* o : {SingleA, SingleB, UIDouble, Zero}) {
      if (o) o->SetVisible(false);
    }
  }
}

void DiceCur::Show() { SetData(false); }

// Looks at the turn transitions as well as the flight time, so another click has no effect until
// the running turn is over.
bool DiceCur::Animating() const {
  if (Now() < busyUntil_) return true;
  if (PairBtn) {
    for (const auto& t : PairBtn->Transitions()) {
      if (t->Playing()) return true;
    }
  }
  return false;
}

engine::Vector2 DiceCur::DragFrom() const {
  if (!Slot) return {};
  const DiceInfo* piece = FactoryMgr::Current_();
  if (piece->single) return GlobalCenter(Zero ? static_cast<toolkit::Object*>(Zero) : SingleA);
  // The left or upper die leads: DiceA for types 0 and 1, DiceB for 2 and 3. It has to be the one
  // the drag agent carries as _DiceA, since StartDrag and FlyBack line the two up by this point.
  return GlobalCenter(piece->type >= 2 ? DiceB : DiceA);
}

engine::Vector2 DiceCur::Center() const { return Zero ? GlobalCenter(Zero) : GlobalCenter(Slot); }

// ---------------------------------------------------------------- DiceFactory

DiceFactory::DiceFactory(DiceMain& wnd) : Cur(wnd), wnd_(wnd) {}

bool DiceFactory::Busy() const { return Now() < swapUntil_ || Cur.Animating(); }

void DiceFactory::OnClickRotate() {
  if (!GlobalData::CanTouch() || Busy() || wnd_.DragDrop->Dragging()) return;
  DiceInfo* piece = FactoryMgr::Current_();
  if (piece->single) return;
  // In the first tutorial only the third piece may be turned, and only from type 0 to 1, the pose
  // that fits the cells RefreshA allows for it.
  if (StaticTool::IsGuideA() && !(FactoryMgr::Index == 3 && piece->type == 0)) return;
  GlobalData::HoldOn(0.2);
  Msg::PlaySound("骰子-旋转");
  if (Cur.PairBtn) {
    // The transition is named after the pose it leaves, so it is chosen before Rotate changes the
    // type. From type 3, t3 plays and next is 0, which puts DiceA below DiceB again.
    int next = (piece->type + 1) % 4;
    Cur.PairBtn->SetChildIndex(next >= 2 ? Cur.DiceB : Cur.DiceA, 0);
    Cur.PairBtn->PlayTransition("t" + std::to_string(piece->type));
  }
  piece->Rotate();
  // The third tutorial step reads the type just changed: its hints go from turning the piece to
  // dropping it.
  if (wnd_.Guide) wnd_.Guide->Refresh();
}

// A drag is cancelled before the piece is hidden, because Cancel shows the piece again. The copy
// keeps the old faces for the shuffle effect. After 0.5 s `replace` changes the model before the
// window is asked for, and a window that exists is then refreshed; swapUntil_ keeps touches out
// meanwhile.
void DiceFactory::Swap(const char* clip, std::function<void()> replace) {
  if (wnd_.DragDrop) wnd_.DragDrop->Cancel();
  DiceInfo copy = *FactoryMgr::Current_();
  Cur.Hide();
  if (UIShuffle* s = UIShuffle::Get()) s->Tween(Cur.Center(), copy, {});
  Msg::PlaySound(clip);
  swapUntil_ = Now() + 0.5;
  After(0.5f, [this, replace = std::move(replace)] {
    replace();
    if (wnd_.Exist()) wnd_.Reftesh();
  });
}

void DiceFactory::FreeShuffle() {
  Swap("刷新", [] { FactoryMgr::SetNull(); });
}

void DiceFactory::SetTool(int32_t tool) {
  if (tool < 1 || tool > 3) {
    engine::log::Warn("dice: there is no tool {}", tool);
    return;
  }
  Swap("骰子-刷新", [tool] { FactoryMgr::SetTool(tool); });
}

// ---------------------------------------------------------------- DiceDragDrop

DiceDragDrop::DiceDragDrop(DiceMain& wnd) : wnd_(wnd) {
  auto made = MakeGameComponent("DragDropAgent", &Agent);
  if (made) {
    made->SetTouchable(false);
    made->SetVisible(false);
    Agent = wnd.Wnd()->Add(std::move(made));
  }
  ErrorPos = wnd.Factory ? wnd.Factory->Cur.Center() : engine::Vector2{};
}

DiceDragDrop::~DiceDragDrop() {
  if (Agent) ForgetUtilsComponent(Agent);
}

engine::Vector2 DiceDragDrop::PosA() const { return GlobalCenter(Agent ? Agent->Find("_DiceA") : nullptr); }
engine::Vector2 DiceDragDrop::PosB() const { return GlobalCenter(Agent ? Agent->Find("_DiceB") : nullptr); }

// A piece in flight counts as well as a held one: flyUntil_ spans the way back to the slot or the
// 0.05 s landing.
bool DiceDragDrop::Busy() const { return Draging || Now() < flyUntil_; }

void DiceDragDrop::OnTouchBegin(engine::Vector2 pos) {
  pressed_ = true;
  moved_ = false;
  down_ = pos;
}

void DiceDragDrop::OnTouchMove(engine::Vector2 pos) {
  if (!pressed_) return;
  if (!Draging && !moved_ && std::hypot(pos.x - down_.x, pos.y - down_.y) > kDragThreshold) {
    // Set even if StartDrag refuses, so one press tries once and its release no longer counts as a
    // click. Moving 6 across and 6 down is about 8.5 units and passes the threshold; 5 and 5,
    // about 7.1, does not.
    moved_ = true;
    StartDrag(pos);
  }
  if (Draging) Follow(pos);
}

void DiceDragDrop::OnTouchEnd(engine::Vector2 pos) {
  pressed_ = false;
  if (!Draging) return;
  // The last move may lie short of the release point, and OnDrop reads the cells from where the
  // agent stands.
  Follow(pos);
  if (wnd_.Exist() && wnd_.Wnd()->Visible()) {
    OnDrop();
  } else {
    Msg::Send(MsgID::DiceDropError);
  }
}

bool DiceDragDrop::OnClick() { return !moved_; }

bool DiceDragDrop::StartDrag(engine::Vector2 pos) {
  if (!Agent || !GlobalData::CanTouch() || wnd_.Factory->Busy() || Now() < flyUntil_) return false;
  DiceInfo* piece = FactoryMgr::Current_();
  if (StaticTool::IsGuideA()) {
    GuideManager::HideHand();
    // The third tutorial piece has to be turned first: while it is type 0 the hand shows its path
    // again and no drag begins.
    if (FactoryMgr::Index == 3 && piece->type == 0) {
      GuideManager::Show();
      return false;
    }
  }
  // The piece keeps where the finger took it: its die stays under the finger's first touch.
  grab_ = wnd_.Factory->Cur.DragFrom() - down_;
  wnd_.Factory->Cur.Hide();
  UIDice::SetDragData(Agent, *piece);
  Agent->KillTweens();
  Agent->SetScale(1, 1);
  Agent->SetVisible(true);
  Agent->BringToFront();
  Draging = true;
  // CheckPosition does not return -2, so the first DragMove after a start takes its cells as new
  // and shows them.
  LastA = LastB = -2;
  Follow(pos);
  return true;
}

void DiceDragDrop::Follow(engine::Vector2 pos) {
  if (!Agent) return;
  auto* a = Agent->Find("_DiceA");
  engine::Vector2 local = wnd_.Wnd()->GlobalToLocal(pos + grab_);
  // Puts _DiceA, not the agent's own origin, on the point. The agent is at scale 1 during a drag,
  // so the child's offset needs no scaling.
  Agent->SetXY(local - (a ? a->XY() : engine::Vector2{}));
}

// Gives the first cell, or -999 when the piece can't go there; b is the second cell, and -1 for a
// single piece. After a refusal b may still hold the cell under the second die, so callers have to
// test the returned value, not b.
int32_t DiceDragDrop::CheckPosition(int32_t& b) const {
  b = -1;
  if (!wnd_.Desk) return -999;
  const DiceInfo* piece = FactoryMgr::Current_();
  int32_t a = wnd_.Desk->CellAt(PosA());
  if (piece->single) return a >= 0 && DiceDataMgr::InDeskA(a) ? a : -999;
  b = wnd_.Desk->CellAt(PosB());
  if (a >= 0 && b >= 0 && DiceDataMgr::InDeskAB(a, b)) return a;
  return -999;
}

bool DiceDragDrop::OnUpdate(int32_t) {
  if (Draging) DragMove();
  // The desk is reset at the next update, so each way of ending a drag needs only to set the flag.
  if (endedDrag_) {
    endedDrag_ = false;
    if (wnd_.Desk) wnd_.Desk->Reset();
  }
  return true;
}

void DiceDragDrop::DragMove() {
  int32_t b = -1;
  int32_t a = CheckPosition(b);
  // This runs at each update of a drag, but the merge search and the preview are repeated only
  // when a cell has changed.
  if (a == LastA && b == LastB) return;
  LastA = a;
  LastB = b;
  wnd_.Desk->SetSelect(a, b);
  if (a < 0) {
    DiceCheck::Reset();
    wnd_.Desk->ClearPreview();
    return;
  }
  const DiceInfo* piece = FactoryMgr::Current_();
  DiceCheck::LoopAB(piece->single, a, piece->ValueA(), b, piece->ValueB());
  wnd_.Desk->ShowPreview();
}

// The move takes 0.1 s and the scaling 0.3 s; then the agent gives way to the piece in the slot,
// and flyUntil_ refuses a new drag until that time. `hand` is set when CanDrop refused the cells,
// and replays the tutorial's hand.
void DiceDragDrop::FlyBack(bool hand) {
  Draging = false;
  endedDrag_ = true;
  if (!Agent) return;
  flyUntil_ = Now() + 0.3;
  auto* a = Agent->Find("_DiceA");
  // Measured at the size the agent will have shrunk to, so that its die ends over the one in the
  // slot.
  engine::Vector2 offset = a ? a->XY() * kSlotScale : engine::Vector2{};
  engine::Vector2 to = wnd_.Wnd()->GlobalToLocal(wnd_.Factory->Cur.DragFrom()) - offset;
  Agent->KillTweens();
  Agent->TweenScale({kSlotScale, kSlotScale}, 0.3f);
  Agent->TweenMove(to, 0.1f);
  After(0.3f, [this, hand] {
    if (!wnd_.Exist()) return;
    if (Agent) Agent->SetVisible(false);
    wnd_.Factory->Cur.Show();
    if (hand) GuideManager::Show();
  });
}

void DiceDragDrop::DropError() { FlyBack(false); }

// Ends a drag without a flight and shows the piece in the slot at once. With no drag going it just
// forgets the press, so it can be called before hiding, pausing or swapping without a test.
void DiceDragDrop::Cancel() {
  pressed_ = false;
  if (!Draging) return;
  Draging = false;
  endedDrag_ = true;
  DiceCheck::Reset();
  if (wnd_.Desk) wnd_.Desk->ClearPreview();
  if (Agent) {
    Agent->KillTweens();
    Agent->SetVisible(false);
  }
  if (wnd_.Factory) wnd_.Factory->Cur.Show();
}

void DiceDragDrop::OnDrop() {
  Draging = false;
  endedDrag_ = true;
  DiceCheck::Reset();
  wnd_.Desk->ClearPreview();
  int32_t b = -1;
  int32_t a = CheckPosition(b);
  // Asked before the plain miss, so a drop on cells that are not allowed brings the tutorial's
  // hand back, while an ordinary miss plays a sound and flies home.
  if (!DiceDataMgr::CanDrop(a, b)) {
    FlyBack(true);
    return;
  }
  if (a < 0) {
    Msg::PlaySound("骰子-骰子放回原点");
    FlyBack(false);
    return;
  }
  if (wnd_.Guide) wnd_.Guide->GuideMaskCheck();
  // Copied, as the landing runs 0.05 s later and has to insert what was dropped, even if the
  // current piece has changed by then.
  const DiceInfo piece = *FactoryMgr::Current_();
  flyUntil_ = Now() + 0.05;
  auto* da = Agent->Find("_DiceA");
  engine::Vector2 to = wnd_.Wnd()->GlobalToLocal(wnd_.Desk->CellCenter(a)) - (da ? da->XY() : engine::Vector2{});
  Agent->KillTweens();
  Agent->TweenMove(to, 0.05f).OnComplete([this, piece, a, b] {
    Msg::PlaySound("骰子-骰子放下");
    if (Agent) Agent->SetVisible(false);
    if (piece.single) {
      DiceFlow::Insert(a, piece.a, piece.SuperID1, true);
    } else {
      // Only the second insert starts the chain, so merges are looked for when both dice lie on
      // the desk.
      DiceFlow::Insert(a, piece.ValueA(), piece.MarkA(), false);
      DiceFlow::Insert(b, piece.ValueB(), piece.MarkB(), true);
    }
    FactoryMgr::SetNull();
    Msg::Send(MsgID::DiceRefresh);
  });
}

// ---------------------------------------------------------------- DiceUI

DiceUI::DiceUI(DiceMain& wnd) : wnd_(wnd) {
  Best = wnd.Wnd()->Get<toolkit::Button>("_Best");
  Score = wnd.Wnd()->Get<toolkit::Component>("_Score");
  // Wheel 0 is the ones digit, found as _List1. Item k is labelled k, so a digit is also its
  // item's index, which Scroll relies on.
  for (int i = 0; i < kWheels; ++i) {
    auto* list = Score ? Score->Get<toolkit::List>("_List" + std::to_string(i + 1)) : nullptr;
    Array[static_cast<size_t>(i)] = list;
    if (!list) continue;
    for (int k = 0; k < list->NumItems(); ++k) {
      auto* item = dynamic_cast<toolkit::Component*>(list->GetChildAt(k));
      if (auto* title = item ? item->Find("title") : nullptr) title->SetText(std::to_string(k));
    }
  }
}

// Shows five wheels at least and kWheels at most, centred, with the ones wheel at the right. Five
// take 5 * 56 - 4 = 276 units, as the gap after the last one is dropped: wheel 4 stands at x0 and
// wheel 0 at x0 + 224. The background reaches 20 units farther on either side.
void DiceUI::Layout(int32_t count) {
  wheels_ = std::clamp(count, 5, kWheels);
  if (!Score) return;
  const float total = static_cast<float>(wheels_) * kWheelPitch - (kWheelPitch - kWheelWidth);
  const float x0 = (Score->Width() - total) * 0.5f;
  for (int i = 0; i < kWheels; ++i) {
    auto* list = Array[static_cast<size_t>(i)];
    if (!list) continue;
    list->SetVisible(i < wheels_);
    list->SetX(x0 + static_cast<float>(wheels_ - 1 - i) * kWheelPitch);
  }
  for (const char* part : {"bg", "shadow"}) {
    if (auto* o = Score->Find(part)) {
      o->SetSize(total + 40, o->Height());
      o->SetX(x0 - 20);
    }
  }
}

void DiceUI::Scroll(int32_t index, int32_t item, float seconds) {
  auto* list = Array[static_cast<size_t>(index)];
  if (!list) return;
  auto& handle = scrolls_[static_cast<size_t>(index)];
  // A scroll still running on this wheel would go on writing its position, so it is stopped before
  // a new roll and also before a jump. Digit 7 then lies at 7 * 72 = 504.
  handle.Kill();
  const float to = static_cast<float>(item) * kDigitHeight;
  auto* stage = toolkit::Stage::Current();
  if (!stage || seconds <= 0) {
    list->SetScrollPos({0, to});
    return;
  }
  const float from = list->ScrollPos().y;
  handle = toolkit::TweenManager::HandleOf(stage->Tweens().Numbers({from}, {to}, seconds).OnUpdate(
      [list](const toolkit::Tweener& t) { list->SetScrollPos({0, t.Value().x}); }));
}

// Rolls to 9 first and from there to the digit, 0.15 s each, so a wheel whose digit is unchanged
// still spins if the digit is below 9.
void DiceUI::SetScore(int32_t index, int32_t digit) {
  if (index < 0 || index >= kWheels) return;
  Scroll(index, 9, 0.15f);
  digit = std::min(digit, 9);
  After(0.15f, [this, index, digit] {
    if (wnd_.Exist()) Scroll(index, digit, 0.15f);
  });
}

// Sets the wheels at once, without rolling. A score of 1230 has four digits, gets the minimum of
// five wheels and shows 0, 3, 2, 1, 0 from the ones up.
void DiceUI::Reset() {
  if (Best) Best->SetTitle(std::to_string(GlobalData::HigthScore()));
  int32_t s = GlobalData::Score();
  int32_t digits = s <= 0 ? 1 : static_cast<int32_t>(std::to_string(s).size());
  Layout(digits);
  for (int i = 0; i < kWheels; ++i) {
    int32_t d = s % 10;
    s /= 10;
    shown_[static_cast<size_t>(i)] = d;
    scrolls_[static_cast<size_t>(i)].Kill();
    Scroll(i, d, 0);
  }
}

void DiceUI::Refresh() {
  if (Best) {
    std::string best = std::to_string(GlobalData::HigthScore());
    if (Best->Title() != best) Best->SetTitle(std::move(best));
  }
  int32_t s = GlobalData::Score();
  std::array<int32_t, kWheels> d{};
  int32_t digits = 0;
  for (int i = 0; i < kWheels; ++i) {
    d[static_cast<size_t>(i)] = s % 10;
    if (s > 0) digits = i + 1;
    s /= 10;
  }
  // The row only grows here; Reset is what makes it narrower again.
  if (digits > wheels_) Layout(digits);
  int highest = -1;
  // The wheels up to the highest changed one all roll, unchanged ones among them too. From 195 to
  // 205 that is wheel 2, so three wheels roll, starting at 0, 0.3 and 0.6 s; 0.3 s is the time one
  // SetScore takes.
  for (int i = 0; i < kWheels; ++i) {
    if (d[static_cast<size_t>(i)] != shown_[static_cast<size_t>(i)]) highest = i;
  }
  if (highest < 0) return;
  SetScore(0, d[0]);
  for (int k = 1; k <= highest; ++k) {
    int32_t digit = d[static_cast<size_t>(k)];
    After(0.3f * static_cast<float>(k), [this, k, digit] {
      if (wnd_.Exist()) SetScore(k, digit);
    });
  }
  // Holds the score being rolled to, not what the wheels show at the moment, so a refresh during
  // the roll compares with the newest target.
  shown_ = d;
}

// ---------------------------------------------------------------- DiceCollect

DiceCollect::DiceCollect(DiceMain& wnd) : wnd_(wnd) {
  Bar = wnd.Wnd()->Get<toolkit::Component>("_Collect");
  SuperDice = Bar ? Bar->Get<toolkit::Component>("_SuperDice") : nullptr;
  Mask = Bar ? Bar->Find("mask") : nullptr;
  Bg = Bar ? Bar->Get<toolkit::Component>("_Bg") : nullptr;
  Title = Bar ? Bar->Find("title") : nullptr;
  Super = wnd.Wnd()->Get<toolkit::Button>("_Super");
  // The mask's width as laid out stands for a full bar, so it has to be read before ShowFill
  // resizes it.
  fullWidth_ = Mask ? Mask->Width() : 0;
  if (Super) Super->OnClick([this](toolkit::EventContext&) { OnSuper(); });
}

void DiceCollect::ShowTitles() {
  std::string t = std::to_string(OldScore) + "/100";
  if (Title && Title->Text() != t) Title->SetText(t);
  if (Super && Super->Title() != t) Super->SetTitle(std::move(t));
}

void DiceCollect::ShowFill() {
  if (!Mask) return;
  // Up to one percent the fill is hidden; above that it is never narrower than 32 units, however
  // small the share.
  Mask->SetVisible(fill_ > 0.01f);
  Mask->SetSize(std::max(32.0f, fullWidth_ * fill_), Mask->Height());
}

// Taking one off first keeps the round amounts in the lower stage: 1 to 20 give page 0, 21 to 40
// page 1, and 81 to 100 page 4.
void DiceCollect::ShowStage(int32_t amount) { SetPage(Bg, "status", amount == 0 ? 0 : std::min(4, (amount - 1) / 20)); }

void DiceCollect::Reset() {
  int32_t amount = std::min(GlobalData::CollectScore, GlobalData::kCollectFull);
  CollectScore = static_cast<float>(amount);
  OldScore = amount;
  // Kept without the cap, as Refresh compares it with the raw amount.
  last_ = GlobalData::CollectScore;
  fill_ = static_cast<float>(amount) / 100.0f;
  if (SuperDice) {
    SuperDice->SetGrayed(amount < GlobalData::kCollectFull);
    SuperDice->SetVisible(amount < GlobalData::kCollectFull);
  }
  if (Super) Super->SetVisible(amount >= GlobalData::kCollectFull);
  ShowFill();
  ShowStage(amount);
  ShowTitles();
  Loop = false;
}

// Acts only on a change. Below full the button hides; on reaching full the die flies to the
// button, which shows on arrival; a rise beyond full leaves both as they are. The number and the
// fill then follow step by step in OnUpdate, for which Loop is set.
void DiceCollect::Refresh() {
  const int32_t amount = GlobalData::CollectScore;
  if (amount == last_) return;
  const int32_t before = last_;
  last_ = amount;
  const int32_t full = GlobalData::kCollectFull;
  if (amount < full) {
    if (SuperDice) SuperDice->SetVisible(true);
    if (Super) Super->SetVisible(false);
    if (SuperDice) SuperDice->SetGrayed(true);
  } else if (before < full) {
    if (SuperDice) SuperDice->SetVisible(false);
    UISuperDice::Get(GlobalCenter(SuperDice), GlobalCenter(Super), 0, [this] {
      // The bar may have been emptied during the flight, and then the button has to stay hidden.
      if (!wnd_.Exist() || !Super || GlobalData::CollectScore < GlobalData::kCollectFull) return;
      Super->SetVisible(true);
      if (auto* t = Super->TitleField()) {
        t->SetAlpha(0);
        t->TweenFade(1, 1.0f);
      }
      if (wnd_.Guide) wnd_.Guide->ToolHint();
    }, 1.0f / 60.0f);
  }
  CollectScore = static_cast<float>(std::min(amount, full));
  const int32_t shown = std::min(amount, full);
  After(1.0f, [this, shown] {
    if (wnd_.Exist()) ShowStage(shown);
  });
  Loop = true;
}

bool DiceCollect::OnUpdate(int32_t tick) {
  if (!Loop) return false;
  const int32_t target = static_cast<int32_t>(CollectScore);
  Tick_ += tick;
  // The number climbs by one per 100 tick units. A long frame of 250 makes two steps and leaves 50
  // for the next update.
  while (Tick_ >= 100) {
    Tick_ -= 100;
    if (OldScore < target) {
      ++OldScore;
    } else if (OldScore > target) {
      OldScore = target;  // a pick empties the bar at once
    }
  }
  ShowTitles();
  const float goal = CollectScore / 100.0f;
  // Closes a share of the gap in proportion to the tick, 16 percent at a tick of 16, and at most
  // the whole gap. Such an approach may never quite arrive, so it snaps within 0.01; the equality
  // test that ends the loop depends on that.
  fill_ += (goal - fill_) * std::min(static_cast<float>(tick) * 0.01f, 1.0f);
  if (std::abs(goal - fill_) < 0.01f) fill_ = goal;
  ShowFill();
  if (target >= GlobalData::kCollectFull && SuperDice) SuperDice->SetGrayed(false);
  if (fill_ == goal && OldScore == target) Loop = false;
  return true;
}

void DiceCollect::OnSuper() {
  if (wnd_.Guide) wnd_.Guide->StopToolHint();
  // Reset here as well, because StopToolHint returns early when no hint is marked as shown.
  if (wnd_.GuideCtrl && wnd_.GuideCtrl->SelectedIndex() == 2) wnd_.GuideCtrl->SetSelectedIndex(0);
  Msg::Send(MsgID::OpenDiceTool);
}

// ---------------------------------------------------------------- DiceMain

DiceMain::DiceMain() = default;

DiceMain::~DiceMain() {
  // Another window may have registered itself since, so the entry is cleared only if it is this
  // one.
  if (DiceFlow::Main == this) DiceFlow::Main = nullptr;
}

// The order matters: DiceDragDrop reads the slot's centre from the factory, so the factory is
// built first, and DiceFlow is given the window only when its parts exist.
void DiceMain::OnOpen() {
  toolkit::Component* view = Wnd();
  Effects = view->Get<toolkit::Component>("_Effects");
  EffectLayer::Set(Effects);
  GuideCtrl = view->GetController("guide");
  Desk = std::make_unique<DeskView>(view->Get<toolkit::Component>("_Desk"));
  Factory = std::make_unique<DiceFactory>(*this);
  DragDrop = std::make_unique<DiceDragDrop>(*this);
  UI = std::make_unique<DiceUI>(*this);
  Collect = std::make_unique<DiceCollect>(*this);
  Guide = std::make_unique<DiceGuide>(*this);
  Pause = view->Get<toolkit::Button>("_Pause");
  if (Pause) {
    Pause->OnClick([this](toolkit::EventContext&) {
      // A held piece goes back to the slot before the pause message is sent.
      if (DragDrop) DragDrop->Cancel();
      Msg::Send(MsgID::Pause);
    });
  }
  ShuaXin = view->Get<toolkit::Button>("_ShuaXin");
  if (ShuaXin) {
    ShuaXin->OnClick([this](toolkit::EventContext&) {
      if (GlobalData::CanTouch() && !StaticTool::IsGuideA() && !StaticTool::IsGuideB && !Factory->Busy()) {
        Msg::Send(MsgID::OpenShuffleShop);
      }
    });
  }
  // The blank area takes the touches for the piece. A click may also follow a press that was
  // dragged, and DragDrop's OnClick sorts it out so that only a still press turns the piece.
  if (toolkit::Object* blank = Factory->Cur.Blank) {
    blank->On(toolkit::EventType::TouchBegin, [this](toolkit::EventContext& c) { DragDrop->OnTouchBegin(c.Position()); });
    blank->On(toolkit::EventType::TouchMove, [this](toolkit::EventContext& c) { DragDrop->OnTouchMove(c.Position()); });
    blank->On(toolkit::EventType::TouchEnd, [this](toolkit::EventContext& c) { DragDrop->OnTouchEnd(c.Position()); });
    blank->OnClick([this](toolkit::EventContext&) {
      if (DragDrop->OnClick()) Factory->OnClickRotate();
    });
  }
  if (toolkit::Component* collect = Collect->Bar) {
    DiceEffect::Target1 = GlobalCenter(collect->Find("_Blank1"));
    DiceEffect::Target2 = GlobalCenter(collect->Find("_Blank2"));
  }
  DiceFlow::Main = this;
  CanTouch();
  UIBase::OnOpen();
}

// A started game with dice in memory goes on and keeps its piece. The tutorial on an empty desk
// gets its data and piece reset. Any other restore result clears the piece and takes the board
// LoadHistory left. The desk view is synced with the model before Start in each case.
void DiceMain::OnShow() {
  if (!Exist()) return;
  if (GlobalData::Start_ && !DiceDataMgr::Datas.Empty()) {
    // Back to a game still in memory (left for the main window): it goes on as it was, also
    // on a full desk whose check waited for the return.
    Desk->Sync();
    Start();
    return;
  }
  DiceHistory::Restore r = DiceHistory::LoadHistory();
  if (r == DiceHistory::Restore::Tutorial && DiceDataMgr::Datas.Empty()) {
    // The first game starts from nothing, also when an earlier one was left half way.
    GameCenter::ResetData();
    FactoryMgr::SetNull();
  }
  if (r != DiceHistory::Restore::Tutorial) FactoryMgr::SetNull();
  Desk->Sync();
  Start();
}

void DiceMain::OnHide() {
  if (DragDrop) DragDrop->Cancel();
}

// Serves a resumed game and a fresh one, so the slot, the score and the bar are set straight from
// the data, without the flights and rolls that a new piece or new points get.
void DiceMain::Start() {
  if (!Exist()) return;
  GlobalData::Start_ = true;
  GlobalData::GameStatus = GAME_STATUS::NONE;
  DiceFlow::Started();
  Msg::Send(MsgID::Play);
  if (!StaticTool::IsGuideA()) Msg::Send(MsgID::DiceStartEffectWnd);
  Factory->Cur.SetData(false);
  Guide->Guide();
  UI->Reset();
  Collect->Reset();
}

// Unlike Start, brings the piece in with its flight. The guide is refreshed as well, since its
// hints depend on which piece is in the slot.
void DiceMain::Reftesh() {
  if (!Exist()) return;
  Factory->Cur.Tween();
  Guide->Refresh();
}

bool DiceMain::Busy() const {
  return (Factory && Factory->Busy()) || (DragDrop && DragDrop->Busy()) || EffectLayer::Busy();
}

bool DiceMain::OnUpdate(int32_t tick) {
  if (!Exist()) return false;
  if (DragDrop) DragDrop->OnUpdate(tick);
  if (Collect) Collect->OnUpdate(tick);
  EffectLayer::Tick(tick);
  return true;
}

// Passing the current number again relabels the text widget already there; with no text showing
// nothing happens.
void DiceMain::ChangeLge() {
  if (GuideManager::TextIndex >= 1) GuideManager::SetGuideText(GuideManager::TextIndex);
}

// The drag is cancelled while desk and slot still exist. The guide goes before the base class
// closes the window, as it drops widgets that were added to that window. The other parts follow in
// reverse order of building, so the drag is gone before the factory and the desk it works with.
bool DiceMain::OnClose() {
  if (DragDrop) DragDrop->Cancel();
  Guide.reset();
  if (Desk) Desk->Clear();
  EffectLayer::Set(nullptr);
  if (DiceFlow::Main == this) DiceFlow::Main = nullptr;
  bool r = UIBase::OnClose();
  Collect.reset();
  UI.reset();
  DragDrop.reset();
  Factory.reset();
  Desk.reset();
  return r;
}

}  // namespace Dice
