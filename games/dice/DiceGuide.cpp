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
  if (slot) return slot;
  if (!wnd || !wnd->Exist()) return nullptr;
  auto made = make(&slot);
  if (!made) return nullptr;
  made->SetTouchable(false);
  slot = wnd->Wnd()->Add(std::move(made));
  return slot;
}

}  // namespace

// ---------------------------------------------------------------- GuideManager

void GuideManager::Attach(DiceMain* wnd) {
  if (wnd_ != wnd) {
    Drop(_Hand);
    Drop(_GuideTap);
    Drop(_Jiantou);
    Drop(_GuideText);
  }
  wnd_ = wnd;
  _Show = false;
  TextIndex = -1;
  TapStatus = -1;
  ++serial_;
}

void GuideManager::ShowHand(engine::Vector2 a, engine::Vector2 b, bool dis) {
  if (dis) Drop(_Hand);
  auto* hand = AddWidget(wnd_, _Hand, [](toolkit::Component** slot) { return MakeUtilsComponent("Guide", slot); });
  if (!hand) return;
  _Start = wnd_->Wnd()->GlobalToLocal(a);
  _End = wnd_->Wnd()->GlobalToLocal(b);
  _Show = true;
  HandRound(++serial_);
}

void GuideManager::HandRound(uint32_t serial) {
  if (!_Hand || !_Show || serial != serial_) return;
  toolkit::Component* hand = _Hand;
  hand->BringToFront();
  hand->KillTweens();
  hand->SetXY(_Start);
  hand->SetAlpha(1);
  hand->SetVisible(true);
  hand->PlayTransition("play2", [hand, serial] {
    if (serial != serial_ || _Hand != hand) return;
    hand->TweenMove(_End, kHandMove).SetEase(toolkit::Ease::QuadOut()).OnComplete([hand, serial] {
      if (serial != serial_ || _Hand != hand) return;
      hand->PlayTransition("play2", [hand, serial] {
        if (serial != serial_ || _Hand != hand) return;
        hand->SetVisible(false);
        After(0.3f, [serial] { HandRound(serial); });
      });
    });
  });
}

void GuideManager::HideHand() {
  _Show = false;
  ++serial_;
  if (_Hand) {
    _Hand->KillTweens();
    _Hand->SetVisible(false);
  }
}

void GuideManager::Show() {
  if (!_Hand) return;
  _Show = true;
  HandRound(++serial_);
}

