/*
 * Runs the popup windows around a round of the game: start choice, tap to start, continue, new
 * maximum, doubling offer, best score, game over, records and no move. Windows that take data
 * store it in OpenWith before Open(), because OnOpen and ChangeLge read it. OnOpen resets the
 * per-showing state and binds the buttons, and OnUpdate follows countdowns and whether a video is
 * available. A choice is kept in a member that OnClose copies, resets or reads before the base
 * close and then reports by message or callback. Callbacks that may come late are wrapped in Guard
 * or test Exist() before touching the view.
 */
#include "games/blockmerge/LaunchWindows.h"

#include <algorithm>

#include "framework/app/AppParam.h"
#include "framework/bus/Msg.h"
#include "framework/effects/BurstEffects.h"
#include "framework/effects/CoinFlight.h"
#include "framework/effects/PooledEffects.h"
#include "framework/effects/ShaderUtils.h"
#include "framework/lang/TextSetters.h"
#include "framework/pools/PoolsMgr.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/TableManagers.h"
#include "games/blockmerge/Launch2048Wnd.h"
#include "games/blockmerge/model/Launch2048Params.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/Transition.h"

namespace LaunchDrop2048 {

namespace {

// A button that cannot be pressed now: untouchable and grey (its face is a picture, which greys).
void Enable(toolkit::Object* o, bool on) {
  // Null is accepted, so callers can pass a child that was not found without testing it first.
  if (!o) return;
  o->SetTouchable(on);
  o->SetGrayed(!on);
}

// A block shown on a window: a "Box" (or any button with "icon") in a value's label and colour.
void ShowBox(toolkit::Object* o, const BigData& value) {
  // The cast yields null for a missing child as well as for an object without children, so both
  // are skipped here.
  auto* b = dynamic_cast<toolkit::Component*>(o);
  if (!b) return;
  b->SetText(BoxNumManager::GetValue(value));
  const engine::Color c = BoxColorManager::GetColor(value);
  if (auto* icon = b->Find("icon")) icon->SetColor(c);
  // A flat "color" takes the shade; a picture is grey already and takes the colour as its tint.
  if (auto* color = b->Find("color")) color->SetColor(color->GetKind() == toolkit::Kind::Graph ? LaunchBoxUI::Shade(c) : c);
}

// Takes the result of Find() unchecked: null or an object that is no image is ignored. The windows
// that start a flash through here switch it off again in their OnClose.
void FlashImg(toolkit::Object* o, bool on) {
  auto* img = dynamic_cast<toolkit::Image*>(o);
  if (!img) return;
  if (on) {
    ShaderUtils::SetFlash(img, 135, 0.05f, 3.3f, 3);
  } else {
    ShaderUtils::ResetShader(img);
  }
}

// Coins fly from the screen's middle to the window's counter, or the board's when it has none.
void FlyToCounter(UIBase& wnd, std::function<void()> landed) {
  FlyCoins(AppParam::offxy, wnd.CoinBtn ? wnd.CoinBtnPos : Launch2048Wnd::CoinPos, wnd.CoinIcon, std::move(landed));
}

toolkit::Stage* StageNow() { return toolkit::Stage::Current(); }

// The pointer is taken by reference and cleared, so a second call finds null and cannot hand the
// same effect back to the pool twice.
void ReturnEffect(SuiPian*& fx) {
  if (fx) PoolsMgr::Reset(fx);
  fx = nullptr;
}

}  // namespace

// Asks for the coins through the UseCoin message and reads the reply. A price of zero or less
// succeeds without a message, and no reply counts as refused.
bool PayCoins(int32_t price) {
  if (price <= 0) return true;
  IMsgRst* r = Msg::Send(MsgID::UseCoin, price);
  return r && r->B();
}

// On a refusal the shop opens and the result is false. Callers then return with their window still
// open, so the player can press the button again.
bool LaunchWindow::PayOrShop(int32_t price) {
  if (PayCoins(price)) return true;
  OpenShop();
  return false;
}

// ---------------------------------------------------------------- the start choice

std::array<BigData, 4> LaunchBeginWnd::Choices(const BigData& perMax) {
  // With a perMax of 1024 the four choices are 2, 256, 512 and 1024; the order must match the
  // prices in UseCoin, which is read with the same index.
  return {BigData(2), perMax / 4, perMax / 2, perMax};
}

void LaunchBeginWnd::OnOpen() {
  // Zero means nothing was paid, so a window closed without a purchase starts with the first
  // choice, the 2.
  Paid = 0;
  PerMaxScore = Choices(Launch2048Params::PerMaxScore);
  Tab = Wnd()->GetController("tab");
  StartBtn = Child<toolkit::Button>("_StartBtn");
  LookAdsBtn = Child<toolkit::Button>("_LookAdsBtn");
  for (int32_t i = 0; i < 4; ++i) {
    auto* b = Child<toolkit::Button>(std::to_string(i).c_str());
    if (!b) continue;
    ShowBox(b, PerMaxScore[static_cast<size_t>(i)]);
    // A tap on a choice and a page change of the tab both end in Select, so the start button shows
    // the price of the selected page whichever came first.
    b->OnClick([this, i](toolkit::EventContext&) { Select(i); });
  }
  if (Tab) Tab->OnChanged([this](toolkit::Controller& c) { Select(c.SelectedIndex()); });
  if (StartBtn) StartBtn->OnClick([this](toolkit::EventContext&) { OnStart(); });
  if (LookAdsBtn) {
    LookAdsBtn->OnClick([this](toolkit::EventContext&) {
      // The coins are the player's once the video is watched, also if the window has gone by then.
      auto land = Guard([this] {
        if (Exist() && LookAdsBtn) LookAdsBtn->SetTitle(std::to_string(Launch2048Wnd::kFreeCoins));
      });
      auto fly = Guard([this, land](bool& flew) {
        if (!Exist()) return;
        flew = true;
        // The credit waits for the coins to land and stands outside the guarded part, so it does
        // not depend on this window; just the caption refresh in land() does.
        FlyToCounter(*this, [land]() mutable {
          Msg::InComeCoins(Launch2048Wnd::kFreeCoins);
          land();
        });
      });
      Msg::ShowVideo([fly](bool watched) mutable {
        if (!watched) return;
        // The flag stays false when the guarded body did not run or found the window closed. The
        // coins are then credited here at once, otherwise by the landing callback, so one watched
        // video does not pay twice.
        bool flew = false;
        fly(flew);
        if (!flew) Msg::InComeCoins(Launch2048Wnd::kFreeCoins);
      });
    });
  }
  // A stored value of 4 with 100 coins preselects choice 1; a stored value of 3, or 99 coins,
  // leaves choice 0 selected.
  const bool offerFirstPaid = PlayerPrefsMgr::GetInt(Launch2048Params::kBeginKey, 0) > 3 && Msg::GetCoins() >= 100;
  Select(offerFirstPaid ? 1 : 0);
  UIBase::OnOpen();
}

void LaunchBeginWnd::ChangeLge() {
  SetTitle("开始！");
  if (auto* d = Child<toolkit::Object>("_DescLab")) MText(*d, "97％选择1024开始！");
  if (LookAdsBtn) LookAdsBtn->SetTitle(std::to_string(Launch2048Wnd::kFreeCoins));
  // Selecting the current page again changes no page but rewrites the start button's caption in
  // the new language.
  if (Tab) Select(Tab->SelectedIndex());
}

void LaunchBeginWnd::Select(int32_t index) {
  // The clamp keeps the index valid for the price table, also when the controller reports a page
  // outside 0 to 3.
  index = std::clamp(index, 0, 3);
  // Select(2) on page 0 sets page 2 and returns; OnChanged then calls Select(2) again, the pages
  // now agree, and that inner call fills the button. The test is what ends this loop.
  if (Tab && Tab->SelectedIndex() != index) {
    Tab->SetSelectedIndex(index);  // comes back here through OnChanged
    return;
  }
  if (!StartBtn) return;
  // Page 0 of the button carries the free caption in "title1", page 1 the price in "title2", so
  // just the text of the page in view is written.
  SetPage(StartBtn->GetController("Model"), index == 0 ? 0 : 1);
  if (index == 0) {
    if (auto* t = StartBtn->Find("title1")) MText(*t, "免费开始");
  } else if (auto* t = StartBtn->Find("title2")) {
    t->SetText(std::to_string(UseCoin[static_cast<size_t>(index)]));
  }
}

void LaunchBeginWnd::OnStart() {
  const int32_t index = Tab ? Tab->SelectedIndex() : 0;
  const int32_t price = UseCoin[static_cast<size_t>(std::clamp(index, 0, 3))];
  if (!PayOrShop(price)) return;
  // Set after the payment succeeded and before Close(), because OnClose picks the starting block
  // from it.
  Paid = index;
  Close();
}

bool LaunchBeginWnd::OnUpdate(int32_t) {
  // Asked on each update, since a video can become available or run out while the window is open.
  if (Exist()) Enable(LookAdsBtn, Msg::HasVideo());
  return false;
}

bool LaunchBeginWnd::OnClose() {
  // Every way out starts the game, but only with the choice that was paid for.
  const BigData first = PerMaxScore[static_cast<size_t>(std::clamp(Paid, 0, 3))];
  Paid = 0;
  StartBtn = LookAdsBtn = nullptr;
  Tab = nullptr;
  bool r = UIBase::OnClose();
  // Sent after the base close has run, and built from the local copy taken before Paid was reset.
  Msg::Send(MsgID::LaunchBuyBox, BigData(first.GetIndex(), false));
  return r;
}

// ---------------------------------------------------------------- tap to start

void LaunchTapWnd::OnOpen() {
  if (auto* blank = Child<toolkit::Object>("_Blank")) blank->OnClick([this](toolkit::EventContext&) { BlankOnClick(); });
  UIBase::OnOpen();
}

void LaunchTapWnd::ChangeLge() {
  if (auto* t = Child<toolkit::Object>("title")) MText(*t, "轻按即可开始");
}

// Play is sent on closing, not on the tap, so a close by another route starts the game too.
bool LaunchTapWnd::OnClose() {
  bool r = UIBase::OnClose();
  Msg::Send(MsgID::Play);
  return r;
}

// ---------------------------------------------------------------- continue

void LaunchContinueWnd::OpenWith(int32_t c, int32_t boxNum) {
  // Counts outside 1 to 4 are pulled into range, which keeps the price index valid. For c = 1 the
  // window shows 4 free continues and takes the first price; for c = 4, or a larger count, it
  // shows 1 and takes the last of the four.
  c = std::clamp(c, 1, 4);
  ContinueCount = 5 - c;
  CoinNum = kPrices[static_cast<size_t>(c - 1)];
  BoxNum = boxNum;
  Open();
}

void LaunchContinueWnd::OnOpen() {
  isOver = false;
  SuccessContinue = false;
  SumTime = 10000;
  // No real second equals -1, so the first update writes the label and plays the tick. With a
  // first tick of 16 the remaining 9984 gives 9, so the label starts at 9 and not at 10.
  shownSeconds_ = -1;
  flashingVideo_ = false;
  ContinueBtn = Child<toolkit::Button>("_ContinueBtn");
  ContinueAdsBtn = Child<toolkit::Button>("_ContinueAdsBtn");
  TimeLabel = Child<toolkit::TextField>("_TimeLabel");
  bar = Child<toolkit::ProgressBar>("bar");
  if (bar) {
    bar->SetMax(10000);
    bar->SetValue(10000);
  }
  if (ContinueBtn) {
    ContinueBtn->OnClick([this](toolkit::EventContext&) {
      // The isOver test comes before the payment: a second press after the window has been decided
      // must not take coins again.
      if (!isOver && PayOrShop(CoinNum)) Continue();
    });
  }
  if (ContinueAdsBtn) {
    ContinueAdsBtn->OnClick([this](toolkit::EventContext&) {
      if (isOver) return;
      Msg::ShowVideo(Guard([this](bool watched) {
        // Tested again after the video, because the countdown may have decided the window while it
        // played.
        if (watched && Exist() && !isOver) Continue();
      }));
    });
  }
  // Holding the backdrop shows the board through the window.
  if (BtmPanel) {
    if (auto* blank = BtmPanel->Find("_Blank")) {
      blank->On(toolkit::EventType::TouchBegin, [this](toolkit::EventContext&) {
        if (!Exist()) return;
        Wnd()->SetAlpha(0.15f);
      });
      blank->On(toolkit::EventType::TouchEnd, [this](toolkit::EventContext&) {
        if (Exist()) Wnd()->SetAlpha(1);
      });
    }
  }
  Flash();
  UIBase::OnOpen();
}

// Flashes one of the two buttons: the video button while a video is available, the coin button
// otherwise. The state is remembered so that OnUpdate restarts the shaders just when availability
// changes.
void LaunchContinueWnd::Flash() {
  const bool video = Msg::HasVideo();
  flashingVideo_ = video;
  if (ContinueAdsBtn) FlashImg(ContinueAdsBtn->Find("bgimg"), video);
  if (ContinueBtn) FlashImg(ContinueBtn->Find("bgimg"), !video);
}

void LaunchContinueWnd::ChangeLge() {
  if (auto* t = Child<toolkit::Object>("_Title")) MText(*t, "继续[大]");
  SetTitle("继续[大]");
  // The number shown stops at 15: with 9 blocks it reads 9, with 22 it reads 15.
  if (auto* d = Child<toolkit::Object>("_DescLab")) MTextFormat(*d, "消除{0}个方块", {std::to_string(std::min(BoxNum, 15))});
  if (auto* d2 = Child<toolkit::Object>("_DescLab2")) MText(*d2, "看视频复活");
  if (ContinueAdsBtn) MTextFormat(*ContinueAdsBtn, "{0}免费[大]", {std::to_string(ContinueCount) + " "});
  if (ContinueBtn) {
    if (auto* jb = ContinueBtn->Find("_JbLab")) jb->SetText(std::to_string(CoinNum));
  }
}

void LaunchContinueWnd::Continue() {
  if (isOver) return;
  // Set before Close() so that no further update, click or video callback can decide the window a
  // second time.
  isOver = true;
  SuccessContinue = true;
  Close();
}

bool LaunchContinueWnd::OnUpdate(int32_t tick) {
  if (!Exist() || isOver) return false;
  // The countdown stands still while the shop is open, so a player buying coins for the continue
  // does not lose time. No reply counts as a closed shop.
  IMsgRst* shop = Msg::Send(MsgID::OpendShop);
  if (shop && shop->B()) return false;
  const bool video = Msg::HasVideo();
  Enable(ContinueAdsBtn, video);
  if (video != flashingVideo_) Flash();
  SumTime -= tick;
  if (bar) bar->SetValue(std::max(0, SumTime));
  // Whole seconds, rounded down: 3999 left shows 3. The label and the sound change when this
  // number does, not on each update.
  const int32_t seconds = std::max(0, SumTime) / 1000;
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    Msg::PlaySound("通用-倒计时");
    if (TimeLabel) TimeLabel->SetText(std::to_string(seconds));
  }
  // The comparison is strict, so a remainder of exactly 0 still waits for the next update.
  if (SumTime < 0) {
    // Blocks the buttons and later updates at once, so the ad is asked for a single time while the
    // window stays open behind it.
    isOver = true;
    if (Msg::HasIntersVideo()) {
      Msg::ShowIntersVideo(Guard([this](bool watched) {
        // An ad watched at time-out continues the game just as a paid continue does; one that was
        // not watched ends it. OnClose reads this flag.
        SuccessContinue = watched;
        if (Exist()) Close();
      }));
    } else {
      Close();
    }
  }
  return false;
}

