/*
 * Drives three coin windows: the shop, the free-coins offer and the coin-gain animation. In the
 * first two, a watched video starts a coin flight, and the coins are added in the callback given
 * to that flight. Closing the shop unclaimed can lead on to the free-coins window. The third holds
 * its caller's callback from OpenWith until its "show" transition ends, then answers it and
 * closes.
 */
#include "progression/coins/ShopWnd.h"

#include "framework/app/FeatureHooks.h"
#include "framework/bus/Msg.h"
#include "framework/effects/CoinFlight.h"
#include "framework/effects/UIGraphMgr.h"
#include "framework/lang/TextSetters.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "progression/coins/ShopMgr.h"

void ShopWnd::OnOpen() {
  Claimed = false;
  Tab = Wnd()->GetController("_Tab");
  FreeBtn = Child<toolkit::Button>("AdsBtn/freeBtn");
  if (FreeBtn) {
    FreeBtn->OnClick([this](toolkit::EventContext&) {
      Msg::ShowVideo([this](bool watched) {
        // The video answers later, so the window may have closed by then; an unfinished video or a
        // closed window starts no flight.
        if (!watched || !Exist()) return;
        FlyCoins(*this, [this] {
          Msg::InComeCoins(ShopMgr::FreeGetCoins);
          // Stops OnClose from offering free coins right after they were taken.
          Claimed = true;
          WriteFreeCoins();
        });
      });
    });
  }
  UIBase::OnOpen();  // ChangeLge builds the theme lists
}

void ShopWnd::WriteFreeCoins() {
  if (auto* num = Child<toolkit::TextField>("AdsBtn/freeNumLab")) num->SetText(std::to_string(ShopMgr::FreeGetCoins));
}

void ShopWnd::ChangeLge() {
  SetTitle("商店");
  WriteFreeCoins();
  if (FreeBtn) MText(*FreeBtn, "免费[大]");
  if (auto* desc = Child<toolkit::TextField>("AdsBtn/_DescLab")) MTextFormat(*desc, "观看广告{0}获取免费硬币", {"\n"});
  // The hook may be unset; when set, it gets a way to switch tabs without knowing this class.
  if (Exist() && FeatureHooks::ShopThemeLists) FeatureHooks::ShopThemeLists(*this, [this](int32_t t) { SelectTab(t); });
}

bool ShopWnd::OnUpdate(int32_t) {
  if (!FreeBtn || !Exist()) return false;
  bool ready = Msg::HasVideo();
  // The button follows whether a video is available, and OnClose later reads its touchable state
  // as that answer.
  FreeBtn->SetGrayed(!ready);
  FreeBtn->SetTouchable(ready);
  return false;
}

void ShopWnd::SelectTab(int32_t tab) {
  // Ignores a tab the controller does not have, as the number comes from message senders and the
  // theme hook.
  if (Tab && tab >= 0 && tab < Tab->PageCount()) Tab->SetSelectedIndex(tab);
}

bool ShopWnd::OnClose() {
  // Worked out before the base class closes the window, while the button's state can still be
  // read. The offer is made only if nothing was claimed and the button was usable.
  bool offer = !Claimed && FreeBtn && FreeBtn->Touchable();
  UIBase::OnClose();
  if (offer) Msg::Send(MsgID::OpenFreeCoins);
  return true;
}

void FreeCoinsWnd::OnOpen() {
  claiming_ = false;
  UIGraphMgr::SetStarGraph(Wnd());
  if (auto* btn = Child<toolkit::Object>("_LookAdsBtn")) {
    btn->OnClick([this](toolkit::EventContext&) {
      if (claiming_) return;
      Msg::ShowVideo([this](bool watched) {
        if (!watched || !Exist()) return;
        // Set only after a watched video, so an abandoned one can be tried again, while further
        // clicks during the coin flight do nothing.
        claiming_ = true;
        FlyCoins(*this, [this] {
          Msg::InComeCoins(ShopMgr::FreeGetCoins);
          Close();
        });
      });
    });
  }
  UIBase::OnOpen();
}

void FreeCoinsWnd::ChangeLge() {
  SetTitle("免费金币！");
  if (auto* btn = Child<toolkit::Button>("_LookAdsBtn")) MText(*btn, "领取");
  // The texts use the same constant that is paid out, so the shown and added amounts agree.
  std::string amount = std::to_string(ShopMgr::FreeGetCoins);
  if (auto* desc = Child<toolkit::TextField>("_DescLab")) MTextFormat(*desc, "观看视频并免费获得{0}个金币！", {amount});
  if (auto* coins = Child<toolkit::TextField>("_CoinLabel")) coins->SetText(amount);
  if (auto* free = Child<toolkit::TextField>("_FreeLab")) MText(*free, "免费[大]");
}

void ShowCoinWnd::OpenWith(std::function<void(bool)> cb, std::string title) {
  // A window still showing answers its earlier caller first: every request gets one answer.
  if (cb_) {
    // The field is emptied before the call, since the callback may itself come back into OpenWith.
    auto earlier = std::move(cb_);
    cb_ = nullptr;
    earlier(true);
  }
  cb_ = std::move(cb);
  title_ = std::move(title);
  Open();
}

void ShowCoinWnd::OnOpen() { UIBase::OnOpen(); }

void ShowCoinWnd::OnShow() {
  auto* view = Wnd();
  if (auto* title = Child<toolkit::TextField>("title")) title->SetText(title_);
  Msg::PlaySound("2048-宝石获得背景");
  auto* stage = toolkit::Stage::Current();
  // The pieces move in the view's own coordinates, so the global coin position is converted once
  // for all three.
  engine::Vector2 target = view->GlobalToLocal(CoinBtnPos);
  const char* names[] = {"Good1", "Good2", "Good3"};
  for (int i = 0; i < 3; ++i) {
    auto* good = view->GetChild(names[i]);
    if (!good || !stage) continue;
    float endW = i == 2 ? 23.0f : 26.0f;
    // The pieces start 0.1 s apart, at 1.3, 1.4 and 1.5 s. The window may be closed before a call
    // comes due, hence the check inside.
    stage->DelayedCall(1.3f + 0.1f * static_cast<float>(i), [this, good, target, endW] {
      if (!Exist()) return;
      good->TweenMove(target, 0.6f).OnComplete([this, good] { LandCoinPiece(*this, *good); });
      // The shrink ends as the piece lands: it must not leave it at its small size afterwards.
      good->TweenResize({endW, 25}, 0.2f).SetDelay(0.4f).OnComplete([good] { good->SetSize(0, 0); });
    });
  }
  auto finish = [this] {
    auto cb = std::move(cb_);
    cb_ = nullptr;
    if (cb) cb(true);
    Close();
  };
  // If the transition cannot be played, finish runs at once, so the caller still gets its answer
  // and the window does not stay open.
  if (!view->PlayTransition("show", finish)) finish();
}
