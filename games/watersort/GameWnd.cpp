/*
 * Puts the water game on screen in two halves that live as long as the window is open:
 * DefinePanel_ holds the bottles, OtherPanel_ the tips, labels and tool buttons. Clicks go to the
 * listener, which decides and changes the board, and the tool counts are then drawn again from
 * GameParams. The light button works through a message: ApplyLight stores the choice and sends
 * RefashBgTheme, and the listener answers by calling SetBgIcon and a redraw of the bottles.
 */
#include "games/watersort/GameWnd.h"

#include "framework/bus/Msg.h"
#include "framework/effects/ShaderUtils.h"
#include "framework/effects/TipsLabel.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/watersort/GameEventListen.h"
#include "games/watersort/Playfield.h"
#include "games/watersort/model/GameParams.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/Transition.h"

namespace WaterSort {

namespace {

// A missing component or controller is passed over, so a layout without that page still works.
void SetPage(toolkit::Component* c, const char* controller, int page) {
  if (auto* ctrl = c ? c->GetController(controller) : nullptr) ctrl->SetSelectedIndex(page);
}

}  // namespace

// ---------------------------------------------------------------- OtherPanel

OtherPanel::OtherPanel(GameWnd& wnd) : wnd_(wnd) {
  toolkit::Component* view = wnd.Wnd();
  Tips = std::make_unique<TipsLabel>(view->Get<toolkit::Component>("_TipsLabel"));
  Title = view->Get<toolkit::TextField>("title");
  Rank = view->Get<toolkit::TextField>("_Rank");
  PauseBtn = view->Get<toolkit::Button>("_PauseBtn");
  RefashBtn = view->Get<toolkit::Button>("_RefashBtn");
  BackBtn = view->Get<toolkit::Button>("_BackBtn");
  AddBtn = view->Get<toolkit::Button>("_AddBtn");
  SkipBtn = view->Get<toolkit::Button>("_SkipBtn");
  LightBtn = view->Get<toolkit::Button>("_LightBtn");
  if (AddBtn) {
    if (auto* tip = AddBtn->Find("_root/tip")) MText(*tip, "领取");
  }
  if (Title) Title->SetText("LV\n" + std::to_string(GameParams::CurLv));
  if (Rank) {
    IMsgRst* rank = Msg::Send(MsgID::GetMyRank);
    int64_t r = rank ? rank->L() : 0;
    // No reply counts as rank 0. The line is filled only with a rank and from level 5 on: rank
    // 1200 shows at level 5, but at level 4 the text is empty.
    if (r != 0 && GameParams::CurLv > 4) {
      MTextFormat(*Rank, "iQ全球排名：{0}", {std::to_string(r)});
    } else {
      Rank->SetText("");
    }
  }
  RefashToolNum();
  // The skip button is revealed only after more than three counted restarts, and only if a video
  // is ready, since SkipTool needs one.
  if (GameParams::WaterRestartNum > 3 && Msg::HasVideo()) {
    view->PlayTransition("ShowSkip");
    Msg::UmengLog("PassLevel", std::to_string(GameParams::CurLv));
  }

  GameEventListen* listen = wnd.listen;
  // Without a listener the labels are still filled in, but no button reacts.
  if (!listen) return;
  if (PauseBtn) PauseBtn->OnClick([listen](toolkit::EventContext&) { listen->PauseBtn(); });
  if (RefashBtn) RefashBtn->OnClick([listen](toolkit::EventContext&) { listen->RefashTool(); });
  if (BackBtn) {
    BackBtn->OnClick([this, listen](toolkit::EventContext&) {
      listen->BackTool();
      // The tool may have used up a credit, so the counts are drawn again right after it.
      if (wnd_.Exist()) RefashToolNum();
    });
  }
  if (AddBtn) {
    AddBtn->OnClick([this, listen](toolkit::EventContext&) {
      listen->AddTool();
      if (wnd_.Exist()) RefashToolNum();
    });
  }
  if (SkipBtn) SkipBtn->OnClick([listen](toolkit::EventContext&) { listen->SkipTool(); });
  if (LightBtn) {
    // In check mode the button keeps an on or off state, which ApplyLight reads through
    // Selected().
    LightBtn->SetMode(toolkit::ButtonMode::Check);
    LightBtn->OnClick([this](toolkit::EventContext&) { ApplyLight(); });
  }
}

OtherPanel::~OtherPanel() = default;

void OtherPanel::ShowBtn(bool b) {
  // The element type is spelled out because the pointers have different classes and a plain braced
  // list could not deduce a common one.
  for (toolkit::Object* o : std::initializer_list<toolkit::Object*>{PauseBtn, BackBtn, AddBtn, RefashBtn, LightBtn, Title}) {
    if (o) o->SetVisible(b);
  }
}

void OtherPanel::RefashToolNum() {
  SetBackModel();
  SetAddModel();
}

// With undos left the button shows their number on page 0; with none it turns to page 1 and shows
// the price from BackCoin.
void OtherPanel::SetBackModel() {
  if (!BackBtn) return;
  int32_t n = GameParams::BackNum();
  if (n <= 0) {
    SetPage(BackBtn, "_Model", 1);
    if (auto* coin = BackBtn->Find("_CoinTitle")) coin->SetText(std::to_string(GameParams::BackCoin));
  } else {
    SetPage(BackBtn, "_Model", 0);
    BackBtn->SetTitle(std::to_string(n));
  }
}

void OtherPanel::SetAddModel() {
  if (!AddBtn) return;
  if (GameParams::FreeAddNum <= 0) {
    SetPage(AddBtn, "_Model", 1);
  } else {
    SetPage(AddBtn, "_Model", 0);
    AddBtn->SetTitle(std::to_string(GameParams::FreeAddNum));
  }
}

void OtherPanel::SetAddTip(bool b) {
  if (!AddBtn) return;
  AddTipOn = b;
  auto* duang = AddBtn->Get<toolkit::Component>("imgCom");
  toolkit::Transition* tx = duang ? duang->GetTransition("duang") : nullptr;
  auto* bg = AddBtn->Get<toolkit::Image>("bgimg");
  if (b) {
    // SetWin can ask for this hint again and again. A running animation is left alone, so it does
    // not jump back to its start.
    if (tx && !tx->Playing()) tx->Play({}, 999);
    SetPage(AddBtn, "showtips", 1);
    if (bg) ShaderUtils::SetFlash(bg, 135, 0.05f, 3, 1);
  } else {
    if (bg) ShaderUtils::ResetShader(bg);
    if (tx) tx->Stop(true, false);
    SetPage(AddBtn, "showtips", 0);
  }
}

void OtherPanel::ApplyStoredLight() {
  // A missing setting counts as 0, so the light starts off.
  if (LightBtn) LightBtn->SetSelected(PlayerPrefsMgr::GetInt(GameParams::kBgLightKey, 0) == 1);
  ApplyLight();
}

void OtherPanel::ApplyLight() {
  // The button decides if there is one. Otherwise the stored value is used again, with anything
  // other than 1 turned into 0.
  int32_t on = LightBtn ? (LightBtn->Selected() ? 1 : 0) : (PlayerPrefsMgr::GetInt(GameParams::kBgLightKey, 0) == 1 ? 1 : 0);
  PlayerPrefsMgr::SetInt(GameParams::kBgLightKey, on);
  // Set before the message goes out, because the handlers ask GameParams for the background while
  // it is being sent.
  GameParams::LightBgIndex = on;
  Msg::Send(MsgID::RefashBgTheme);
}

// ---------------------------------------------------------------- GameWnd

void GameWnd::OnOpen() {
  DefinePanel_ = std::make_unique<DefinePanel>(this);
  OtherPanel_ = std::make_unique<OtherPanel>(*this);
  UIBase::OnOpen();
}

bool GameWnd::OnUpdate(int32_t tick) {
  if (DefinePanel_ && Exist()) DefinePanel_->OnUpdate(tick);
  return UIBase::OnUpdate(tick);
}

// Does nothing on a closed window, so Restart can close it without asking whether it was open.
void GameWnd::Close() {
  if (!Exist()) return;
  OnClose();
}

bool GameWnd::OnClose() {
  // The playfield is reset while the view still exists. The base class then closes the view, and
  // the panels, which point into it, are destroyed last.
  if (DefinePanel_) DefinePanel_->Reset();
  bool r = UIBase::OnClose();
  DefinePanel_.reset();
  OtherPanel_.reset();
  return r;
}

void GameWnd::SetBgIcon() {
  if (!BgIcon) return;
  std::string name = GameParams::BgThemeStr();
  // On the first call OldKey is empty and nothing is removed; with the same theme again the
  // package stays loaded.
  if (!OldKey.empty() && OldKey != name) {
    // The loader lets go of the old picture before its package goes.
    BgIcon->SetUrl("");
    toolkit::Package::Remove(OldKey);
  }
  toolkit::Package::Load("UI/" + name);
  BgIcon->SetUrl("ui://" + name + "/" + name);
  OldKey = name;
}

void GameWnd::RefashTheme(BottleGroup& board) {
  GameParams::Reset();
  if (DefinePanel_) DefinePanel_->RefashTheme(board);
}

void GameWnd::SetTip(std::string_view text, bool isLong, const std::vector<std::string>& args) {
  if (!OtherPanel_ || !OtherPanel_->Tips) return;
  // A short tip keeps its arguments too: a text with placeholders must never show them raw.
  if (isLong || text.empty() || !args.empty()) {
    OtherPanel_->Tips->SetTip(text, isLong, args);
  } else {
    OtherPanel_->Tips->SetTip(text);
  }
}

}  // namespace WaterSort