bool LaunchContinueWnd::OnClose() {
  // Copied first, because the member is reset below, before the result is reported.
  const bool continued = SuccessContinue;
  if (ContinueAdsBtn) FlashImg(ContinueAdsBtn->Find("bgimg"), false);
  if (ContinueBtn) FlashImg(ContinueBtn->Find("bgimg"), false);
  ContinueBtn = ContinueAdsBtn = nullptr;
  TimeLabel = nullptr;
  bar = nullptr;
  // Video callbacks that arrive after the close test this flag and do nothing.
  isOver = true;
  SuccessContinue = false;
  bool r = UIBase::OnClose();
  // A Done handler replaces the default messages altogether. Without one, a continue sends
  // BomMinNum and counts towards the task, and anything else sends LaunchOver.
  if (Done) {
    Done(continued);
  } else if (continued) {
    Msg::Send(MsgID::BomMinNum);
    Msg::Send(MsgID::CompleteTask, TaskType::LJ_Continue, 1, true);
  } else {
    Msg::Send(MsgID::LaunchOver);
  }
  return r;
}

// ---------------------------------------------------------------- new maximum

void LaunchGreatWnd::OpenWith(const BigData& value) {
  Value = value;
  // Values below 2 count as index 1. The video pays three times the free reward: index 10 gives 33
  // and 99, index 1 gives 6 and 18.
  index = value >= BigData(2) ? value.GetIndex() : 1;
  RewardCommon = 3 * (index + 1);
  RewardLookAds = 9 * (index + 1);
  Open();
}

