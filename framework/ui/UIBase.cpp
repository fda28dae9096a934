/*
 * Runs a window from the making of its view to the dropping of its pointers. Open builds the view
 * if there is none, hands it to UIRoot, looks up the named parts and calls OnOpen; then, as for a
 * view that already exists, it starts the transition and calls Show. Close blocks touches and
 * passes OnClose to the transition; OnClose removes the view, and ForgetView clears the cached
 * pointers. Many methods begin with Exist, because a window object can be without a view before
 * opening and after closing.
 */
#include "framework/ui/UIBase.h"

#include "framework/app/AppParam.h"
#include "framework/bus/Msg.h"
#include "framework/lang/TextSetters.h"
#include "framework/ui/UIRoot.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"

namespace {
constexpr float kCloseDelay = 0.2f;
constexpr float kBlockerSize = 10000;
}  // namespace

UIBase::UIBase() = default;

UIBase::~UIBase() {
  // A window outlives its view only in tests and at exit; leave the layer clean.
  if (UIRoot::inst) std::erase(UIRoot::inst->Data, static_cast<IUI*>(this));
}

bool UIBase::Exist() const { return Wnd_ != nullptr && !Wnd_->IsDisposed(); }

toolkit::Object* UIBase::FindChild(const char* path) const { return Wnd_ ? Wnd_->Find(path) : nullptr; }

void UIBase::Open() {
  if (!Exist()) {
    Transition = std::make_unique<UITransition>();
    std::string pkg = PkgName();
    std::string name = WndName();
    toolkit::Package::Load("UI/" + pkg);
    auto view = toolkit::Package::Create<toolkit::Component>(pkg, name);
    // Returning from here leaves Exist false, so the next Open starts over from the beginning.
    if (!view) {
      engine::log::Error("window {} of package {} cannot be made; it stays closed", name, pkg);
      return;
    }
    if (!UIRoot::inst) {
      engine::log::Error("window {} opened before the window layer exists", name);
      return;
    }
    view->SetName(name);  // the driver finds windows by this name
    Wnd_ = UIRoot::inst->AddChild(this, std::move(view));
    if (!Wnd_) return;
    // Collected before the coin button, the title or OnOpen can write a text, so what is found is
    // still the view's original text, which serves as the translation key.
    staticTexts_.clear();
    CollectStaticTexts(*Wnd_);
    TranslateStaticTexts();
    Wnd_->MakeFullScreen();
    // offxy is the screen's centre below the cut-out, so the view is placed by its centre.
    Wnd_->SetPivot(0.5f, 0.5f, true);
    Wnd_->SetXY(AppParam::offxy);
    // Has to follow the placing of the view, since it records the coin icon's global position.
    InitCoinBtn();
    // Must be set before InitCloseBtn, which looks for the close button and the blank area inside
    // this panel.
    BtmPanel = Child<toolkit::Component>("_BtmPanel");
    TitleLab = BtmPanel ? BtmPanel->Get<toolkit::TextField>("title") : nullptr;
    InitCloseBtn();
    InitOpenTrans();
    InitCloseTrans();
    BgIcon = Child<toolkit::Loader>("_BgIcon");
    if (BgIcon) SetBgIcon();
    OnOpen();
    if (!Exist()) return;  // OnOpen may close the window again
  }
  Transition->Show();
  Show();
}

void UIBase::Show() {
  if (!Exist()) return;
  Wnd_->SetVisible(true);
  Wnd_->BringToFront();
  OnShow();
}

// Hiding keeps the view and its cached pointers, so Show can bring it back without another OnOpen.
void UIBase::Hide() {
  if (!Exist()) return;
  Wnd_->SetVisible(false);
  OnHide();
}

void UIBase::InitOpenTrans() {
  Transition->InitOpenTrans({Wnd_->GetTransition("up_in"), Wnd_->GetTransition("left_in")});
}

