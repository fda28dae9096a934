/*
 * Runs the tutorials and the widgets that illustrate them. A refresh reads which tutorial is on
 * and which piece is in the slot, then sets the window's guide page, the cells a drop may use, and
 * the hand, tap hint, arrow and text. The widgets live in static slots, are made on first use and
 * are dropped when a state no longer needs them or the window changes. The hand's animation is a
 * chain of delayed callbacks, and a shared serial number tells a callback that its round is out of
 * date. Attach has to come before the widget calls, since without a window no widget is made.
 */
#include "games/dice/DiceGuide.h"

#include "framework/bus/Msg.h"
#include "framework/effects/Finger.h"
#include "framework/effects/UtilsPkg.h"
#include "framework/lang/TextSetters.h"
#include "games/dice/DeskView.h"
#include "games/dice/DiceMain.h"
#include "games/dice/DiceView.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/DiceHistory.h"
#include "games/dice/model/FactoryMgr.h"
#include "games/dice/model/StaticTool.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Stage.h"

namespace Dice {

namespace {

constexpr float kHandMove = 1.5f;

// Takes the slot by reference so that the static pointer itself ends up null. The component is
// forgotten by the utilities package first, while it still exists.
void Drop(toolkit::Component*& c) {
  if (c) {
    ForgetUtilsComponent(c);
    c->Dispose();
  }
  c = nullptr;
}

// A widget added on top of the game window (below the drag agent, which comes later).
template <typename Make>
toolkit::Component* AddWidget(DiceMain* wnd, toolkit::Component*& slot, Make&& make) {
  // A filled slot is handed back as it is, so a repeated call moves or relabels the present widget
  // instead of stacking a second one.
  if (slot) return slot;
  if (!wnd || !wnd->Exist()) return nullptr;
  auto made = make(&slot);
  if (!made) return nullptr;
  // The widgets lie over the desk and the piece; were they touchable, they would take the presses
  // meant for what they point at.
  made->SetTouchable(false);
  slot = wnd->Wnd()->Add(std::move(made));
  return slot;
}

}  // namespace

// ---------------------------------------------------------------- GuideManager

void GuideManager::Attach(DiceMain* wnd) {
  // Widgets belong to the window they were added to, so they go when the window differs. The state
  // below is reset either way, and the new serial ends a hand round still waiting.
  if (wnd_ != wnd) {
    Drop(Hand);
    Drop(GuideTap);
    Drop(Jiantou);
    Drop(GuideText);
  }
  wnd_ = wnd;
  Show_ = false;
  TextIndex = -1;
  TapStatus = -1;
  ++serial_;
}

// The two points come in global coordinates and are kept in the window's own, so Show can replay
// the path later without being given them again.
void GuideManager::ShowHand(engine::Vector2 a, engine::Vector2 b, bool dis) {
  if (dis) Drop(Hand);
  auto* hand = AddWidget(wnd_, Hand, [](toolkit::Component** slot) { return MakeUtilsComponent("Guide", slot); });
  if (!hand) return;
  Start_ = wnd_->Wnd()->GlobalToLocal(a);
  End = wnd_->Wnd()->GlobalToLocal(b);
  Show_ = true;
  HandRound(++serial_);
}

// One round plays play2, moves the hand from Start_ to End in 1.5 s, plays play2 again, hides the
// hand and, 0.3 s later, starts the next round. The steps compare the serial and the widget first,
// so after HideHand, a new path or a dropped hand the old chain stops instead of moving a newer
// hand.
void GuideManager::HandRound(uint32_t serial) {
  if (!Hand || !Show_ || serial != serial_) return;
  toolkit::Component* hand = Hand;
  hand->BringToFront();
  hand->KillTweens();
  hand->SetXY(Start_);
  hand->SetAlpha(1);
  hand->SetVisible(true);
  hand->PlayTransition("play2", [hand, serial] {
    if (serial != serial_ || Hand != hand) return;
    hand->TweenMove(End, kHandMove).SetEase(toolkit::Ease::QuadOut()).OnComplete([hand, serial] {
      if (serial != serial_ || Hand != hand) return;
      hand->PlayTransition("play2", [hand, serial] {
        if (serial != serial_ || Hand != hand) return;
        hand->SetVisible(false);
        After(0.3f, [serial] { HandRound(serial); });
      });
    });
  });
}

// Keeps the widget and its path and just ends the rounds, which is what lets Show start the same
// path again.
void GuideManager::HideHand() {
  Show_ = false;
  ++serial_;
  if (Hand) {
    Hand->KillTweens();
    Hand->SetVisible(false);
  }
}

void GuideManager::Show() {
  if (!Hand) return;
  Show_ = true;
  HandRound(++serial_);
}

void GuideManager::SetTap(engine::Vector2 _v2, int32_t _status) {
  TapStatus = _status;
  if (_status < 0) {
    Drop(GuideTap);
    return;
  }
  auto* tap = AddWidget(wnd_, GuideTap, [](toolkit::Component** slot) {
    auto made = MakeGameComponent("_GuideTips", slot);
    // Made from code, so its texts are translated here.
    if (made) {
      for (auto [name, key] : {std::pair{"tex1", "Drag the dice"}, {"tex2", "Tap to rotate"}, {"tex3", "TAP"}}) {
        if (auto* t = made->Find(name)) MText(*t, key);
      }
    }
    return made;
  });
  if (!tap) return;
  // Its tail's tip at the point (the caller keeps it clear of what it names).
  tap->SetPivot(0.5f, 1.0f, true);
  tap->SetXY(wnd_->Wnd()->GlobalToLocal(_v2));
  // Status 4 has no page of its own: it borrows page 3 at 0.8 of the size, while TapStatus keeps
  // the 4, by which StopToolHint knows the tap as its own.
  float s = _status == 4 ? 0.8f : 1.0f;
  tap->SetScale(s, s);
  SetPage(tap, "status", _status == 4 ? 3 : _status);
  tap->BringToFront();
}

void GuideManager::SetJiantou(int32_t A, int32_t B) {
  if (A == -1) {
    Drop(Jiantou);
    return;
  }
  auto* arrow = AddWidget(wnd_, Jiantou, [](toolkit::Component** slot) { return MakeGameComponent("_GuideJiantou", slot); });
  if (!arrow || !wnd_->Desk) return;
  arrow->SetPivot(0.5f, 1.0f, true);
  // The arrow's bottom centre stands 40 units above the point the desk gives for the two cells; B
  // is -1 when a single cell is meant.
  arrow->SetXY(wnd_->Wnd()->GlobalToLocal(wnd_->Desk->GetPos(A, B)) - engine::Vector2{0, 40});
  arrow->BringToFront();
}

void GuideManager::SetGuideText(int32_t index) {
  // Stored before the range check, so the number also tells when no text shows.
  // DiceMain::ChangeLge passes it back in to set the title again after a language change.
  TextIndex = index;
  if (index < 1 || index > 3) {
    Drop(GuideText);
    return;
  }
  auto* t = AddWidget(wnd_, GuideText, [](toolkit::Component** slot) { return MakeGameComponent("引导目标", slot); });
  if (!t) return;
  auto* stage = toolkit::Stage::Current();
  float w = stage ? stage->Root().Width() : 720.0f;
  t->SetPivot(0.5f, 0.5f, true);
  // Across the top, below the pause button (its text would run over it higher up).
  t->SetXY(wnd_->Wnd()->GlobalToLocal({w * 0.5f, 248}));
  if (auto* title = t->Find("title")) MText(*title, kTexts[index - 1]);
  t->BringToFront();
}

// The flag makes this a one-time start: later gems return at the first line. GuideMax7 is set to 2
// here, and GuideMaskCheck ends the tutorial at a drop once it stands at -1.
void GuideManager::MaxGuide(int32_t ID_) {
  if (ID_ != kGem || StaticTool::Flag(StaticTool::kMergeUp7Key)) return;
  StaticTool::SetFlag(StaticTool::kMergeUp7Key);
  FactoryMgr::GuideMax7 = 2;
  StaticTool::IsGuideB = true;
  Msg::Send(MsgID::DiceFreeShuffle);
}

// ---------------------------------------------------------------- DiceGuide

DiceGuide::DiceGuide(DiceMain& wnd) : wnd_(wnd) {
  GuideCtrl = wnd.Wnd() ? wnd.Wnd()->GetController("guide") : nullptr;
  GuideManager::Attach(&wnd);
}

DiceGuide::~DiceGuide() {
  // The touch shown by Finger is not one of GuideManager's widgets, so it has to be stopped here,
  // while toolHint_ and TapStatus still tell what to undo.
  StopToolHint();
  GuideManager::Attach(nullptr);
}

engine::Vector2 DiceGuide::TapAt() const { return Zero - engine::Vector2{0, 96}; }

engine::Vector2 DiceGuide::Cell(int32_t key) const { return wnd_.Desk ? wnd_.Desk->CellCenter(key) : engine::Vector2{}; }

void DiceGuide::Guide() { Refresh(); }

void DiceGuide::Refresh() {
  if (!wnd_.Exist() || !wnd_.Factory) return;
  // Read anew at each refresh, as the hand and the tap hint of both tutorials are placed from it.
  Zero = wnd_.Factory->Cur.Center();
  if (StaticTool::IsGuideA()) {
    RefreshA();
  } else if (StaticTool::IsGuideB) {
    RefreshB();
  }
}

void DiceGuide::RefreshA() {
  const DiceInfo* piece = FactoryMgr::Current_();
  auto page = [this](int p) {
    if (GuideCtrl) GuideCtrl->SetSelectedIndex(p);
  };
  auto allow = [this](int32_t a, int32_t b) {
    DiceDataMgr::SetCanDrop(a, b);
    if (wnd_.Desk) wnd_.Desk->ShowCanDrop();
  };
  // A cell's key is its column times 100 plus its row, as the neighbour steps in RefreshB show:
  // 201 is column 2, row 1; 102 and 202 lie side by side in row 2; 301 and 302 lie one above the
  // other in column 3, which is why the third piece has to be turned first.
  switch (FactoryMgr::Index) {
    case 1:
      page(1);
      GuideManager::SetTap(TapAt(), 0);
      GuideManager::ShowHand(Zero, Cell(201), true);
      GuideManager::SetJiantou(201, -1);
      allow(201, -1);
      GuideManager::SetGuideText(2);
      break;
    case 2:
      page(1);
      GuideManager::SetGuideText(2);
      GuideManager::SetTap(TapAt(), 2);
      GuideManager::ShowHand(Zero, wnd_.Desk ? wnd_.Desk->GetPos(102, 202) : Zero, true);
      GuideManager::SetJiantou(102, 202);
      allow(102, 202);
      break;
    case 3:
      page(1);
      GuideManager::SetGuideText(1);
      if (piece->type == 0) {
        // Asks for a rotation first: the hand comes in from below right to the slot.
        GuideManager::ShowHand(Zero + engine::Vector2{500, 550}, Zero, true);
        GuideManager::SetTap(TapAt(), 1);
        GuideManager::SetJiantou(-1, -1);
        allow(301, 302);
      } else {
        GuideManager::ShowHand(Zero, wnd_.Desk ? wnd_.Desk->GetPos(301, 302) : Zero, true);
        GuideManager::SetTap(TapAt(), 2);
        GuideManager::SetJiantou(301, 302);
        allow(301, 302);
      }
      break;
    default: {
      GuideManager::SetGuideText(3);
      StaticTool::SetIsGuideA(false);
      // The board of the first game was not kept meanwhile; from now on it is.
      DiceHistory::Save();
      GuideManager::SetJiantou(-1, -1);
      GuideManager::SetTap({}, -1);
      GuideManager::HideHand();
      if (wnd_.Desk) wnd_.Desk->SetMask(-1, -1);
      DiceDataMgr::Empty_.clear();
      page(0);
      // The closing text goes after 3 s, but only if it is still text 3; a newer text or another
      // Attach has changed TextIndex by then.
      After(3.0f, [] {
        if (GuideManager::TextIndex == 3) GuideManager::SetGuideText(-1);
      });
      break;
    }
  }
}

void DiceGuide::RefreshB() {
  // The empty cells beside a gem: right, left, below, above.
  MergeKeys.clear();
  // The first gem with a free neighbour wins; one that is walled in adds nothing and the search
  // goes on. A gem on 201 tries 301, 101, 202 and 200 and keeps those that are on the desk, in its
  // own column or row, and empty.
  DiceDataMgr::Datas.ForEach([this](const Die& d) {
    if (d.ID != kGem || !MergeKeys.empty()) return;
    for (int32_t k : {d.Key + 100, d.Key - 100, d.Key + 1, d.Key - 1}) {
      bool beside = InDesk(k) && (KeyX(k) == d.X || KeyY(k) == d.Y);
      if (beside && DiceDataMgr::InDeskA(k)) MergeKeys.push_back(k);
    }
  });
  if (MergeKeys.empty()) {
    Guiding = false;
    if (GuideCtrl) GuideCtrl->SetSelectedIndex(0);
    StaticTool::IsGuideB = false;
    DiceDataMgr::Empty_.clear();
    if (wnd_.Desk) wnd_.Desk->SetMask(-1, -1);
    return;
  }
  if (GuideCtrl) GuideCtrl->SetSelectedIndex(1);
  // At most two cells are allowed and the hand points at the first; -1 stands for no second cell.
  DiceDataMgr::SetCanDrop(MergeKeys[0], MergeKeys.size() > 1 ? MergeKeys[1] : -1);
  if (wnd_.Desk) wnd_.Desk->ShowCanDrop();
  GuideManager::SetTap(TapAt(), 2);
  GuideManager::ShowHand(Zero, Cell(MergeKeys[0]), true);
  Guiding = true;
}

void DiceGuide::GuideMaskCheck() {
  if (!Guiding || !StaticTool::IsGuideB || FactoryMgr::GuideMax7 != -1) return;
  EndB();
}

void DiceGuide::EndB() {
  GuideManager::SetJiantou(-1, -1);
  GuideManager::HideHand();
  GuideManager::SetTap({}, -1);
  if (wnd_.Desk) wnd_.Desk->SetMask(-1, -1);
  DiceDataMgr::Empty_.clear();
  StaticTool::IsGuideB = false;
  Guiding = false;
  if (GuideCtrl) GuideCtrl->SetSelectedIndex(0);
  StaticTool::SetFlag(StaticTool::kGuideEndKey);
}

void DiceGuide::ToolHint() {
  // Gives way to the gem tutorial, since both use the same tap widget and guide page.
  if (StaticTool::Flag(StaticTool::kGuideToolsKey) || StaticTool::IsGuideB || !wnd_.Collect || !wnd_.Collect->Super) return;
  toolHint_ = true;
  if (GuideCtrl) GuideCtrl->SetSelectedIndex(2);
  engine::Vector2 at = GlobalCenter(wnd_.Collect->Super);
  GuideManager::SetTap(at - engine::Vector2{0, 80}, 4);
  Msg::PlaySound("骰子-小金猪末使用提示");
  Finger::OnTouch(at, {}, 6, 1);
}

// Undoes only what is still the hint's: the guide page and the tap stay as they are if something
// else has changed them since. With no hint shown it does nothing, so callers need not ask first.
void DiceGuide::StopToolHint() {
  if (!toolHint_) return;
  toolHint_ = false;
  if (GuideCtrl && GuideCtrl->SelectedIndex() == 2) GuideCtrl->SetSelectedIndex(0);
  if (GuideManager::TapStatus == 4) GuideManager::SetTap({}, -1);
  Finger::Stop();
}

}  // namespace Dice