void LaunchGreatWnd::OnOpen() {
  OnLookAds = false;
  finishing_ = false;
  videoShown_ = false;
  ShowBox(Child<toolkit::Object>("_Box"), Value);
  LookAdsBtn = Child<toolkit::Button>("_LookAdsBtn");
  if (LookAdsBtn) {
    // The button starts disabled; OnUpdate enables it once a video is there.
    Enable(LookAdsBtn, false);
    LookAdsBtn->OnClick([this](toolkit::EventContext&) {
      if (finishing_) return;
      Msg::ShowVideo(Guard([this](bool watched) {
        // The free reward may have been claimed while the video was pending, so finishing_ is
        // tested again before the larger one is chosen.
        if (!watched || !Exist() || finishing_) return;
        OnLookAds = true;
        Finish();
      }));
    });
  }
  if (auto* resume = Child<toolkit::Object>("_ResumeLab")) resume->OnClick([this](toolkit::EventContext&) { Finish(); });
  if (auto* share = Child<toolkit::Object>("_ShareBtn")) share->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OnShare); });
  // Borrowed from a pool; OnClose has to give it back through ReturnEffect.
  SuiPian_ = SuiPian::Get({AppParam::offxy.x, 330});
  Msg::PlaySound("water-奖励");
  Wnd()->PlayTransition("showbox", [this] {
    if (!Exist()) return;
    if (auto* box = Child<toolkit::Component>("_Box")) {
      if (auto* icon = dynamic_cast<toolkit::Image*>(box->Find("icon"))) {
        // The icon's current colour, which ShowBox set above for this value, is passed along with
        // the flash settings.
        ShaderUtils::SetFlash(icon, icon->GetColor(), 135, 0.05f, 3.3f, 3);
      }
    }
  });
  UIBase::OnOpen();
}