void UIBase::InitCloseTrans() {
  Transition->InitCloseTrans({Wnd_->GetTransition("down_out"), Wnd_->GetTransition("right_out")});
}

void UIBase::InitCloseBtn() {
  if (!BtmPanel) return;
  CloseBtn = BtmPanel->Get<toolkit::Button>("_CloseBtn");
  if (CloseBtn) CloseBtn->OnClick([this](toolkit::EventContext& ctx) { OnCloseBtn(ctx); });
  if (CanCloseForBlank()) {
    if (auto* blank = BtmPanel->Find("_Blank")) blank->OnClick([this](toolkit::EventContext&) { BlankOnClick(); });
  }
}

void UIBase::DelayedClose() {
  if (CloseTwen.Active()) return;  // a close is already on its way
  // Blocks touches now, not only when Close runs after kCloseDelay.
  DisTouch();
  auto* stage = toolkit::Stage::Current();
  if (!stage) {
    Close();
    return;
  }
  CloseTwen = stage->DelayedCall(kCloseDelay, [this] {
    // Let go of the handle first: OnClose kills CloseTwen, which would otherwise still be the call
    // that is running.
    CloseTwen = {};
    Close();
  });
}

void UIBase::OnCloseBtn(toolkit::EventContext&) { DelayedClose(); }

bool UIBase::OnBackKey() {
  if (!Exist()) return false;
  // Answers true without acting, so a second press does not start another close.
  if (TouchBlocked() || CloseTwen.Active()) return true;  // closing or busy
  if (!CloseBtn || CloseBtn->IsDisposed()) return false;
  // Visibility is checked on each parent below the window too, as a button can be visible itself
  // while its panel is hidden.
  for (const toolkit::Object* o = CloseBtn; o && o != Wnd_; o = o->Parent()) {
    if (!o->Visible()) return false;  // a hidden close button means the window closes otherwise
  }
  toolkit::EventContext context;
  OnCloseBtn(context);
  return true;
}
void UIBase::BlankOnClick() { DelayedClose(); }

void UIBase::InitCoinBtn() {
  CoinBtn = Child<toolkit::Button>("_CoinBtn");
  if (!CoinBtn) return;
  CoinBtn->OnClick([this](toolkit::EventContext&) { OpenShop(); });
  IMsgRst* coins = Msg::Send(MsgID::GetCoin);
  CoinNum = coins ? coins->I() : 0;
  CoinBtn->SetTitle(std::to_string(CoinNum));
  CoinIcon = CoinBtn->Get<toolkit::Image>("icon");
  if (CoinIcon) CoinBtnPos = CoinIcon->LocalToGlobal(CoinIcon->Size() * 0.5f);
}

// With CoinNum 100, the values 80 and 109 pulse the icon and 110 does not. The sum is taken in 64
// bits so that a CoinNum near the int32_t limit cannot overflow.
void UIBase::RefashCoin(int32_t value) {
  if (!CoinBtn || !Exist()) return;
  CoinBtn->SetTitle(std::to_string(value));
  // Spending and small gains pulse the icon; large gains arrive with their own flight.
  if (CoinIcon && (value < CoinNum || int64_t{value} <= int64_t{CoinNum} + 9)) {
    toolkit::Image* icon = CoinIcon;
    // Ends a pulse still running, so that two quick changes do not both drive the scale.
    icon->KillTweens(false);
    icon->TweenScale({1.8f, 1.8f}, 0.1f).SetEase(toolkit::Ease::Linear()).OnComplete([icon] {
      icon->TweenScale({1, 1}, 0.1f).SetEase(toolkit::Ease::Linear());
    });
  }
  CoinNum = value;
}

void UIBase::OpenShop() { Msg::Send(MsgID::OpenShop); }

