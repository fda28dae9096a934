/*
 * Runs the small windows around a dice round: they read the static game data when shown, take the
 * player's choice or let a countdown end, and pass the outcome on by a stored callback, a message
 * or a call to DiceFlow. The window objects are reused, so state of one showing is reset in OnShow
 * or replaced through Set. Answers from videos, transitions and timers can come late, which is why
 * many of them first compare the view or a serial number with the one they started from.
 */
#include "games/dice/DiceWindows.h"

#include <cmath>

#include "framework/bus/Msg.h"
#include "framework/effects/UIGraphMgr.h"
#include "framework/lang/TextSetters.h"
#include "games/dice/DiceEffects.h"
#include "games/dice/DiceFlow.h"
#include "games/dice/DiceMain.h"
#include "games/dice/DiceView.h"
#include "games/dice/model/GameCenter.h"
#include "games/dice/model/GlobalData.h"
#include "games/dice/model/StaticTool.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/TextField.h"

namespace Dice {

namespace {

// Touch and greying change together, so a button that looks disabled also takes no press.
void Enable(toolkit::Object* o, bool on) {
  if (!o) return;
  o->SetTouchable(on);
  o->SetGrayed(!on);
}

}  // namespace

// ---------------------------------------------------------------- DiceWnd

bool DiceWnd::OnUpdate(int32_t) { return Exist() && Wnd()->Visible(); }

// Returns false only when there is no view. A blocked or closing window answers true without
// acting, so a repeated press does not run OnBack again.
bool DiceWnd::OnBackKey() {
  if (!Exist()) return false;
  if (TouchBlocked() || CloseTwen.Active()) return true;  // closing, or waiting on purpose
  OnBack();
  return true;
}

void DiceWnd::OnOpen() {
  // A window's touch blocker is made blocking; a fresh view starts open to touches.
  CanTouch();
  UIBase::OnOpen();
}

// A path that is not in the layout is skipped silently, so the window still opens without that
// button.
void DiceWnd::Hook(const char* path, std::function<void()> action) {
  if (auto* o = FindChild(path)) o->OnClick([action = std::move(action)](toolkit::EventContext&) { action(); });
}

// ---------------------------------------------------------------- StartEffectWnd

void StartEffectWnd::OnOpen() {
  Wnd()->SetTouchable(false);
  DiceWnd::OnOpen();
}

void StartEffectWnd::ChangeLge() {
  // The placeholder is filled with just a colon; the number stands in "_Desc1", which OnShow
  // fills.
  if (auto* d = Child<toolkit::TextField>("_Desc")) MTextFormat(*d, "最高分{0}", {":"});
  if (auto* d = Child<toolkit::TextField>("_Desc3")) MText(*d, "开始！");
}

void StartEffectWnd::OnShow() {
  if (auto* d = Child<toolkit::TextField>("_Desc1")) d->SetText(std::to_string(GlobalData::HigthScore()));
  toolkit::Component* view = Wnd();
  // The two transitions run in a chain, and the end of the second closes the window. Both
  // callbacks compare the view, so a late one cannot act on a view made after this one.
  view->PlayTransition("tran1", [this, view] {
    if (Wnd() != view) return;
    Msg::PlaySound("骰子-游戏开始");
    view->PlayTransition("tran2", [this, view] {
      if (Wnd() == view) Close();
    });
  });
}

// ---------------------------------------------------------------- NullStepWnd

void NullStepWnd::Set(std::string text, int32_t seconds, std::function<void()> cb) {
  text_ = std::move(text);
  // 2 seconds become 2000 ms. A negative time counts as 0, and with 0 the countdown in OnUpdate
  // does not run at all.
  leftMs_ = std::max(0, seconds) * 1000;
  cb_ = std::move(cb);
}

void NullStepWnd::OnOpen() {
  Wnd()->OnClick([this](toolkit::EventContext&) { BlankOnClick(); });
  DiceWnd::OnOpen();
}

void NullStepWnd::OnShow() {
  if (auto* t = Child<toolkit::TextField>("_Title")) MText(*t, text_);
  Msg::PlaySound("骰子-游戏失败");
}

bool NullStepWnd::OnUpdate(int32_t tick) {
  if (!DiceWnd::OnUpdate(tick)) return false;
  if (leftMs_ > 0) {
    leftMs_ -= tick;
    if (leftMs_ <= 0 && IsCanTouch()) Close();
  }
  return true;
}

// The callback is moved out and the member emptied before anything else, so it runs once. Because
// it is called last, it can Set and open this window again without its new values being wiped
// here.
bool NullStepWnd::OnClose() {
  auto cb = std::move(cb_);
  cb_ = nullptr;
  bool r = UIBase::OnClose();
  if (cb) cb();
  return r;
}

// ---------------------------------------------------------------- ContinueWnd

void ContinueWnd::Set(int32_t revives, std::function<void()> cb) {
  revives_ = revives;
  cb_ = std::move(cb);
}

void ContinueWnd::OnOpen() {
  Hook("_LookAdsBtn", [this] {
    if (closing_) return;
    // Only a watched video closes the window with a revive; otherwise the window stays as it was.
    Msg::ShowVideo([this](bool watched) {
      if (watched) CloseWith(true);
    });
  });
  Hook("_Continue", [this] { CloseWith(true); });
  DiceWnd::OnOpen();
}

void ContinueWnd::ShowNumber(int32_t seconds) {
  shownSecond_ = seconds;
  if (auto* n = Child<toolkit::TextField>("_Number")) n->SetText(std::to_string(seconds));
  // Checked again with each new number, so a video that becomes available during the countdown
  // enables the button.
  Enable(FindChild("_LookAdsBtn"), Msg::HasVideo());
}

void ContinueWnd::OnShow() {
  // The same object serves each showing. Were closing_ left true from the last one, CloseWith
  // would ignore every choice and the countdown would stand still.
  leftMs_ = 9000;
  timedOut_ = false;
  revive_ = false;
  closing_ = false;
  if (auto* c = FindChild("_Continue")) c->SetVisible(false);
  ShowNumber(9);
}

bool ContinueWnd::OnUpdate(int32_t tick) {
  if (closing_ || !DiceWnd::OnUpdate(tick)) return false;
  // The countdown waits while the coin shop is open over the game.
  IMsgRst* shop = Msg::Send(MsgID::OpendShop);
  // The message is used as a question here, and no reply counts as a closed shop. Returning before
  // the subtraction holds the remaining time.
  if (shop && shop->B()) return true;
  if (timedOut_) return true;
  leftMs_ -= tick;
  // Rounding up shows each number for its full second: 8984 ms still reads 9, and 8 appears at
  // 8000 ms.
  int32_t seconds = std::max(0, static_cast<int32_t>(std::ceil(leftMs_ / 1000.0)));
  if (seconds != shownSecond_) {
    ShowNumber(seconds);
    if (seconds > 0) Msg::PlaySound("结束合计时");
  }
  if (leftMs_ <= 0) {
    // Set before the delayed call so that later updates return early and the end of the countdown
    // is handled once.
    timedOut_ = true;
    toolkit::Component* view = Wnd();
    After(0.3f, [this, view] {
      if (Wnd() != view || closing_) return;
      if (Msg::HasIntersVideo()) {
        // The video's result decides here: true revives just as a watched video from the button
        // does, false ends the round. The window stays open until the answer comes.
        Msg::ShowIntersVideo([this, view](bool ok) {
          if (Wnd() == view) CloseWith(ok);
        });
      } else {
        CloseWith(false);
      }
    });
  }
  return true;
}

// The first outcome wins. The button's video and the end of the countdown may both report, and
// closing_ keeps the later one from changing revive_.
void ContinueWnd::CloseWith(bool revive) {
  if (closing_ || !Exist()) return;
  closing_ = true;
  revive_ = revive;
  Close();
}

// On a revive the stored callback is dropped and DiceFlow continues the round. Any close that did
// not go through CloseWith(true) counts as a refusal, since OnShow cleared revive_.
bool ContinueWnd::OnClose() {
  auto cb = std::move(cb_);
  cb_ = nullptr;
  const bool revive = revive_;
  bool r = UIBase::OnClose();
  if (revive) {
    DiceFlow::Revive();
  } else if (cb) {
    cb();
  }
  return r;
}

// ---------------------------------------------------------------- DiceResultWnd

void DiceResultWnd::OnOpen() {
  Hook("_Replay", [this] { Close(); });
  // Both buttons merely close the window; home_ tells OnClose which way to go.
  Hook("_HomeBtn", [this] {
    home_ = true;
    Close();
  });
  DiceWnd::OnOpen();
}

void DiceResultWnd::ChangeLge() {
  SetTitle("最高分");
  if (auto* t = Child<toolkit::TextField>("_ScoreHead")) MText(*t, "得分[大]");
}

void DiceResultWnd::OnShow() {
  home_ = false;
  const int32_t score = GlobalData::Score(), best = GlobalData::HigthScore();
  if (auto* bar = Child<toolkit::ProgressBar>("_Score")) {
    // A maximum of at least 1 keeps the range from being empty: a score of 0 shows 0 of 1, while
    // 250 fills the bar to 250 of 250.
    bar->SetMax(std::max(score, 1));
    bar->SetValue(0);
    toolkit::Component* view = Wnd();
    After(0.5f, [this, bar, view, score] {
      // `bar` belongs to `view`, so it may be touched only while that view is still the window's.
      if (Wnd() == view) bar->TweenValue(score, 1.0f);
    });
  }
  if (auto* h = Child<toolkit::TextField>("_History")) h->SetText(std::to_string(best));
  Msg::PlaySound("骰子-结束面板");
  // Each showing and each closing raises the serial, so the delayed calls of an earlier showing
  // find a different number and do nothing.
  const uint32_t serial = ++serial_;
  // Only a score below the best stops here. An equal one, such as 120 against 120, goes on to the
  // high score window.
  if (score < best) {
    ++GlobalData::FailIndex;
    return;
  }
  // Touches stay blocked for 2 s so that the player cannot close this window before the high score
  // window opens after 1 s.
  DisTouch();
  After(1.0f, [this, serial] {
    if (serial == serial_ && Exist()) Msg::Send(MsgID::OpenDiceHighScoreWnd);
  });
  After(2.0f, [this, serial] {
    if (serial == serial_ && Exist()) CanTouch();
  });
}

// Raising the serial cancels the pending calls from OnShow. On the way home the stored callback is
// dropped; otherwise it runs after the base has closed the window.
bool DiceResultWnd::OnClose() {
  ++serial_;
  auto cb = std::move(cb_);
  cb_ = nullptr;
  const bool home = home_;
  bool r = UIBase::OnClose();
  if (home) {
    // Home leaves the finished game behind: the next visit starts a new one.
    GameCenter::ResetData();
    Msg::Send(MsgID::DiceClose);
  } else if (cb) {
    cb();
  }
  return r;
}

// ---------------------------------------------------------------- DiceHighScore

void DiceHighScore::OnOpen() {
  Wnd()->OnClick([this](toolkit::EventContext&) {
    if (IsCanTouch()) Close();
  });
  DiceWnd::OnOpen();
}

void DiceHighScore::OnShow() {
  if (auto* s = Child<toolkit::TextField>("_Panel/_Score")) s->SetText(std::to_string(GlobalData::HigthScore()));
  Msg::PlaySound("骰子-最高分");
  UIGraphMgr::SetStarGraph(Wnd());
  Fireworks();
}

// ---------------------------------------------------------------- GameToolWnd

void GameToolWnd::OnOpen() {
  // `i` is captured by value, so each item keeps its own tool number from 1 to 3.
  for (int32_t i = 1; i <= 3; ++i) {
    Hook(("_Item" + std::to_string(i)).c_str(), [this, i] { Pick(i); });
  }
  DiceWnd::OnOpen();
}

void GameToolWnd::ChangeLge() {
  SetTitle("道具");
  if (auto* t = Child<toolkit::TextField>("_TipsLabel")) MText(*t, "任意选择一个道具");
  // The order must follow the tool numbers: item 2 takes kNames[1], and the same 2 is later sent
  // as the chosen tool.
  static constexpr const char* kNames[] = {"宝石", "横向火箭", "纵向火箭"};
  for (int32_t i = 1; i <= 3; ++i) {
    if (auto* item = Child<toolkit::Button>(("_Item" + std::to_string(i)).c_str())) MText(*item, kNames[i - 1]);
  }
}

void GameToolWnd::OnShow() {
  picking_ = false;
  CanTouch();
  SetPage(Wnd(), "status", 0);
  // Until the tools flag is set, the items can be picked without a full bar. Page 0 of "_Free"
  // marks the cases in which Pick asks for no video.
  const bool first = !StaticTool::Flag(StaticTool::kGuideToolsKey);
  const bool full = GlobalData::CollectScore >= GlobalData::kCollectFull;
  for (int32_t i = 1; i <= 3; ++i) {
    auto* item = Child<toolkit::Component>(("_Item" + std::to_string(i)).c_str());
    SetPage(item, "_Free", first || GlobalData::FreeRocket > 0 ? 0 : 1);
    Enable(item, first || full);
  }
}

void GameToolWnd::Pick(int32_t tool) {
  if (picking_ || tool < 1 || tool > 3) return;
  SetPage(Wnd(), "status", tool);
  // The first pick is free and leaves FreeRocket untouched; after that a free one is used up
  // before a video is asked for. picking_ is set only in Accept, so after an unwatched video the
  // player can choose again.
  if (!StaticTool::Flag(StaticTool::kGuideToolsKey)) {
    StaticTool::SetFlag(StaticTool::kGuideToolsKey);
    Accept(tool);
  } else if (GlobalData::FreeRocket > 0) {
    --GlobalData::FreeRocket;
    Accept(tool);
  } else {
    toolkit::Component* view = Wnd();
    Msg::ShowVideo([this, view, tool](bool watched) {
      if (!watched || Wnd() != view) return;
      Accept(tool);
    });
  }
}

void GameToolWnd::Accept(int32_t tool) {
  // The bar is emptied only once the tool is really granted, and DiceRefreshScore below makes the
  // game window show it.
  GlobalData::CollectScore = 0;
  picking_ = true;
  DisTouch();
  auto* item = Child<toolkit::Component>(("_Item" + std::to_string(tool)).c_str());
  engine::Vector2 from = GlobalCenter(item ? item->Find("icon") : nullptr);
  // Without a game window the target is the start point, so the flight still ends and `done` still
  // runs.
  engine::Vector2 to = DiceFlow::Main && DiceFlow::Main->Factory ? DiceFlow::Main->Factory->Cur.Center() : from;
  Msg::Send(MsgID::DiceRefreshScore);
  Wnd()->PlayTransition("fade");
  auto done = [this, tool] {
    Msg::Send(MsgID::SelectedDiceTool, tool);
    Close();
  };
  // The effect counts from 0 and the tools from 1, so tool 3 passes 2. If no effect can be made,
  // the tool is handed over at once.
  if (UIGameTool* g = UIGameTool::Get(Wnd(), from, tool - 1)) {
    g->Fly(to, 1.0f, done);
  } else {
    done();
  }
}

// ---------------------------------------------------------------- ShuffleShopWnd

void ShuffleShopWnd::OnOpen() {
  Hook("_UseBtn", [this] {
    if (GlobalData::ShuffleCount() <= 0) return;
    GlobalData::SetShuffleCount(GlobalData::ShuffleCount() - 1);
    Shuffle();
  });
  Hook("_LookAdsBtn", [this] {
    toolkit::Component* view = Wnd();
    Msg::ShowVideo([this, view](bool watched) {
      if (!watched || Wnd() != view) return;
      // A shuffle paid for with a video is counted separately and leaves the free count alone.
      GlobalData::SetShuffleBuy(GlobalData::ShuffleBuy() + 1);
      Shuffle();
    });
  });
  DiceWnd::OnOpen();
}

void ShuffleShopWnd::ChangeLge() {
  SetTitle("换一个骰子");
  if (auto* d = Child<toolkit::TextField>("_Desc")) {
    MTextFormat(*d, "免费次数：{0}", {std::to_string(GlobalData::ShuffleCount())});
  }
}

void ShuffleShopWnd::OnShow() {
  // The description contains the free count, which may have changed since the last showing, so the
  // text is set again.
  ChangeLge();
  const bool free = GlobalData::ShuffleCount() > 0;
  if (auto* use = FindChild("_UseBtn")) use->SetVisible(free);
  if (auto* video = FindChild("_LookAdsBtn")) {
    video->SetVisible(!free);
    Enable(video, Msg::HasVideo());
  }
}

void ShuffleShopWnd::Shuffle() {
  Close();
  Msg::Send(MsgID::DiceFreeShuffle);
}

// ---------------------------------------------------------------- ReplayWnd

void ReplayWnd::OnOpen() {
  Hook("_NoBtn", [this] { Close(); });
  Hook("_OkBtn", [this] {
    Close();
    DiceFlow::GameOver(true);
    // The callback captures nothing of this window, so it does not matter that the window has been
    // closed by then.
    After(1.0f, [] { Msg::Send(MsgID::DiceRestart); });
  });
  DiceWnd::OnOpen();
}

// ---------------------------------------------------------------- DiceMaskWnd

void DiceMaskWnd::OnShow() {
  // A remaining time of 0 or less becomes one second; a positive one is kept.
  if (leftMs_ <= 0) leftMs_ = 1000;
}

bool DiceMaskWnd::OnUpdate(int32_t tick) {
  if (!DiceWnd::OnUpdate(tick)) return false;
  leftMs_ -= tick;
  // Tested on each update, so if touches are blocked when the time runs out, closing is tried
  // again on the next one.
  if (leftMs_ <= 0 && IsCanTouch()) Close();
  return true;
}

}  // namespace Dice