void LaunchGreatWnd::ChangeLge() {
  SetTitleFormat("您获得了{0}！", {BoxNumManager::GetValue(Value)});
  if (auto* t = Child<toolkit::Object>("_TargetLab")) MTextFormat(*t, "下一个目标{0}", {BoxNumManager::GetValue(Value * 2)});
  if (LookAdsBtn) {
    LookAdsBtn->SetTitle(std::to_string(kVideoTimes));
    if (auto* d = LookAdsBtn->Find("_DescLab")) d->SetText(std::to_string(RewardLookAds));
  }
  if (auto* resume = Child<toolkit::Component>("_ResumeLab")) {
    MText(*resume, "免费[大]");
    if (auto* d = resume->Find("_DescLab")) d->SetText(std::to_string(RewardCommon));
  }
}

bool LaunchGreatWnd::OnUpdate(int32_t) {
  if (!Exist() || finishing_) return false;
  // videoShown_ works as a latch: the button is enabled and its flash started once, and it stays
  // enabled from then on.
  if (!LookAdsBtn || videoShown_ || !Msg::HasVideo()) return false;
  videoShown_ = true;
  Enable(LookAdsBtn, true);
  FlashImg(LookAdsBtn->Find("bgimg"), true);
  return false;
}

// Both the free and the video claim end here. finishing_ lets one of them through, so the reward
// is paid once for each showing of the window.
void LaunchGreatWnd::Finish() {
  if (finishing_ || !Exist()) return;
  finishing_ = true;
  DisTouch();
  // Copied into a local, because the popup's callback may run when the window's members can no
  // longer be read.
  const int32_t reward = OnLookAds ? RewardLookAds : RewardCommon;
  // The reward is paid when the popup ends, also if this window has gone by then.
  auto popup = [reward, close = Guard([this] {
                  if (Exist()) Close();
                })] {
    Msg::Send(MsgID::OpenShowCoin, CallbackBool([reward, close](bool) mutable {
                Msg::InComeCoins(reward);
                close();
              }),
              "x" + std::to_string(reward));
  };
  // A free claim at an even index shows an interstitial first, and the popup follows whatever its
  // result. Index 11, or a watched video, goes straight to the popup; a free claim at index 10
  // does not.
  if (OnLookAds || index % 2 == 1) {
    popup();
  } else {
    Msg::ShowInterstitial([popup](bool) { popup(); });
  }
}

