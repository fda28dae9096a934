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

constexpr float kSlotScale = 0.84f;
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
  _Zero = Slot->Get<toolkit::Component>("_Zero");
  _Point = Slot->Get<toolkit::Component>("_Point");
  _SingleA = Slot->Get<toolkit::Component>("_SingleA");
  _SingleB = Slot->Get<toolkit::Component>("_SingleB");
  _UIDouble = Slot->Get<toolkit::Component>("_UIDouble");
  PairBtn = _UIDouble ? _UIDouble->Get<toolkit::Component>("_UIDouble") : nullptr;
  _DiceA = PairBtn ? PairBtn->Get<toolkit::Component>("_DiceA") : nullptr;
  _DiceB = PairBtn ? PairBtn->Get<toolkit::Component>("_DiceB") : nullptr;
  _Blank = Slot->Find("_Blank");
}

void DiceCur::PlacePair(int type) {
  if (!PairBtn || !_DiceA || !_DiceB) return;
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
  PairBtn->SetChildIndex(aFirst ? _DiceB : _DiceA, 0);
}

void DiceCur::SetData(bool reset) {
  if (!Slot) return;
  const DiceInfo* piece = FactoryMgr::_Current();
  Slot->SetVisible(true);
  if (piece->single) {
    if (_SingleA) {
      _SingleA->KillTweens();
      _SingleA->SetVisible(true);
      _SingleA->SetXY(_Zero ? _Zero->XY() : _SingleA->XY());
      _SingleA->SetScale(kSlotScale, kSlotScale);
      UIDice::ShowFace(_SingleA, piece->a, piece->_SuperID1);
    }
    if (_SingleB) _SingleB->SetVisible(false);
    if (_UIDouble) _UIDouble->SetVisible(false);
    if (_Zero) _Zero->SetVisible(false);
    return;
  }
  if (_SingleA) _SingleA->SetVisible(false);
  if (_SingleB) _SingleB->SetVisible(false);
  if (_Zero) _Zero->SetVisible(true);
  if (_UIDouble) _UIDouble->SetVisible(true);
  UIDice::ShowFace(_DiceA, piece->a, piece->_SuperID1);
  UIDice::ShowFace(_DiceB, piece->b, piece->_SuperID2);
  if (_DiceA) _DiceA->SetVisible(true);
  if (_DiceB) _DiceB->SetVisible(true);
  (void)reset;  // the pair always starts from type 0's places, then turns to its own
  PlacePair(piece->type);
}

void DiceCur::Tween(std::function<void()> cb) {
  if (!Slot) {
    if (cb) cb();
    return;
  }
  SetData(true);
  const DiceInfo* piece = FactoryMgr::_Current();
  busyUntil_ = Now() + 0.5;
  const engine::Vector2 from = _Point ? _Point->XY() : engine::Vector2{};
  auto fly = [this, from](toolkit::Component* die, engine::Vector2 to, float delay, std::function<void()> landed) {
    if (!die) return;
    die->KillTweens();
    die->SetXY(from);
    die->SetScale(0.35f, 0.35f);
    die->SetVisible(delay <= 0);
    After(delay, [this, die, to, landed = std::move(landed)] {
      if (!wnd_.Exist()) return;
      die->SetVisible(true);
      die->TweenScale({kSlotScale, kSlotScale}, 0.3f);
      die->TweenMove(to, 0.3f).OnComplete(landed);
    });
  };
  if (piece->_IsSuper) {
    if (_SingleA) _SingleA->PlayTransition("tran");
    if (cb) cb();
    return;
  }
  if (piece->single) {
    fly(_SingleA, _Zero ? _Zero->XY() : from, 0, [this, cb] {
      if (_SingleA) _SingleA->PlayTransition("tran");
      if (cb) cb();
    });
    return;
  }
  // A pair: each die flies to its place and shows there.
  if (_DiceA) _DiceA->SetVisible(false);
  if (_DiceB) _DiceB->SetVisible(false);
  const engine::Vector2 toA = CentreIn(_DiceA, Slot), toB = CentreIn(_DiceB, Slot);
  UIDice::ShowFace(_SingleA, piece->a, piece->_SuperID1);
  UIDice::ShowFace(_SingleB, piece->b, piece->_SuperID2);
  fly(_SingleA, toA, 0, [this] {
    if (_SingleA) _SingleA->SetVisible(false);
    if (_DiceA) _DiceA->SetVisible(true);
  });
  fly(_SingleB, toB, 0.1f, [this, cb] {
    if (_SingleB) _SingleB->SetVisible(false);
    if (_DiceB) _DiceB->SetVisible(true);
    if (_UIDouble) _UIDouble->PlayTransition("tran");
    if (cb) cb();
  });
}

