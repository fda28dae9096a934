/*
 * Keeps the open windows in two orders: Data holds them by creation, while the layer's children
 * give the drawing order. AddChild and RemoveChild change both together. A tick handles the back
 * key first, then updates the windows, asks the last created one about the banner, places the
 * dimming again and counts the time without a touch. InitMgr has to run before a window opens,
 * because AddChild refuses views until the layer exists.
 */
#include "framework/ui/UIRoot.h"

#include <algorithm>

#include "framework/app/GameCoreBase.h"
#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"
#include "framework/ui/UIBase.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Stage.h"

UIRoot* UIRoot::inst = nullptr;

UIRoot::UIRoot() { Data.reserve(16); }

UIRoot::~UIRoot() {
  // Only the layer that inst points to takes the dump sections away, so destroying an older one
  // leaves those of its successor in place.
  if (inst == this) {
    inst = nullptr;
    StateDump::Unregister("windows");
    StateDump::Unregister("topWindow");
  }
}

bool UIRoot::BackKeyDown() {
  auto* player = engine::Player::Current();
  return player && player->Input().BackPressed();
}

void UIRoot::InitMgr() {
  inst = this;
  auto* stage = toolkit::Stage::Current();
  if (!stage) {
    engine::log::Error("window layer without a UI stage: windows cannot be shown");
  } else {
    auto layer = std::make_unique<toolkit::Component>();
    layer->SetName("UIRoot");
    layer->MakeFullScreen();
    // The layer catches touches the windows let through, so every touch counts as activity.
    layer->SetOpaque(true);
    UIRoot_ = stage->Root().Add(std::move(layer));
    auto onTouch = [this](toolkit::EventContext&) { OnNoUse(); };
    UIRoot_->On(toolkit::EventType::TouchBegin, onTouch);
    UIRoot_->On(toolkit::EventType::TouchMove, onTouch);
    UIRoot_->On(toolkit::EventType::TouchEnd, onTouch);
    UIRoot_->OnClick([](toolkit::EventContext& ctx) {
      // A click whose bubble chain is one long makes no sound; OnTouched runs in either case.
      if (ctx.BubbleChainLength() > 1) Msg::PlaySound("通用按钮");
      if (OnTouched) OnTouched();
    });
  }
  StateDump::Register("windows", [this] {
    nlohmann::json list = nlohmann::json::array();
    for (IUI* ui : Data) {
      toolkit::Component* view = ui->Wnd();
      if (view) list.push_back({{"name", view->Name()}, {"visible", view->Visible()}});
    }
    return list;
  });
  // The window drawn on top (the creation order above is not the drawing order).
  StateDump::Register("topWindow", [this] {
    UIBase* top = TopWindow();
    return top ? nlohmann::json(top->WndName()) : nlohmann::json(nullptr);
  });
  Bind(MsgID::RefashCoin, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    if (!m) {
      engine::log::Warn("RefashCoin without a coin count");
      return MsgRstInt::One();
    }
    // Walked by index because a window may open or close another while it handles the change,
    // which would invalidate iterators into Data.
    for (size_t i = 0; i < Data.size(); ++i) Data[i]->RefashCoin(m->Value);
    return MsgRstInt::One();
  });
  Bind(MsgID::ChangeLge, [this](IMsg*) -> IMsgRst* {
    for (size_t i = 0; i < Data.size(); ++i) {
      // Static texts come first, so whatever the window's own ChangeLge writes afterwards stays.
      if (auto* wnd = dynamic_cast<UIBase*>(Data[i])) wnd->TranslateStaticTexts();
      Data[i]->ChangeLge();
    }
    return MsgRstInt::One();
  });
}

void UIRoot::OnNoUse() {
  NoUseTouchTime = 0;
  if (NoUseEvent) {
    NoUseEvent = false;
    if (StopFingerHint) StopFingerHint();
  }
}

bool UIRoot::OnUpdate(int32_t tick) {
  HandleBackKey();
  // The length is read again each step: a window may close (or open another) in its update.
  for (size_t i = 0; i < Data.size(); ++i) {
    if (auto* t = dynamic_cast<ITime*>(Data[i])) t->OnUpdate(tick);
  }
  Time += tick;
  if (Time > 100) {
    Time = 0;
    // With no window open GetLast() is null, the cast gives null too, and nothing is sent.
    if (auto* ads = dynamic_cast<IAdsStatus*>(GetLast())) Msg::Send(MsgID::AdsPos, static_cast<int32_t>(ads->CanShowAdsBanner()));
  }
  // Repeated on each tick while the screen is dark, because windows that open, close or change
  // their order move the place the dimmer belongs in.
  if (dark_ > 0) PlaceDim();
  NoUseTouchTime += tick;
  if (NoUseTouchTime > 30000) {
    // Taking off 2200 instead of clearing makes the message repeat until a touch: 30010 falls to
    // 27810, so the next one follows once about 2200 more has passed.
    NoUseTouchTime -= 2200;
    Msg::Send(MsgID::NoClicksForLongTime);
    NoUseEvent = true;
  }
  return true;
}