bool LaunchGreatWnd::OnClose() {
  ReturnEffect(SuiPian_);
  if (LookAdsBtn) FlashImg(LookAdsBtn->Find("bgimg"), false);
  LookAdsBtn = nullptr;
  return UIBase::OnClose();
}

// ---------------------------------------------------------------- doubling offer

void LaunchDoubleWnd::OpenWith(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  // The value comes from the shared parameters, while the cell is merely kept and sent back when
  // the player pays. An index of 10 makes the price 160; values below 2 use index 1 and cost 70.
  Value = Launch2048Params::DoubleScore;
  index = Value >= BigData(2) ? Value.GetIndex() : 1;
  RewardCommon = 10 * index + 60;
  Open();
}

void LaunchDoubleWnd::OnOpen() {
  CanChange = false;
  ShowBox(Child<toolkit::Object>("_Box1"), Value);
  ShowBox(Child<toolkit::Object>("_Box2"), Value * 2);
  if (auto* reward = Child<toolkit::Object>("_RewardBtn")) {
    reward->OnClick([this](toolkit::EventContext&) {
      if (!PayOrShop(RewardCommon)) return;
      // Set after the payment and read in OnClose; the "no, thanks" way out leaves it false.
      CanChange = true;
      Close();
    });
  }
  if (auto* resume = Child<toolkit::Object>("_ResumeLab")) resume->OnClick([this](toolkit::EventContext&) { Close(); });
  if (auto* share = Child<toolkit::Object>("_ShareBtn")) share->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OnShare); });
  SuiPian_ = SuiPian::Get({AppParam::offxy.x, 330});
  Msg::PlaySound("water-奖励");
  UIBase::OnOpen();
}

void LaunchDoubleWnd::ChangeLge() {
  SetTitle("加油！");
  if (auto* t = Child<toolkit::Object>("_TargetLab")) MTextFormat(*t, "再次合并！获取{0}？", {BoxNumManager::GetValue(Value * 2)});
  if (auto* reward = Child<toolkit::Object>("_RewardBtn")) reward->SetText(std::to_string(RewardCommon));
  if (auto* resume = Child<toolkit::Object>("_ResumeLab")) MText(*resume, "不，谢谢");
}

bool LaunchDoubleWnd::OnUpdate(int32_t) {
  if (!Exist() || !SuiPian_ || !SuiPian_->go) return false;
  IMsgRst* shop = Msg::Send(MsgID::OpendShop);
  // Hides the celebration effect while the shop is open and shows it again afterwards.
  SuiPian_->go->SetVisible(!(shop && shop->B()));
  return false;
}

bool LaunchDoubleWnd::OnClose() {
  ReturnEffect(SuiPian_);
  const bool change = CanChange;
  CanChange = false;
  bool r = UIBase::OnClose();
  // The doubling is requested after the base close and just for a paid offer; otherwise nothing is
  // sent and the block keeps its value.
  if (change) Msg::Send(MsgID::LaunchBigDouble, x_, y_);
  return r;
}

// ---------------------------------------------------------------- best score

void LaunchBestWnd::OpenWith(std::function<void()> cb, const BigData& best, int32_t model) {
  Cb = std::move(cb);
  Best = best;
  Model = model;
  Open();
}

void LaunchBestWnd::OnOpen() {
  toolkit::Component* view = Wnd();
  auto* context = view->Get<toolkit::Component>("context");
  SetPage(view->GetController("ModelCtrl"), Model);
  if (context) SetPage(context->GetController("ModelCtrl"), Model);
  NumLab = std::make_unique<VqCommon::UILable>(view->Find("_NumLab"));
  ContextNumLab = std::make_unique<VqCommon::UILable>(context ? context->Find("_NumLab") : nullptr);
  // Both labels start at zero and count up to Best. The sound callback is given to the first one
  // alone, so it is not played twice.
  NumLab->SetValueNow(BigData());
  ContextNumLab->SetValueNow(BigData());
  NumLab->SetValue(Best, 500, [] { Msg::PlaySound("1010-文字跳动"); }, nullptr, 16, 40);
  ContextNumLab->SetValue(Best, 500, nullptr, nullptr, 16, 40);
  if (auto* stage = StageNow()) {
    // Guard and the Exist() test cover a window that closes before the 0.35 seconds have passed.
    stage->DelayedCall(0.35f, Guard([this] {
      if (!Exist()) return;
      Msg::PlaySound("1010-新奖杯");
      if (!SuiPian_) SuiPian_ = SuiPian::Get({AppParam::offxy.x, 330});
    }));
  }
  // The window closes itself when its "show" transition ends.
  view->PlayTransition("show", [this] {
    if (Exist()) Close();
  });
  UIBase::OnOpen();
}

void LaunchBestWnd::ChangeLge() {
  if (auto* d = Child<toolkit::Object>("_DescLab")) MText(*d, "新分数");
  if (auto* d = Child<toolkit::Object>("context/_DescLab")) MText(*d, "新分数");
}

