/*
 * Shows the end of a level and pays its bonuses. Opening GameOverWnd starts a swinging pointer
 * whose sector sets CurNum, and moves the reward level up by one call to UpReward; if that fills
 * the bar, OnShow opens WaterRewardWnd on top. Each window has a flag, claiming_ or isTouch, that
 * lets a claim through once per opening. Leaving the level window runs Cb before Close, and that
 * callback starts the next level.
 */
#include "games/watersort/GameOverWnd.h"

#include "framework/app/AppParam.h"
#include "framework/bus/Msg.h"
#include "framework/effects/CoinFlight.h"
#include "framework/effects/PooledEffects.h"
#include "framework/lang/TextSetters.h"
#include "games/watersort/model/GameParams.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/Transition.h"

namespace WaterSort {

// ---------------------------------------------------------------- level complete

int32_t GameOverWnd::SectorOf(float angle) {
  // Neighbouring sectors share their border and the lower index wins: -16.5 gives sector 0,
  // although sector 1 starts there too. An angle of 10 lies between 5.5 and 17, so it gives sector
  // 3 and 150 coins.
  for (int32_t k = 0; k < static_cast<int32_t>(Mins.size()); ++k) {
    if (Mins[static_cast<size_t>(k)] <= angle && angle <= Maxs[static_cast<size_t>(k)]) return k;
  }
  return -1;
}

// Besides turning the pointer this sets CurNum, the amount OnStartBtn pays. An angle outside the
// sectors keeps the last amount.
void GameOverWnd::OnAngle(float angle) {
  if (pointer_) pointer_->SetRotation(angle);
  int32_t k = SectorOf(angle);
  if (k < 0) return;
  if (showItem_) showItem_->SetSelectedIndex(k);
  CurNum = CoinNum[static_cast<size_t>(k)];
  if (startBtn_) startBtn_->SetTitle(std::to_string(CurNum));
}

void GameOverWnd::OnOpen() {
  claiming_ = false;
  startBtn_ = Child<toolkit::Button>("_StartBtn");
  if (startBtn_) startBtn_->OnClick([this](toolkit::EventContext&) { OnStartBtn(); });
  if (auto* next = Child<toolkit::Object>("_NoThinkBtn")) {
    next->OnClick([this](toolkit::EventContext&) {
      if (!claiming_) CloseWithCb();
    });
  }
  Msg::Send(MsgID::RefashPhb);
  auto* wheel = Child<toolkit::Component>("zhuanpan");
  pointer_ = wheel ? wheel->GetChild("_TopBtn") : nullptr;
  showItem_ = wheel ? wheel->GetController("showItem") : nullptr;

  // The wheel: -25 to 25 degrees and back in 1.2 s, without end.
  OnAngle(-25);
  // Without a stage the pointer rests at -25 degrees, which is sector 0, and the prize stays at
  // 100.
  if (auto* stage = toolkit::Stage::Current()) {
    auto& tw = stage->Tweens().Numbers({-25}, {25}, 1.2f);
    tw.SetEase({toolkit::EaseKind::Quad, toolkit::EaseDir::InOut}).SetRepeat(-1, true);
    tw.OnUpdate([this](const toolkit::Tweener& t) {
      if (Exist()) OnAngle(t.Value().x);
    });
    Tweener = toolkit::TweenManager::HandleOf(tw);
  }

  Msg::Send(MsgID::UmengLvSuccess, GameParams::CurLv);
  Msg::PlaySound("water-胜利");
  const float h = static_cast<float>(AppParam::kDesignHeight) * 0.5f;
  Victory_Right::Get(ScenePoint({static_cast<float>(AppParam::kDesignWidth), h}), 100, 100);
  Victory_Left::Get(ScenePoint({0, h}), 100, 100);

  if (auto* bar = Child<toolkit::ProgressBar>("_Bar")) {
    bar->SetMax(GameParams::RewardMaxLv);
    bar->SetValue(GameParams::RewardLv);
    // The bar takes the old RewardLv before this call and runs to the new one after it. The other
    // branch calls UpReward too, so progress counts even when the window has no bar.
    GameParams::UpReward();
    bar->TweenValue(GameParams::RewardLv, 1);
  } else {
    GameParams::UpReward();
  }
  // Has to be read after UpReward, so that the level just finished can be the one that fills the
  // bar.
  chestPending_ = GameParams::RewardLv >= GameParams::RewardMaxLv;
  UIBase::OnOpen();
}

void GameOverWnd::OnShow() {
  // The chest opens once this window is on top, so it shows above it.
  if (!chestPending_) return;
  chestPending_ = false;
  if (!WaterRewardWnd_) WaterRewardWnd_ = std::make_unique<WaterRewardWnd>();
  WaterRewardWnd_->OpenWith(GameParams::RewardLv, GameParams::RewardMaxLv);
  // Comes after OpenWith, which is given RewardLv and RewardMaxLv as they stand before the reward
  // is booked.
  GameParams::GetReward();
}

void GameOverWnd::ChangeLge() {
  if (auto* next = Child<toolkit::Object>("_NoThinkBtn")) MText(*next, "点击继续");
  if (auto* desc = Child<toolkit::Object>("_DescLabel")) MText(*desc, "获得钻石奖励");
  // The title sits in the dialog's ribbon, or straight in the window.
  const std::vector<std::string> args = {std::to_string(GameParams::CurLv), "\n"};
  if (TitleLab) {
    SetTitleFormat("关卡{0}{1}完成!", args);
  } else if (auto* title = Child<toolkit::Object>("title")) {
    MTextFormat(*title, "关卡{0}{1}完成!", args);
  }
  if (startBtn_) startBtn_->SetTitle(std::to_string(CurNum));
}

bool GameOverWnd::OnUpdate(int32_t) {
  if (!startBtn_ || !Exist()) return false;
  // Tested again at each update, so the button wakes up as soon as a video is ready and stays grey
  // during a claim.
  bool ready = Msg::HasVideo() && !claiming_;
  startBtn_->SetGrayed(!ready);
  startBtn_->SetTouchable(ready);
  return false;
}

void GameOverWnd::OnStartBtn() {
  if (claiming_) return;
  Msg::ShowVideo([this](bool watched) {
    // Checked again because the window may have closed, or another claim begun, while the video
    // ran.
    if (!watched || !Exist() || claiming_) return;
    claiming_ = true;
    // Stopping the pointer fixes CurNum. The amount is then copied, so the payment does not depend
    // on the window after it has closed.
    Tweener.Kill();
    DisTouch();
    int32_t coins = CurNum;
    FlyCoins(*this, [this, coins] {
      CanTouch();
      CloseWithCb();
      Msg::InComeCoins(coins);
    });
  });
}

void GameOverWnd::CloseWithCb() {
  // Runs a copy, so the function stays alive even if Cb is replaced during the call.
  auto cb = Cb;
  if (cb) cb();
  Close();
}

// The child pointers belong to this opening and OnOpen looks them up afresh. Clearing them also
// makes OnUpdate return early.
bool GameOverWnd::OnClose() {
  Tweener.Kill();
  Tweener.Clear();
  startBtn_ = nullptr;
  pointer_ = nullptr;
  showItem_ = nullptr;
  return UIBase::OnClose();
}

// ---------------------------------------------------------------- reward chest

void WaterRewardWnd::OpenWith(int32_t value, int32_t max) {
  Open();
  SetValue(value, max);
}

void WaterRewardWnd::OnOpen() {
  isTouch = false;
  isdouble = 1;
  if (auto* claim = Child<toolkit::Object>("_ClaimBtn")) claim->OnClick([this](toolkit::EventContext&) { Claim(); });
  if (auto* video = Child<toolkit::Object>("_LookAdsBtn")) {
    video->OnClick([this](toolkit::EventContext&) {
      if (isTouch) return;
      Msg::ShowVideo([this](bool watched) {
        if (!watched || !Exist()) return;
        // Set only after a watched video. If the plain claim went through in the meantime, Claim
        // returns at once and its amount, already worked out, stays single.
        isdouble = 2;
        Claim();
      });
    });
  }
  UIBase::OnOpen();
}

void WaterRewardWnd::ChangeLge() {
  // Both buttons show what they pay: the chest's coins, or twice as many after a video.
  if (auto* claim = Child<toolkit::Object>("_ClaimBtn")) claim->SetText(std::to_string(GameParams::LvReward));
  if (auto* video = Child<toolkit::Object>("_LookAdsBtn")) video->SetText(std::to_string(GameParams::LvReward * 2));
}

// The first argument is not used: the bar runs from 0 to `max` in one second whatever the value.
void WaterRewardWnd::SetValue(int32_t, int32_t max) {
  if (!Exist()) return;
  if (auto* bar = Child<toolkit::ProgressBar>("_Bar")) {
    bar->SetMax(max);
    bar->SetValue(0);
    bar->TweenValue(max, 1);
  }
  auto* view = Wnd();
  if (auto* show = view->GetTransition("show")) {
    show->Play([this] {
      // Once the chest is being claimed, a late end of "show" must not start the "ing" loop again.
      if (!Exist() || isTouch) return;
      if (auto* ing = Wnd()->GetTransition("ing")) ing->Play({}, 999);
    });
  }
}

void WaterRewardWnd::Claim() {
  if (isTouch || !Exist()) return;
  // Set before the transitions are stopped, because the callback of "show" tests it.
  isTouch = true;
  auto* view = Wnd();
  if (auto* show = view->GetTransition("show")) show->Stop(true, false);
  if (auto* ing = view->GetTransition("ing")) ing->Stop(true, false);
  view->PlayTransition("exit");
  Msg::PlaySound("2048-宝石获得背景");
  engine::Vector2 target = view->GlobalToLocal(CoinBtnPos);
  // Fixed now, before the flights begin: an LvReward of 50 pays 50, or 100 after the video.
  const int32_t coins = isdouble * GameParams::LvReward;
  auto* stage = toolkit::Stage::Current();
  const char* names[] = {"Good1", "Good2", "Good3"};
  // Stays false without a stage as well, since the loop then does not run, and the coins are paid
  // at once below.
  bool anyFlight = false;
  for (int i = 0; i < 3 && stage; ++i) {
    toolkit::Object* good = view->GetChild(names[i]);
    if (!good) continue;
    anyFlight = true;
    const bool last = i == 2;
    const float endW = last ? 23.0f : 26.0f;
    // The pieces leave after 0.7, 0.8 and 0.9 seconds. The resize waits 0.4 and takes 0.2 seconds,
    // so it ends together with the 0.6 second move, and the third piece lands about 1.5 seconds
    // after the claim.
    stage->DelayedCall(0.7f + 0.1f * static_cast<float>(i), [this, good, target, endW, last, coins] {
      if (!Exist()) return;
      good->TweenResize({endW, 25}, 0.2f).SetDelay(0.4f);
      good->TweenMove(target, 0.6f).OnComplete([this, good, last, coins] {
        if (!last) {
          LandCoinPiece(*this, *good);
          return;
        }
        // The third piece pays, and the chest goes once the counter has pulsed.
        LandCoinPiece(*this, *good, [coins] { Msg::InComeCoins(coins); }, [this] {
          if (Exist()) Close();
        });
      });
    });
  }
  // A chest without its coin pictures still pays.
  if (!anyFlight) {
    Msg::InComeCoins(coins);
    Close();
  }
}

}  // namespace WaterSort