toolkit::Component* UIRoot::AddChild(IUI* ui, std::unique_ptr<toolkit::Component> view) {
  if (!UIRoot_) {
    engine::log::Error("window opened before the window layer exists");
    return nullptr;
  }
  toolkit::Component* added = UIRoot_->Add(std::move(view));
  Data.push_back(ui);
  return added;
}

void UIRoot::RemoveChild(IUI* ui) {
  if (auto* view = ui->Wnd()) view->Dispose();
  // Erasing a window that is not in the list changes nothing.
  std::erase(Data, ui);
}

IUI* UIRoot::GetLast() const { return Data.empty() ? nullptr : Data.back(); }

UIBase* UIRoot::WindowOf(const toolkit::Object* view) const {
  for (IUI* ui : Data) {
    if (ui->Wnd() == view) return dynamic_cast<UIBase*>(ui);
  }
  return nullptr;
}

UIBase* UIRoot::TopWindow() const {
  if (!UIRoot_) return nullptr;
  for (int i = UIRoot_->NumChildren() - 1; i >= 0; --i) {
    toolkit::Object* view = UIRoot_->GetChildAt(i);
    if (!view || view->IsDisposed() || !view->Visible()) continue;
    // Children that belong to no window, such as the dimmer, give null here and the search goes on
    // below them.
    if (UIBase* wnd = WindowOf(view)) return wnd;
  }
  return nullptr;
}

void UIRoot::HandleBackKey() {
  auto* player = engine::Player::Current();
  if (!player || !player->Input().BackPressed()) return;
  // The overlay is asked before TakeBack(), so a key it answers is not taken here.
  if (OverlayTakesBack && OverlayTakesBack()) return;
  if (!player->Input().TakeBack()) return;
  UIBase* top = TopWindow();
  if (top && top->OnBackKey()) return;
  // A game screen has no close button: there the back key pauses the game that is playing.
  if (GameCoreBase::InGame) {
    Msg::Send(MsgID::Pause);
    return;
  }
  if (top) engine::log::Info("back key: {} has no way to close by it", top->WndName());
}

void UIRoot::SetDim(float dark) {
  dark_ = std::clamp(dark, 0.0f, 1.0f);
  if (dark_ <= 0.001f) {
    // Values up to 0.001 count as clear. The graph is only hidden, so a later call can use it
    // again.
    dark_ = 0;
    if (dim_ && !dim_->IsDisposed()) dim_->SetVisible(false);
    return;
  }
  if (!UIRoot_) return;
  if (!dim_ || dim_->IsDisposed()) {
    auto g = std::make_unique<toolkit::Graph>();
    g->SetName("Dimmer");
    g->SetSize(toolkit::Stage::kDesignWidth * 3, toolkit::Stage::kDesignHeight * 3);
    // Three design sizes wide and shifted back by one, it reaches from -W to 2W for a design width
    // W, and likewise in height, which leaves a margin on all sides.
    g->SetXY(-static_cast<float>(toolkit::Stage::kDesignWidth), -static_cast<float>(toolkit::Stage::kDesignHeight));
    g->SetTouchable(false);
    dim_ = UIRoot_->Add(std::move(g));
  }
  dim_->DrawRect(0, toolkit::Color::Clear(), toolkit::Color{0, 0, 0, dark_});
  dim_->SetVisible(true);
  PlaceDim();
}

void UIRoot::PlaceDim() {
  if (!dim_ || dim_->IsDisposed() || !UIRoot_) return;
  // Directly under the topmost window that must stay readable, else above every window.
  int target = UIRoot_->NumChildren() - 1;
  for (int i = UIRoot_->NumChildren() - 1; i >= 0; --i) {
    toolkit::Object* view = UIRoot_->GetChildAt(i);
    if (view == dim_ || !view || !view->Visible()) continue;
    UIBase* wnd = WindowOf(view);
    if (wnd && wnd->StaysBright()) {
      // Moving the dimmer up from below the window shifts the window down by one. With the dimmer
      // at 1 and the window at 4 the target is 3, and the window ends at 4 again. With the dimmer
      // at 5 and the window at 3 the target is 3, which pushes the window to 4.
      int dimAt = UIRoot_->GetChildIndex(dim_);
      target = dimAt < i ? i - 1 : i;
      break;
    }
  }
  if (UIRoot_->GetChildIndex(dim_) != target) UIRoot_->SetChildIndex(dim_, target);
}