bool LaunchBestWnd::OnUpdate(int32_t tick) {
  if (!Exist()) return false;
  // The labels do not see the frame tick themselves; without these calls the numbers would not
  // count up.
  if (NumLab) NumLab->OnUpdate(tick);
  if (ContextNumLab) ContextNumLab->OnUpdate(tick);
  return false;
}

bool LaunchBestWnd::OnClose() {
  ReturnEffect(SuiPian_);
  NumLab.reset();
  ContextNumLab.reset();
  // Moved out and cleared before the base close, so the callback runs at most once and may itself
  // open this window with a new one.
  auto cb = std::move(Cb);
  Cb = nullptr;
  bool r = UIBase::OnClose();
  if (cb) cb();
  return r;
}

// ---------------------------------------------------------------- game over

void LaunchOverWnd::OpenWith(const BigData& score, const BigData& best, const BigData& perBest,
                             std::vector<LogBoxNum> boxs) {
  Score = score;
  MaxScore = best;
  PerScore = perBest;
  DropBoxs = std::move(boxs);
  Open();
}

void LaunchOverWnd::OnOpen() {
  // A factor of 1 stands for leaving without a video and 5 for a watched one. Status is 0 for a
  // restart and 1 for the way home; OnClose reads both.
  DoubleReward = 1;
  Reward = 20;
  Status = 0;
  // The video button is not looked at for the first 500 ticks; it stays disabled until then.
  delay = 500;
  leaving_ = false;
  ready_ = false;
  videoReady_ = false;
  toolkit::Component* view = Wnd();
  StartBtn = Child<toolkit::Button>("_StartBtn");
  LookAdsBtn = Child<toolkit::Button>("_LookAdsBtn");
  // Start is enabled by Ready(), after the blocks and the video button have appeared.
  Enable(StartBtn, false);
  Enable(LookAdsBtn, false);
  if (StartBtn) StartBtn->OnClick([this](toolkit::EventContext&) {
    if (ready_) Leave();
  });
  if (LookAdsBtn) {
    LookAdsBtn->OnClick([this](toolkit::EventContext&) {
      if (leaving_) return;
      Msg::ShowVideo(Guard([this](bool watched) {
        // Pays only for a video that was watched; otherwise the summary stays as it was.
        if (!watched || !Exist() || leaving_) return;
        DoubleReward = 5;
        Leave();
      }));
    });
  }
  if (auto* log = Child<toolkit::Object>("_LogBoxBtn")) log->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::LaunchOpenLog); });
  if (auto* phb = Child<toolkit::Object>("_PhbBtn")) phb->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OpenSourcePhb); });
  if (auto* home = Child<toolkit::Object>("_HomeBtn")) home->OnClick([this](toolkit::EventContext&) { Home(); });
  if (auto* blank = BtmPanel ? BtmPanel->Find("_Blank") : nullptr) {
    blank->On(toolkit::EventType::TouchBegin, [this](toolkit::EventContext&) {
      if (!Exist()) return;
      Wnd()->SetAlpha(0.15f);
      if (LookAdsBtn) LookAdsBtn->SetVisible(false);
    });
    blank->On(toolkit::EventType::TouchEnd, [this](toolkit::EventContext&) {
      if (!Exist()) return;
      Wnd()->SetAlpha(1);
      if (LookAdsBtn) LookAdsBtn->SetVisible(true);
    });
  }
  // The block views stay hidden until BlocksJumpIn places them, and a round with fewer than three
  // entries leaves the rest hidden.
  for (int i = 0; i < 3; ++i) {
    if (auto* box = view->Find("box" + std::to_string(i))) box->SetVisible(false);
  }
  if (LookAdsBtn) LookAdsBtn->SetScale(0, 0);
  // Touches stay off while the score counts up; the score's end callback turns them on again,
  // after the record animation if there is one.
  DisTouch();
  CurScoreLab = std::make_unique<VqCommon::UILable>(view->Find("_CurScoreLab"));
  CurScoreLab->SetValueNow(BigData());
  CurScoreLab->SetValue(Score, 800, [] { Msg::PlaySound("1010-文字跳动"); }, [this] {
    if (!Exist()) return;
    // A new record only when this score is the best: the best at the game's start is not known
    // after the program was started again (it reads 0 then), and a lower score is no record.
    if (!(MaxScore > PerScore) || Score != MaxScore) {
      CanTouch();
      BlocksJumpIn();
      return;
    }
    auto* stage = StageNow();
    // A record is played before the blocks: with a score and best of 5000 over an earlier best of
    // 4000 this runs, with a score of 4500 it does not.
    Wnd()->PlayTransition("show2", [this, stage] {
      if (!stage) return;
      stage->DelayedCall(0.3f, Guard([this] {
        if (!Exist()) return;
        CanTouch();
        BlocksJumpIn();
      }));
    });
    if (!stage) return;
    stage->DelayedCall(0.7f, Guard([this] {
      if (!Exist()) return;
      if (auto* icon = Child<toolkit::Object>("icon")) {
        // The middle of the icon is taken in its own coordinates and converted to the scene, so
        // the stars follow the icon's layout position.
        StarEffect::Get(ScenePoint(icon->LocalToGlobal(icon->Size() * 0.5f)), 100, 100);
      }
    }));
    stage->DelayedCall(0.8f, Guard([this] {
      if (Exist()) Msg::PlaySound("通用-结束后有新记录");
    }));
  }, 16, 40);
  // One experience point per 2048 score, at most 5: 6144 gives 3, 20480 gives 5. The cap is tested
  // on the big number, so a huge score is never converted to an int.
  const BigData exp = Score / 2048;
  Msg::Send(MsgID::UpLv, exp > BigData(5) ? 5 : static_cast<int32_t>(exp.ToNum()));
  UIBase::OnOpen();
}