void UIBase::CreateOccludeIfNeeded() {
  // One blocker serves a view for its whole life and is only switched between touchable and not;
  // ForgetView clears the pointer, so the next view gets its own.
  if (Occlude || !Exist()) return;
  toolkit::Package::Load("UI/UtilsPkg");
  auto blocker = toolkit::Package::Create<toolkit::Component>("UtilsPkg", "_Occlude");
  if (!blocker) {
    engine::log::Warn("UtilsPkg/_Occlude is missing; a plain blocker stands in");
    blocker = std::make_unique<toolkit::Component>();
    blocker->SetOpaque(true);
  }
  blocker->SetName("_Occlude");
  blocker->SetSize(kBlockerSize, kBlockerSize);
  Occlude = Wnd_->Add(std::move(blocker));
}

void UIBase::DisTouch() {
  if (!Exist()) return;
  CreateOccludeIfNeeded();
  Occlude->SetTouchable(true);
}

void UIBase::CanTouch() {
  if (!Exist()) return;
  CreateOccludeIfNeeded();
  Occlude->SetTouchable(false);
}

// A blocker that was never made counts as not blocking, and unlike IsCanTouch this query does not
// create one.
bool UIBase::TouchBlocked() const { return Exist() && Occlude && !Occlude->IsDisposed() && Occlude->Touchable(); }

bool UIBase::IsCanTouch() {
  if (!Exist()) return false;
  CreateOccludeIfNeeded();
  return !Occlude->Touchable();
}

void UIBase::Close() {
  if (!Exist()) return;
  // Close can be called without DelayedClose, so touches are blocked here as well while the
  // transition plays.
  DisTouch();
  Transition->Close([this] { OnClose(); });
}

bool UIBase::OnClose() {
  if (Exist()) {
    // A delayed close may still be pending when the window closes another way; left alone, it
    // could later close a view opened in the meantime.
    CloseTwen.Kill();
    CloseTwen.Clear();
    if (UIRoot::inst) UIRoot::inst->RemoveChild(this);
    else Wnd_->Dispose();
  }
  // Runs even when the view is already gone, so no pointer into it is kept.
  ForgetView();
  return true;
}

void UIBase::CollectStaticTexts(toolkit::Object& obj) {
  // Button titles are text fields inside the button, so text fields are enough.
  if (obj.GetKind() == toolkit::Kind::Text || obj.GetKind() == toolkit::Kind::RichText) {
    std::string text(obj.Text());
    // The text itself is the key, so only texts known to MutilLge are tracked; it is stored a
    // second time as the text last shown.
    if (!text.empty() && MutilLge::HasKey(text)) staticTexts_.push_back({&obj, text, text});
  }
  if (auto* comp = dynamic_cast<toolkit::Component*>(&obj)) {
    for (const auto& child : comp->Children()) CollectStaticTexts(*child);
  }
}

// If the key "Play" was shown as "Jouer" and code has since written "3/5", the entry is dropped
// for good; if "Jouer" is still there, it is translated again from "Play".
void UIBase::TranslateStaticTexts() {
  // A text the window's code has set since is the code's to keep up to date.
  std::erase_if(staticTexts_, [](const StaticText& t) { return t.object->IsDisposed() || t.object->Text() != t.shown; });
  for (auto& t : staticTexts_) {
    MText(*t.object, t.key);
    // Read back from the object, because the next call compares against exactly what it displays.
    t.shown = std::string(t.object->Text());
  }
}

void UIBase::ForgetView() {
  // These entries hold raw pointers into the view, so they have to go together with it.
  staticTexts_.clear();
  Wnd_ = nullptr;
  CoinBtn = nullptr;
  CloseBtn = nullptr;
  BtmPanel = nullptr;
  TitleLab = nullptr;
  Occlude = nullptr;
  CoinIcon = nullptr;
  BgIcon = nullptr;
}

void UIBase::SetTitle(const std::string& v) {
  if (TitleLab) MText(*TitleLab, v);
}

void UIBase::SetTitleFormat(const std::string& v, const std::vector<std::string>& v2) {
  if (TitleLab) MTextFormat(*TitleLab, v, v2);
}