void DiceCur::Hide() {
  if (Slot) {
    for (auto* o : {_SingleA, _SingleB, _UIDouble, _Zero}) {
      if (o) o->SetVisible(false);
    }
  }
}

void DiceCur::Show() { SetData(false); }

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
  const DiceInfo* piece = FactoryMgr::_Current();
  if (piece->single) return GlobalCenter(_Zero ? static_cast<toolkit::Object*>(_Zero) : _SingleA);
  return GlobalCenter(piece->type >= 2 ? _DiceB : _DiceA);
}

engine::Vector2 DiceCur::Center() const { return _Zero ? GlobalCenter(_Zero) : GlobalCenter(Slot); }

// ---------------------------------------------------------------- DiceFactory

DiceFactory::DiceFactory(DiceMain& wnd) : Cur(wnd), wnd_(wnd) {}

bool DiceFactory::Busy() const { return Now() < swapUntil_ || Cur.Animating(); }

void DiceFactory::_OnClickRotate() {
  if (!GlobalData::_CanTouch() || Busy() || wnd_.DragDrop->Dragging()) return;
  DiceInfo* piece = FactoryMgr::_Current();
  if (piece->single) return;
  if (StaticTool::IsGuideA() && !(FactoryMgr::_Index == 3 && piece->type == 0)) return;
  GlobalData::HoldOn(0.2);
  Msg::PlaySound("骰子-旋转");
  if (Cur.PairBtn) {
    int next = (piece->type + 1) % 4;
    Cur.PairBtn->SetChildIndex(next >= 2 ? Cur._DiceB : Cur._DiceA, 0);
    Cur.PairBtn->PlayTransition("t" + std::to_string(piece->type));
  }
  piece->Rotate();
  if (wnd_.Guide) wnd_.Guide->Refresh();
}

void DiceFactory::Swap(const char* clip, std::function<void()> replace) {
  if (wnd_.DragDrop) wnd_.DragDrop->Cancel();
  DiceInfo copy = *FactoryMgr::_Current();
  Cur.Hide();
  if (UIShuffle* s = UIShuffle::Get()) s->Tween(Cur.Center(), copy, {});
  Msg::PlaySound(clip);
  swapUntil_ = Now() + 0.5;
  After(0.5f, [this, replace = std::move(replace)] {
    replace();
    if (wnd_.Exist()) wnd_.Reftesh();
  });
}

void DiceFactory::_FreeShuffle() {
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
  _ErrorPos = wnd.Factory ? wnd.Factory->Cur.Center() : engine::Vector2{};
}

DiceDragDrop::~DiceDragDrop() {
  if (Agent) ForgetUtilsComponent(Agent);
}

engine::Vector2 DiceDragDrop::PosA() const { return GlobalCenter(Agent ? Agent->Find("_DiceA") : nullptr); }
engine::Vector2 DiceDragDrop::PosB() const { return GlobalCenter(Agent ? Agent->Find("_DiceB") : nullptr); }

bool DiceDragDrop::Busy() const { return _Draging || Now() < flyUntil_; }

void DiceDragDrop::OnTouchBegin(engine::Vector2 pos) {
  pressed_ = true;
  moved_ = false;
  down_ = pos;
}

void DiceDragDrop::OnTouchMove(engine::Vector2 pos) {
  if (!pressed_) return;
  if (!_Draging && !moved_ && std::hypot(pos.x - down_.x, pos.y - down_.y) > kDragThreshold) {
    moved_ = true;
    StartDrag(pos);
  }
  if (_Draging) Follow(pos);
}

void DiceDragDrop::OnTouchEnd(engine::Vector2 pos) {
  pressed_ = false;
  if (!_Draging) return;
  Follow(pos);
  if (wnd_.Exist() && wnd_.Wnd()->Visible()) {
    _OnDrop();
  } else {
    Msg::Send(MsgID::DiceDropError);
  }
}

bool DiceDragDrop::OnClick() { return !moved_; }