void LaunchOverWnd::ChangeLge() {
  if (auto* t = Child<toolkit::Object>("_TitleLab")) MText(*t, "游戏结束！");
  SetTitle("游戏结束！");
  if (auto* t = Child<toolkit::Object>("_ScoreLab")) MText(*t, "得分[大]");
  if (auto* t = Child<toolkit::Object>("_BestLab")) MText(*t, "最佳融合");
  if (auto* t = Child<toolkit::Object>("_MaxScoreLab")) t->SetText(MaxScore.ToShortNum(5));
  if (LookAdsBtn) {
    MText(*LookAdsBtn, "免费[大]");
    // The caption reads x100 and has to agree with the factor 5 that the video callback puts into
    // DoubleReward.
    if (auto* d = LookAdsBtn->Find("_DescLab")) d->SetText("x" + std::to_string(Reward * 5));
  }
}

void LaunchOverWnd::BlocksJumpIn() {
  auto* stage = StageNow();
  toolkit::Component* view = Wnd();
  // At most three entries are shown, in the order in which they were handed to OpenWith.
  const size_t n = std::min<size_t>(DropBoxs.size(), 3);
  std::array<toolkit::Object*, 3> boxes{};
  for (size_t i = 0; i < n; ++i) {
    boxes[i] = view->Find("box" + std::to_string(i));
    if (!boxes[i]) continue;
    ShowBox(boxes[i], DropBoxs[i].Data);
    if (auto* c = dynamic_cast<toolkit::Component*>(boxes[i])) {
      if (auto* num = c->Find("_NumLab")) num->SetText("x" + std::to_string(DropBoxs[i].Num));
    }
  }
  // The last link of the chain: the video button grows in, and the start button is enabled when
  // that tween is done.
  auto after = Guard([this] {
    if (!Exist()) return;
    if (LookAdsBtn) {
      LookAdsBtn->TweenScale({1, 1}, 0.3f).SetEase(toolkit::Ease::BackOut()).OnComplete([this] {
        if (Exist()) Ready();
      });
    } else {
      Ready();
    }
  });
  // With no blocks, or no stage to time them, the buttons appear at once instead of after the
  // animation.
  if (n == 0 || !stage) {
    if (LookAdsBtn) LookAdsBtn->SetScale(1, 1);
    Ready();
    return;
  }
  const float centre = static_cast<float>(AppParam::kDesignWidth) / 2;
  auto place = [centre](toolkit::Object* b, float dx) {
    if (!b) return;
    // Read before the pivot changes, since afterwards the position refers to the block's middle.
    // The block then grows from its centre.
    const float middle = b->Y() + b->Height() / 2;  // its own height, as built
    b->SetPivot(0.5f, 0.5f, true);
    b->SetXY(centre + dx, middle);
    b->SetVisible(true);
    b->SetScale(0, 0);
    b->TweenScale({1, 1}, 0.3f).SetEase(toolkit::Ease::BackOut());
  };
  auto slide = [](toolkit::Object* b, float dx) {
    if (b) b->TweenMove({b->X() + dx, b->Y()}, 0.2f).SetDelay(0.1f);
  };
  // One block after another: the first at the centre, each next one to its right as the row moves left.
  auto third = Guard([this, boxes, place, slide, after, stage] {
    if (!Exist()) return;
    slide(boxes[0], -53);
    slide(boxes[1], -53);
    place(boxes[2], 106);
    stage->DelayedCall(0.4f, after);
  });
  auto second = Guard([this, boxes, n, place, slide, after, third, stage] {
    if (!Exist()) return;
    slide(boxes[0], -53);
    place(boxes[1], 53);
    // The 0.3 seconds equal the slide's delay of 0.1 plus its run of 0.2, so the first block is at
    // rest when the third step reads its position. The std::function casts give both branches of
    // the choice one type.
    stage->DelayedCall(n == 2 ? 0.4f : 0.3f, n == 2 ? std::function<void()>(after) : std::function<void()>(third));
  });
  stage->DelayedCall(0.2f, Guard([this, boxes, n, place, after, second, stage] {
    if (!Exist()) return;
    Msg::PlaySound(n == 1 ? "2048-结算跳出数字" : "2048结算跳出数字");
    place(boxes[0], 0);
    // A single block goes straight to the buttons; with more, the second follows after 0.2
    // seconds.
    stage->DelayedCall(n == 1 ? 0.3f : 0.2f, n == 1 ? std::function<void()>(after) : std::function<void()>(second));
  }));
}

void LaunchOverWnd::Ready() {
  ready_ = true;
  Enable(StartBtn, true);
}

bool LaunchOverWnd::OnUpdate(int32_t tick) {
  if (!Exist()) return false;
  if (CurScoreLab) CurScoreLab->OnUpdate(tick);
  if (delay > 0) {
    delay -= tick;
    return false;
  }
  // Leaving turns the button off as well, so no second video can be started while the coins fly.
  const bool video = Msg::HasVideo() && !leaving_;
  Enable(LookAdsBtn, video);
  // The shader is touched just when availability changes, not on each update.
  if (video != videoReady_) {
    videoReady_ = video;
    if (LookAdsBtn) FlashImg(LookAdsBtn->Find("bgimg"), video);
  }
  return false;
}