void GuideManager::SetTap(engine::Vector2 _v2, int32_t _status) {
  TapStatus = _status;
  if (_status < 0) {
    Drop(_GuideTap);
    return;
  }
  auto* tap = AddWidget(wnd_, _GuideTap, [](toolkit::Component** slot) {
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
  float s = _status == 4 ? 0.8f : 1.0f;
  tap->SetScale(s, s);
  SetPage(tap, "status", _status == 4 ? 3 : _status);
  tap->BringToFront();
}

void GuideManager::SetJiantou(int32_t _A, int32_t _B) {
  if (_A == -1) {
    Drop(_Jiantou);
    return;
  }
  auto* arrow = AddWidget(wnd_, _Jiantou, [](toolkit::Component** slot) { return MakeGameComponent("_GuideJiantou", slot); });
  if (!arrow || !wnd_->Desk) return;
  arrow->SetPivot(0.5f, 1.0f, true);
  arrow->SetXY(wnd_->Wnd()->GlobalToLocal(wnd_->Desk->GetPos(_A, _B)) - engine::Vector2{0, 40});
  arrow->BringToFront();
}

void GuideManager::SetGuideText(int32_t index) {
  TextIndex = index;
  if (index < 1 || index > 3) {
    Drop(_GuideText);
    return;
  }
  auto* t = AddWidget(wnd_, _GuideText, [](toolkit::Component** slot) { return MakeGameComponent("引导目标", slot); });
  if (!t) return;
  auto* stage = toolkit::Stage::Current();
  float w = stage ? stage->Root().Width() : 720.0f;
  t->SetPivot(0.5f, 0.5f, true);
  // Across the top, below the pause button (its text would run over it higher up).
  t->SetXY(wnd_->Wnd()->GlobalToLocal({w * 0.5f, 248}));
  if (auto* title = t->Find("title")) MText(*title, kTexts[index - 1]);
  t->BringToFront();
}

void GuideManager::MaxGuide(int32_t _ID) {
  if (_ID != kGem || StaticTool::Flag(StaticTool::kMergeUp7Key)) return;
  StaticTool::SetFlag(StaticTool::kMergeUp7Key);
  FactoryMgr::_GuideMax7 = 2;
  StaticTool::_IsGuideB = true;
  Msg::Send(MsgID::DiceFreeShuffle);
}

// ---------------------------------------------------------------- DiceGuide

DiceGuide::DiceGuide(DiceMain& wnd) : wnd_(wnd) {
  _GuideCtrl = wnd.Wnd() ? wnd.Wnd()->GetController("guide") : nullptr;
  GuideManager::Attach(&wnd);
}

DiceGuide::~DiceGuide() {
  StopToolHint();
  GuideManager::Attach(nullptr);
}

engine::Vector2 DiceGuide::TapAt() const { return _Zero - engine::Vector2{0, 96}; }

engine::Vector2 DiceGuide::Cell(int32_t key) const { return wnd_.Desk ? wnd_.Desk->CellCenter(key) : engine::Vector2{}; }

void DiceGuide::Guide() { Refresh(); }

void DiceGuide::Refresh() {
  if (!wnd_.Exist() || !wnd_.Factory) return;
  _Zero = wnd_.Factory->Cur.Center();
  if (StaticTool::IsGuideA()) {
    RefreshA();
  } else if (StaticTool::_IsGuideB) {
    RefreshB();
  }
}

void DiceGuide::RefreshA() {
  const DiceInfo* piece = FactoryMgr::_Current();
  auto page = [this](int p) {
    if (_GuideCtrl) _GuideCtrl->SetSelectedIndex(p);
  };
  auto allow = [this](int32_t a, int32_t b) {
    DiceDataMgr::SetCanDrop(a, b);
    if (wnd_.Desk) wnd_.Desk->ShowCanDrop();
  };
  switch (FactoryMgr::_Index) {
    case 1:
      page(1);
      GuideManager::SetTap(TapAt(), 0);
      GuideManager::ShowHand(_Zero, Cell(201), true);
      GuideManager::SetJiantou(201, -1);
      allow(201, -1);
      GuideManager::SetGuideText(2);
      break;
    case 2:
      page(1);
      GuideManager::SetGuideText(2);
      GuideManager::SetTap(TapAt(), 2);
      GuideManager::ShowHand(_Zero, wnd_.Desk ? wnd_.Desk->GetPos(102, 202) : _Zero, true);
      GuideManager::SetJiantou(102, 202);
      allow(102, 202);
      break;
    case 3:
      page(1);
      GuideManager::SetGuideText(1);
      if (piece->type == 0) {
        // Asks for a rotation first: the hand comes in from below right to the slot.
        GuideManager::ShowHand(_Zero + engine::Vector2{500, 550}, _Zero, true);
        GuideManager::SetTap(TapAt(), 1);
        GuideManager::SetJiantou(-1, -1);
        allow(301, 302);
      } else {
        GuideManager::ShowHand(_Zero, wnd_.Desk ? wnd_.Desk->GetPos(301, 302) : _Zero, true);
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
      DiceDataMgr::_Empty.clear();
      page(0);
      After(3.0f, [] {
        if (GuideManager::TextIndex == 3) GuideManager::SetGuideText(-1);
      });
      break;
    }
  }
}

void DiceGuide::RefreshB() {
  // The empty cells beside a gem: right, left, below, above.
  _MergeKeys.clear();
  DiceDataMgr::_Datas.ForEach([this](const Die& d) {
    if (d.ID != kGem || !_MergeKeys.empty()) return;
    for (int32_t k : {d.Key + 100, d.Key - 100, d.Key + 1, d.Key - 1}) {
      bool beside = InDesk(k) && (KeyX(k) == d.X || KeyY(k) == d.Y);
      if (beside && DiceDataMgr::InDeskA(k)) _MergeKeys.push_back(k);
    }
  });
  if (_MergeKeys.empty()) {
    _Guiding = false;
    if (_GuideCtrl) _GuideCtrl->SetSelectedIndex(0);
    StaticTool::_IsGuideB = false;
    DiceDataMgr::_Empty.clear();
    if (wnd_.Desk) wnd_.Desk->SetMask(-1, -1);
    return;
  }
  if (_GuideCtrl) _GuideCtrl->SetSelectedIndex(1);
  DiceDataMgr::SetCanDrop(_MergeKeys[0], _MergeKeys.size() > 1 ? _MergeKeys[1] : -1);
  if (wnd_.Desk) wnd_.Desk->ShowCanDrop();
  GuideManager::SetTap(TapAt(), 2);
  GuideManager::ShowHand(_Zero, Cell(_MergeKeys[0]), true);
  _Guiding = true;
}

void DiceGuide::GuideMaskCheck() {
  if (!_Guiding || !StaticTool::_IsGuideB || FactoryMgr::_GuideMax7 != -1) return;
  EndB();
}

void DiceGuide::EndB() {
  GuideManager::SetJiantou(-1, -1);
  GuideManager::HideHand();
  GuideManager::SetTap({}, -1);
  if (wnd_.Desk) wnd_.Desk->SetMask(-1, -1);
  DiceDataMgr::_Empty.clear();
  StaticTool::_IsGuideB = false;
  _Guiding = false;
  if (_GuideCtrl) _GuideCtrl->SetSelectedIndex(0);
  StaticTool::SetFlag(StaticTool::kGuideEndKey);
}

void DiceGuide::ToolHint() {
  if (StaticTool::Flag(StaticTool::kGuideToolsKey) || StaticTool::_IsGuideB || !wnd_.Collect || !wnd_.Collect->_Super) return;
  toolHint_ = true;
  if (_GuideCtrl) _GuideCtrl->SetSelectedIndex(2);
  engine::Vector2 at = GlobalCenter(wnd_.Collect->_Super);
  GuideManager::SetTap(at - engine::Vector2{0, 80}, 4);
  Msg::PlaySound("骰子-小金猪末使用提示");
  Finger::OnTouch(at, {}, 6, 1);
}

void DiceGuide::StopToolHint() {
  if (!toolHint_) return;
  toolHint_ = false;
  if (_GuideCtrl && _GuideCtrl->SelectedIndex() == 2) _GuideCtrl->SetSelectedIndex(0);
  if (GuideManager::TapStatus == 4) GuideManager::SetTap({}, -1);
  Finger::Stop();
}

}  // namespace Dice