bool DiceDragDrop::StartDrag(engine::Vector2 pos) {
  if (!Agent || !GlobalData::_CanTouch() || wnd_.Factory->Busy() || Now() < flyUntil_) return false;
  DiceInfo* piece = FactoryMgr::_Current();
  if (StaticTool::IsGuideA()) {
    GuideManager::HideHand();
    if (FactoryMgr::_Index == 3 && piece->type == 0) {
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
  _Draging = true;
  _LastA = _LastB = -2;
  Follow(pos);
  return true;
}

void DiceDragDrop::Follow(engine::Vector2 pos) {
  if (!Agent) return;
  auto* a = Agent->Find("_DiceA");
  engine::Vector2 local = wnd_.Wnd()->GlobalToLocal(pos + grab_);
  Agent->SetXY(local - (a ? a->XY() : engine::Vector2{}));
}

int32_t DiceDragDrop::CheckPosition(int32_t& b) const {
  b = -1;
  if (!wnd_.Desk) return -999;
  const DiceInfo* piece = FactoryMgr::_Current();
  int32_t a = wnd_.Desk->CellAt(PosA());
  if (piece->single) return a >= 0 && DiceDataMgr::InDeskA(a) ? a : -999;
  b = wnd_.Desk->CellAt(PosB());
  if (a >= 0 && b >= 0 && DiceDataMgr::InDeskAB(a, b)) return a;
  return -999;
}

bool DiceDragDrop::OnUpdate(int32_t) {
  if (_Draging) _DragMove();
  if (endedDrag_) {
    endedDrag_ = false;
    if (wnd_.Desk) wnd_.Desk->Reset();
  }
  return true;
}

void DiceDragDrop::_DragMove() {
  int32_t b = -1;
  int32_t a = CheckPosition(b);
  if (a == _LastA && b == _LastB) return;
  _LastA = a;
  _LastB = b;
  wnd_.Desk->SetSelect(a, b);
  if (a < 0) {
    DiceCheck::Reset();
    wnd_.Desk->ClearPreview();
    return;
  }
  const DiceInfo* piece = FactoryMgr::_Current();
  DiceCheck::LoopAB(piece->single, a, piece->ValueA(), b, piece->ValueB());
  wnd_.Desk->ShowPreview();
}

void DiceDragDrop::FlyBack(bool hand) {
  _Draging = false;
  endedDrag_ = true;
  if (!Agent) return;
  flyUntil_ = Now() + 0.3;
  auto* a = Agent->Find("_DiceA");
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

void DiceDragDrop::Cancel() {
  pressed_ = false;
  if (!_Draging) return;
  _Draging = false;
  endedDrag_ = true;
  DiceCheck::Reset();
  if (wnd_.Desk) wnd_.Desk->ClearPreview();
  if (Agent) {
    Agent->KillTweens();
    Agent->SetVisible(false);
  }
  if (wnd_.Factory) wnd_.Factory->Cur.Show();
}

void DiceDragDrop::_OnDrop() {
  _Draging = false;
  endedDrag_ = true;
  DiceCheck::Reset();
  wnd_.Desk->ClearPreview();
  int32_t b = -1;
  int32_t a = CheckPosition(b);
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
  const DiceInfo piece = *FactoryMgr::_Current();
  flyUntil_ = Now() + 0.05;
  auto* da = Agent->Find("_DiceA");
  engine::Vector2 to = wnd_.Wnd()->GlobalToLocal(wnd_.Desk->CellCenter(a)) - (da ? da->XY() : engine::Vector2{});
  Agent->KillTweens();
  Agent->TweenMove(to, 0.05f).OnComplete([this, piece, a, b] {
    Msg::PlaySound("骰子-骰子放下");
    if (Agent) Agent->SetVisible(false);
    if (piece.single) {
      DiceFlow::Insert(a, piece.a, piece._SuperID1, true);
    } else {
      DiceFlow::Insert(a, piece.ValueA(), piece.MarkA(), false);
      DiceFlow::Insert(b, piece.ValueB(), piece.MarkB(), true);
    }
    FactoryMgr::SetNull();
    Msg::Send(MsgID::DiceRefresh);
  });
}

// ---------------------------------------------------------------- DiceUI

DiceUI::DiceUI(DiceMain& wnd) : wnd_(wnd) {
  _Best = wnd.Wnd()->Get<toolkit::Button>("_Best");
  Score = wnd.Wnd()->Get<toolkit::Component>("_Score");
  for (int i = 0; i < kWheels; ++i) {
    auto* list = Score ? Score->Get<toolkit::List>("_List" + std::to_string(i + 1)) : nullptr;
    _Array[static_cast<size_t>(i)] = list;
    if (!list) continue;
    for (int k = 0; k < list->NumItems(); ++k) {
      auto* item = dynamic_cast<toolkit::Component*>(list->GetChildAt(k));
      if (auto* title = item ? item->Find("title") : nullptr) title->SetText(std::to_string(k));
    }
  }
}

void DiceUI::Layout(int32_t count) {
  wheels_ = std::clamp(count, 5, kWheels);
  if (!Score) return;
  const float total = static_cast<float>(wheels_) * kWheelPitch - (kWheelPitch - kWheelWidth);
  const float x0 = (Score->Width() - total) * 0.5f;
  for (int i = 0; i < kWheels; ++i) {
    auto* list = _Array[static_cast<size_t>(i)];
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
  auto* list = _Array[static_cast<size_t>(index)];
  if (!list) return;
  auto& handle = scrolls_[static_cast<size_t>(index)];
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

void DiceUI::SetScore(int32_t index, int32_t digit) {
  if (index < 0 || index >= kWheels) return;
  Scroll(index, 9, 0.15f);
  digit = std::min(digit, 9);
  After(0.15f, [this, index, digit] {
    if (wnd_.Exist()) Scroll(index, digit, 0.15f);
  });
}

void DiceUI::Reset() {
  if (_Best) _Best->SetTitle(std::to_string(GlobalData::_HigthScore()));
  int32_t s = GlobalData::_Score();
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
  if (_Best) {
    std::string best = std::to_string(GlobalData::_HigthScore());
    if (_Best->Title() != best) _Best->SetTitle(std::move(best));
  }
  int32_t s = GlobalData::_Score();
  std::array<int32_t, kWheels> d{};
  int32_t digits = 0;
  for (int i = 0; i < kWheels; ++i) {
    d[static_cast<size_t>(i)] = s % 10;
    if (s > 0) digits = i + 1;
    s /= 10;
  }
  if (digits > wheels_) Layout(digits);
  int highest = -1;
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
  shown_ = d;
}

// ---------------------------------------------------------------- DiceCollect

DiceCollect::DiceCollect(DiceMain& wnd) : wnd_(wnd) {
  Bar = wnd.Wnd()->Get<toolkit::Component>("_Collect");
  _SuperDice = Bar ? Bar->Get<toolkit::Component>("_SuperDice") : nullptr;
  Mask = Bar ? Bar->Find("mask") : nullptr;
  _Bg = Bar ? Bar->Get<toolkit::Component>("_Bg") : nullptr;
  Title = Bar ? Bar->Find("title") : nullptr;
  _Super = wnd.Wnd()->Get<toolkit::Button>("_Super");
  fullWidth_ = Mask ? Mask->Width() : 0;
  if (_Super) _Super->OnClick([this](toolkit::EventContext&) { OnSuper(); });
}

void DiceCollect::ShowTitles() {
  std::string t = std::to_string(_OldScore) + "/100";
  if (Title && Title->Text() != t) Title->SetText(t);
  if (_Super && _Super->Title() != t) _Super->SetTitle(std::move(t));
}

void DiceCollect::ShowFill() {
  if (!Mask) return;
  Mask->SetVisible(fill_ > 0.01f);
  Mask->SetSize(std::max(32.0f, fullWidth_ * fill_), Mask->Height());
}

void DiceCollect::ShowStage(int32_t amount) { SetPage(_Bg, "status", amount == 0 ? 0 : std::min(4, (amount - 1) / 20)); }

void DiceCollect::Reset() {
  int32_t amount = std::min(GlobalData::_CollectScore, GlobalData::kCollectFull);
  _CollectScore = static_cast<float>(amount);
  _OldScore = amount;
  last_ = GlobalData::_CollectScore;
  fill_ = static_cast<float>(amount) / 100.0f;
  if (_SuperDice) {
    _SuperDice->SetGrayed(amount < GlobalData::kCollectFull);
    _SuperDice->SetVisible(amount < GlobalData::kCollectFull);
  }
  if (_Super) _Super->SetVisible(amount >= GlobalData::kCollectFull);
  ShowFill();
  ShowStage(amount);
  ShowTitles();
  _Loop = false;
}

void DiceCollect::Refresh() {
  const int32_t amount = GlobalData::_CollectScore;
  if (amount == last_) return;
  const int32_t before = last_;
  last_ = amount;
  const int32_t full = GlobalData::kCollectFull;
  if (amount < full) {
    if (_SuperDice) _SuperDice->SetVisible(true);
    if (_Super) _Super->SetVisible(false);
    if (_SuperDice) _SuperDice->SetGrayed(true);
  } else if (before < full) {
    if (_SuperDice) _SuperDice->SetVisible(false);
    UISuperDice::Get(GlobalCenter(_SuperDice), GlobalCenter(_Super), 0, [this] {
      if (!wnd_.Exist() || !_Super || GlobalData::_CollectScore < GlobalData::kCollectFull) return;
      _Super->SetVisible(true);
      if (auto* t = _Super->TitleField()) {
        t->SetAlpha(0);
        t->TweenFade(1, 1.0f);
      }
      if (wnd_.Guide) wnd_.Guide->ToolHint();
    }, 1.0f / 60.0f);
  }
  _CollectScore = static_cast<float>(std::min(amount, full));
  const int32_t shown = std::min(amount, full);
  After(1.0f, [this, shown] {
    if (wnd_.Exist()) ShowStage(shown);
  });
  _Loop = true;
}

bool DiceCollect::OnUpdate(int32_t tick) {
  if (!_Loop) return false;
  const int32_t target = static_cast<int32_t>(_CollectScore);
  _Tick += tick;
  while (_Tick >= 100) {
    _Tick -= 100;
    if (_OldScore < target) {
      ++_OldScore;
    } else if (_OldScore > target) {
      _OldScore = target;  // a pick empties the bar at once
    }
  }
  ShowTitles();
  const float goal = _CollectScore / 100.0f;
  fill_ += (goal - fill_) * std::min(static_cast<float>(tick) * 0.01f, 1.0f);
  if (std::abs(goal - fill_) < 0.01f) fill_ = goal;
  ShowFill();
  if (target >= GlobalData::kCollectFull && _SuperDice) _SuperDice->SetGrayed(false);
  if (fill_ == goal && _OldScore == target) _Loop = false;
  return true;
}

void DiceCollect::OnSuper() {
  if (wnd_.Guide) wnd_.Guide->StopToolHint();
  if (wnd_.GuideCtrl && wnd_.GuideCtrl->SelectedIndex() == 2) wnd_.GuideCtrl->SetSelectedIndex(0);
  Msg::Send(MsgID::OpenDiceTool);
}

// ---------------------------------------------------------------- DiceMain

DiceMain::DiceMain() = default;

DiceMain::~DiceMain() {
  if (DiceFlow::Main == this) DiceFlow::Main = nullptr;
}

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
      if (DragDrop) DragDrop->Cancel();
      Msg::Send(MsgID::Pause);
    });
  }
  ShuaXin = view->Get<toolkit::Button>("_ShuaXin");
  if (ShuaXin) {
    ShuaXin->OnClick([this](toolkit::EventContext&) {
      if (GlobalData::_CanTouch() && !StaticTool::IsGuideA() && !StaticTool::_IsGuideB && !Factory->Busy()) {
        Msg::Send(MsgID::OpenShuffleShop);
      }
    });
  }
  if (toolkit::Object* blank = Factory->Cur._Blank) {
    blank->On(toolkit::EventType::TouchBegin, [this](toolkit::EventContext& c) { DragDrop->OnTouchBegin(c.Position()); });
    blank->On(toolkit::EventType::TouchMove, [this](toolkit::EventContext& c) { DragDrop->OnTouchMove(c.Position()); });
    blank->On(toolkit::EventType::TouchEnd, [this](toolkit::EventContext& c) { DragDrop->OnTouchEnd(c.Position()); });
    blank->OnClick([this](toolkit::EventContext&) {
      if (DragDrop->OnClick()) Factory->_OnClickRotate();
    });
  }
  if (toolkit::Component* collect = Collect->Bar) {
    DiceEffect::_Target1 = GlobalCenter(collect->Find("_Blank1"));
    DiceEffect::_Target2 = GlobalCenter(collect->Find("_Blank2"));
  }
  DiceFlow::Main = this;
  CanTouch();
  UIBase::OnOpen();
}

void DiceMain::OnShow() {
  if (!Exist()) return;
  if (GlobalData::_Start && !DiceDataMgr::_Datas.Empty()) {
    // Back to a game still in memory (left for the main window): it goes on as it was, also
    // on a full desk whose check waited for the return.
    Desk->Sync();
    Start();
    return;
  }
  DiceHistory::Restore r = DiceHistory::LoadHistory();
  if (r == DiceHistory::Restore::Tutorial && DiceDataMgr::_Datas.Empty()) {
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

void DiceMain::Start() {
  if (!Exist()) return;
  GlobalData::_Start = true;
  GlobalData::GameStatus = GAME_STATUS::NONE;
  DiceFlow::Started();
  Msg::Send(MsgID::Play);
  if (!StaticTool::IsGuideA()) Msg::Send(MsgID::DiceStartEffectWnd);
  Factory->Cur.SetData(false);
  Guide->Guide();
  UI->Reset();
  Collect->Reset();
}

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

void DiceMain::ChangeLge() {
  if (GuideManager::TextIndex >= 1) GuideManager::SetGuideText(GuideManager::TextIndex);
}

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