void LaunchOverWnd::Home() {
  if (leaving_) return;
  // Set before Leave(), which may close the window at once and so report the status. Unlike the
  // start button, this way out does not wait for Ready().
  Status = 1;
  Leave();
}

void LaunchOverWnd::Leave() {
  // leaving_ lets the first way out win, whether start, home or video.
  if (leaving_ || !Exist()) return;
  leaving_ = true;
  if (DoubleReward == 1) {
    Close();
    return;
  }
  DisTouch();
  // After a video this is 5 * 20 = 100. The plain way out has closed above and credits nothing
  // here.
  const int32_t coins = DoubleReward * Reward;
  FlyToCounter(*this, [coins, close = Guard([this] {
                     if (!Exist()) return;
                     CanTouch();
                     Close();
                   })]() mutable {
    // Credited when the flight ends and outside the guarded close, so the coins are paid also if
    // the window has gone by then.
    Msg::InComeCoins(coins);
    close();
  });
}

bool LaunchOverWnd::OnClose() {
  const int32_t status = Status;
  const int32_t reward = DoubleReward;
  if (LookAdsBtn) FlashImg(LookAdsBtn->Find("bgimg"), false);
  CurScoreLab.reset();
  StartBtn = LookAdsBtn = nullptr;
  bool r = UIBase::OnClose();
  // A Done handler takes over the decision. Otherwise home sends LaunchClose, and a restart
  // without a video shows an interstitial first and restarts whatever its result; a watched reward
  // video skips it.
  if (Done) {
    Done(status, reward);
  } else if (status == 1) {
    Msg::Send(MsgID::LaunchClose);
  } else if (reward == 1) {
    Msg::ShowInterstitial([](bool) { Msg::Send(MsgID::LaunchRestart); });
  } else {
    Msg::Send(MsgID::LaunchRestart);
  }
  return r;
}

// ---------------------------------------------------------------- records

void LaunchLogWnd::OpenWith(const std::map<BigData, int32_t>& log, const BigData& today, const BigData& best) {
  Log = log;
  Today = today;
  Best = best;
  Open();
}

void LaunchLogWnd::OnOpen() {
  Fill();
  UIBase::OnOpen();
}

void LaunchLogWnd::Fill() {
  if (auto* my = Child<toolkit::Component>("My")) {
    if (auto* s = my->Find("_ScoreLab")) s->SetText(Today.ToShortNum(5));
    if (auto* b = my->Find("_BestLab")) b->SetText(Best.ToShortNum(5));
  }
  auto* list = Child<toolkit::List>("list");
  if (!list) return;
  // The map is copied into a vector because the list asks for entries by position, in the map's
  // key order. The renderer holds its own copy, so it can still be called after Fill returns.
  std::vector<std::pair<BigData, int32_t>> entries(Log.begin(), Log.end());
  list->SetItemRenderer([entries](int i, toolkit::Object* item) {
    auto* c = dynamic_cast<toolkit::Component*>(item);
    if (!c || i < 0 || static_cast<size_t>(i) >= entries.size()) return;
    if (auto* t = c->Find("title")) t->SetText(std::to_string(entries[static_cast<size_t>(i)].second));
    ShowBox(c->Find("box"), entries[static_cast<size_t>(i)].first);
  });
  // The count is set after the renderer, which must be in place before items are filled.
  list->SetNumItems(static_cast<int>(entries.size()));
}

void LaunchLogWnd::ChangeLge() {
  SetTitle("记录！");
  if (auto* my = Child<toolkit::Component>("My")) {
    if (auto* d = my->Find("_DescLab1")) MText(*d, "今日");
    if (auto* d = my->Find("_DescLab2")) MText(*d, "最高分");
  }
}

// ---------------------------------------------------------------- no move

void LaunchNoMoveWnd::OpenWith(std::string title, std::function<void()> cb, float alpha) {
  Title = std::move(title);
  Cb = std::move(cb);
  Alpha = alpha;
  Open();
}

void LaunchNoMoveWnd::OnOpen() {
  if (auto* skip = Child<toolkit::Object>("_CloseBtn")) {
    skip->OnClick([this](toolkit::EventContext&) {
      // The skip button and the end of the transition can both close the window; the test stops
      // the later one from closing it again.
      if (Exist()) Close();
    });
  }
  Msg::PlaySound("通用-失败");
  if (auto* panel = Child<toolkit::Object>("panel")) panel->SetAlpha(Alpha);
  Wnd()->PlayTransition("show", [this] {
    if (Exist()) Close();
  });
  UIBase::OnOpen();
}

void LaunchNoMoveWnd::ChangeLge() {
  if (auto* t = Child<toolkit::Object>("_Title")) MText(*t, Title);
}

bool LaunchNoMoveWnd::OnClose() {
  // Taken out of the member first, so the callback runs once, after the base close, and is free to
  // open this window again.
  auto cb = std::move(Cb);
  Cb = nullptr;
  bool r = UIBase::OnClose();
  if (cb) cb();
  return r;
}

}  // namespace LaunchDrop2048
