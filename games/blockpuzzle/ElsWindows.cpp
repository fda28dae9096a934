/*
 * Drives the windows that follow the last move of a game. Except for the records window, which
 * only shows values, they share one pattern: the caller hands over values and callbacks, OnOpen
 * fills the view and wires the buttons, and OnClose runs a stored callback after the base class
 * has closed. Buttons, timers and video results don't run these callbacks themselves; they set a
 * flag where there is a choice and call Close. Videos and delayed calls can answer late, so their
 * handlers check Exist, and in the two windows with timers also the opening's number gen_, before
 * they touch the view.
 */
#include "games/blockpuzzle/ElsWindows.h"

#include <algorithm>

#include "framework/app/AppParam.h"
#include "framework/bignum/BigData.h"
#include "framework/bus/Msg.h"
#include "framework/effects/PooledEffects.h"
#include "framework/effects/ShaderUtils.h"
#include "framework/effects/UILabelInt.h"
#include "framework/lang/TextSetters.h"
#include "games/blockpuzzle/ElsParams.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/Transition.h"

namespace Els {

namespace {

// A null view or a missing child is skipped, so callers can pass the result of Get unchecked.
void Text(toolkit::Component* view, const char* path, std::string_view key) {
  if (auto* o = view ? view->Find(path) : nullptr) MText(*o, key);
}

void SetPage(toolkit::Component* c, const char* controller, int page) {
  if (auto* ctrl = c ? c->GetController(controller) : nullptr) ctrl->SetSelectedIndex(page);
}

// A bus message may get no reply, or one that holds no bool and throws NotImplemented; both count
// as false.
bool RstBool(IMsgRst* r) {
  if (!r) return false;
  try {
    return r->B();
  } catch (const NotImplemented&) {
    return false;
  }
}

// Works like RstBool for numbers, so 0 can mean a real zero, no reply or a reply of another kind.
int64_t RstLong(IMsgRst* r) {
  if (!r) return 0;
  try {
    return r->L();
  } catch (const NotImplemented&) {
    return 0;
  }
}

}  // namespace

void Later::Call(float seconds, std::function<void()> cb) {
  // Finished calls are dropped first, otherwise a window that keeps rescheduling itself, like the
  // firework sound, would grow the list for as long as it is open.
  std::erase_if(calls_, [](const toolkit::TweenHandle& h) { return !h.Active(); });
  if (auto* stage = toolkit::Stage::Current()) calls_.push_back(stage->DelayedCall(seconds, std::move(cb)));
}

void Later::Clear() {
  // The callbacks capture their window, so pending ones must be killed before the window object
  // goes.
  for (auto& h : calls_) h.Kill();
  calls_.clear();
}

// ---------------------------------------------------------------- NoMoveWnd

void NoMoveWnd::SetValue(std::string title, std::function<void()> cb, float _alpha) {
  title_ = std::move(title);
  cb_ = std::move(cb);
  alpha_ = _alpha;
}

void NoMoveWnd::OnOpen() {
  toolkit::Component* view = Wnd();
  Msg::PlaySound("通用-失败");
  if (auto* t = view->Find("_Title")) MText(*t, title_);
  if (auto* panel = view->Find("panel")) panel->SetAlpha(alpha_);
  if (auto* close = view->Get<toolkit::Button>("_CloseBtn")) {
    close->OnClick([this](toolkit::EventContext&) { Close(); });
  }
  // The end of the transition closes the window just as the button does; whichever comes first,
  // the callback runs once, because OnClose empties it.
  view->PlayTransition("show", [this] { Close(); });
  UIBase::OnOpen();
}

bool NoMoveWnd::OnClose() {
  bool r = UIBase::OnClose();
  // The callback is moved out and the member emptied before the call, so it can't run twice, and a
  // new one set from inside it is not wiped afterwards.
  if (auto cb = std::move(cb_)) {
    cb_ = nullptr;
    cb();
  }
  return r;
}

// ---------------------------------------------------------------- ProtectionWnd

void ProtectionWnd::SetCb(std::function<void()> success, std::function<void()> cancel) {
  successCb_ = std::move(success);
  cancelCb_ = std::move(cancel);
}

void ProtectionWnd::OnOpen() {
  // Cancel is the default: however the window closes, only a completed video turns this to true.
  success_ = false;
  toolkit::Component* view = Wnd();
  SetTitle("幸运！");
  Text(view, "_Desc0Lab", "得分保护！");
  Text(view, "_Desc1Lab", "观看视频广告");
  if (auto* d2 = view->Find("_Desc2Lab")) MTextFormat(*d2, "下一局的分数从{0}开始！", {std::to_string(score_)});
  if (auto* watch = view->Get<toolkit::Button>("_WatchBtn")) {
    MText(*watch, "成功[大]");
    watch->SetGrayed(!Msg::HasVideo());
    watch->OnClick([this](toolkit::EventContext&) {
      if (!Msg::HasVideo()) return;
      Msg::ShowVideo([this](bool ok) {
        // A failed video leaves the window open for another try, and a window closed in the
        // meantime is not touched.
        if (!ok || !Exist()) return;
        success_ = true;
        Close();
      });
    });
  }
  Msg::Send(MsgID::RefashPhb);
  UIBase::OnOpen();
}

bool ProtectionWnd::OnUpdate(int32_t) {
  if (!Exist()) return false;
  if (auto* watch = Child<toolkit::Button>("_WatchBtn")) {
    const bool can = Msg::HasVideo();
    // The button is redrawn only when its look disagrees with the video state: grey while a video
    // is ready, or lit while none is.
    if (watch->Grayed() == can) watch->SetGrayed(!can);
    watch->SetTouchable(can);
  }
  return false;
}

bool ProtectionWnd::OnClose() {
  bool r = UIBase::OnClose();
  // One of the two callbacks is taken and both members are emptied before the call, so the other
  // choice can't run later and whatever it captured is released.
  auto cb = success_ ? std::move(successCb_) : std::move(cancelCb_);
  successCb_ = nullptr;
  cancelCb_ = nullptr;
  if (cb) cb();
  return r;
}

// ---------------------------------------------------------------- ElsContinueWnd

void ElsContinueWnd::SetCb(std::function<void()> success, std::function<void()> cancel) {
  successCb_ = std::move(success);
  cancelCb_ = std::move(cancel);
}

void ElsContinueWnd::OnOpen() {
  remaining_ = kCountdownMs;
  shownSeconds_ = -1;
  continued_ = false;
  ending_ = false;
  toolkit::Component* view = Wnd();
  SetTitle("继续[大]");
  Text(view, "_DescLab", "获取3个单块！");
  if (auto* bar = view->Get<toolkit::ProgressBar>("bar")) {
    bar->SetMax(kCountdownMs);
    bar->SetValue(kCountdownMs);
  }
  if (auto* btn = view->Get<toolkit::Button>("_ContinueAdsBtn")) {
    MText(*btn, "继续[大]");
    btn->OnClick([this](toolkit::EventContext&) {
      if (!Msg::HasVideo() || ending_) return;
      // Set before the video starts: it stops the countdown in OnUpdate and makes further taps
      // return at once. Here, unlike in ProtectionWnd, a failed video closes the window too, and
      // the cancel callback runs.
      ending_ = true;
      Msg::ShowVideo([this](bool ok) {
        if (!Exist()) return;
        continued_ = ok;
        Close();
      });
    });
  }
  Msg::Send(MsgID::RefashPhb);
  UIBase::OnOpen();
  // Shows the first number without waiting for a frame. shownSeconds_ is -1, so the label is
  // written, and a tick of 0 keeps the countdown sound silent.
  OnUpdate(0);
}

bool ElsContinueWnd::OnUpdate(int32_t tick) {
  if (!Exist()) return false;
  if (auto* btn = Child<toolkit::Button>("_ContinueAdsBtn")) {
    const bool can = Msg::HasVideo() && !ending_;
    if (btn->Grayed() == can) btn->SetGrayed(!can);
  }
  // Once an ending has begun the time stands still, so TimeUp can't start a second one over a
  // running video.
  if (ending_) return false;
  // The countdown waits while the coin shop is open.
  if (RstBool(Msg::Send(MsgID::OpendShop))) return false;
  remaining_ = std::max(0, remaining_ - tick);
  if (auto* bar = Child<toolkit::ProgressBar>("bar")) bar->SetValue(remaining_);
  // Rounds up, so 0 appears only when the time is really over: 10000 ms gives 10, 9001 still 10,
  // 9000 gives 9 and 1 gives 1.
  const int32_t seconds = (remaining_ + 999) / 1000;
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    if (auto* label = FindChild("_TimeLabel")) label->SetText(std::to_string(seconds));
    if (tick > 0) Msg::PlaySound("通用-倒计时");
  }
  if (remaining_ == 0) TimeUp();
  return false;
}

// When an interstitial video is ready, running out of time still offers a way on: its result
// decides between continue and cancel as the button's video does. With none ready the window
// closes with continued_ false, which means cancel.
void ElsContinueWnd::TimeUp() {
  ending_ = true;
  if (Msg::HasIntersVideo()) {
    Msg::ShowIntersVideo([this](bool ok) {
      if (!Exist()) return;
      continued_ = ok;
      Close();
    });
    return;
  }
  Close();
}

bool ElsContinueWnd::OnClose() {
  bool r = UIBase::OnClose();
  auto cb = continued_ ? std::move(successCb_) : std::move(cancelCb_);
  successCb_ = nullptr;
  cancelCb_ = nullptr;
  if (cb) cb();
  return r;
}

// ---------------------------------------------------------------- ElsBestWnd

ElsBestWnd::ElsBestWnd() = default;
// Defined here and not in the header, where UILabelInt is only forward declared: destroying the
// unique_ptr members needs the complete type.
ElsBestWnd::~ElsBestWnd() = default;

void ElsBestWnd::SetValue(int32_t best, std::function<void()> act) {
  best_ = best;
  _Act = std::move(act);
}

void ElsBestWnd::OnOpen() {
  // The delayed calls below carry this number. OnClose and the next OnOpen both raise gen_, so a
  // call left from an earlier opening finds a different number and returns.
  const uint32_t gen = ++gen_;
  toolkit::Component* view = Wnd();
  SetPage(view, "ModelCtrl", 0);
  auto* context = view->Get<toolkit::Component>("context");
  SetPage(context, "ModelCtrl", 0);
  Text(view, "_DescLab", "新分数");
  Text(context, "_DescLab", "新分数");
  // The counters of an earlier opening go before new ones are made on the labels.
  num_.reset();
  contextNum_.reset();
  if (auto* n = view->Find("_NumLab")) {
    n->SetText("0");
    num_ = std::make_unique<TamselStudio::UILabelInt>(n);
    // Only this counter gets the sound callback; the second one runs the same count in step and
    // would double each sound.
    num_->SetValue(best_, 500, [] { Msg::PlaySound("1010-文字跳动"); }, {}, 16, 40);
  }
  if (auto* n = context ? context->Find("_NumLab") : nullptr) {
    n->SetText("0");
    contextNum_ = std::make_unique<TamselStudio::UILabelInt>(n);
    contextNum_->SetValue(best_, 500, {}, {}, 16, 40);
  }
  Msg::PlaySound("1010-新奖杯");
  view->PlayTransition("show");
  later_.Call(0.5f, [this, gen] {
    if (gen != gen_ || !Exist()) return;
    // The two effects start at half the screen height, one at x 0 and the other at x 720.
    const float h = static_cast<float>(AppParam::ScreenHeight) / 2;
    left_ = Victory_Left::Get(ScenePoint({0, h}), 1, 1);
    right_ = Victory_Right::Get(ScenePoint({720, h}), 1, 1);
  });
  later_.Call(4.0f, [this, gen] {
    if (gen == gen_ && Exist()) Close();
  });
  UIBase::OnOpen();
}

bool ElsBestWnd::OnUpdate(int32_t tick) {
  if (num_) num_->OnUpdate(tick);
  if (contextNum_) contextNum_->OnUpdate(tick);
  return false;
}

bool ElsBestWnd::OnClose() {
  // Timers are ended first, so that none can fetch a new effect after the two below have been
  // handed back.
  ++gen_;
  later_.Clear();
  // An effect that has already gone back to its pool is marked Reseted and must not be reset a
  // second time.
  if (left_ && !left_->Reseted) PoolsMgr::Reset(left_);
  if (right_ && !right_->Reseted) PoolsMgr::Reset(right_);
  left_ = nullptr;
  right_ = nullptr;
  num_.reset();
  contextNum_.reset();
  bool r = UIBase::OnClose();
  if (auto act = std::move(_Act)) {
    _Act = nullptr;
    act();
  }
  return r;
}

// ---------------------------------------------------------------- ElsOverWnd

void ElsOverWnd::SetScore(int32_t _Score, int32_t _MaxScore, int32_t _PreMaxScore) {
  score_ = _Score;
  best_ = _MaxScore;
  preBest_ = _PreMaxScore;
}

void ElsOverWnd::SetCb(std::function<void()> restart, std::function<void()> close) {
  restartCb_ = std::move(restart);
  closeCb_ = std::move(close);
}

void ElsOverWnd::OnOpen() {
  const uint32_t gen = ++gen_;
  // Restart is the default. Only the home button and the close button choose leaving, through
  // CloseFor(false); a plain Close, such as after a failed video, restarts.
  restart_ = true;
  watched_ = false;
  toolkit::Component* view = Wnd();
  Text(view, "_TitleLab", "游戏结束！");
  Text(view, "_ScoreLab", "得分[大]");
  if (auto* best = view->Find("_MaxScoreLab")) best->SetText(BigData(static_cast<int64_t>(best_)).ToShortNum(5));
  auto* bar = view->Get<toolkit::ProgressBar>("_CurScoreLab");
  auto* logBtn = view->Get<toolkit::Button>("_LogBtn");
  SetPage(logBtn, "_Model", 0);
  // A score of 0 still gives the bar a maximum of 1, so its range is never empty.
  if (bar) {
    bar->SetMax(std::max(score_, 1));
    bar->SetValue(0);
  }
  // Sends one level for each full 1000 points, at most 5: 3400 gives 3 and 7200 gives 5.
  Msg::Send(MsgID::UpLv, std::min(score_ / 1000, 5));
  // Leaderboard lines.
  const int64_t rank = RstLong(Msg::Send(MsgID::GetRank));
  auto* l1 = view->Find("_PbhLabel1");
  auto* l2 = view->Find("_PbhLabel2");
  // Rank 0 stands for no rank, which includes a message nobody answered. Both lines are then
  // emptied and the buttons move up by 100 into the free space.
  if (rank != 0) {
    const int64_t pre = RstLong(Msg::Send(MsgID::GetPreScore));
    if (l1) {
      if (pre > 0) {
        MTextFormat(*l1, "排行榜前一名：{0}", {std::to_string(pre)});
      } else {
        l1->SetText("");
      }
    }
    if (l2) {
      MTextFormat(*l2, "当前全球排名：{0}",
                  {"[color=#FD6A06] [b] <a href='event:xx'> " + std::to_string(rank) + " </a> [/b] [/color]"});
    }
  } else {
    if (l1) l1->SetText("");
    if (l2) l2->SetText("");
    if (auto* buttons = view->Find("_Buttons")) buttons->SetY(buttons->Y() - 100);
  }
  if (auto* phb = view->Find("_PhbBtn")) phb->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OpenSourcePhb); });
  if (auto* start = view->Find("_Buttons/_StartBtn")) start->OnClick([this](toolkit::EventContext&) { CloseFor(true); });
  if (auto* home = view->Find("_Buttons/_HomeBtn")) home->OnClick([this](toolkit::EventContext&) { CloseFor(false); });
  if (logBtn) {
    logBtn->OnClick([this](toolkit::EventContext&) {
      if (OnLog) OnLog();
    });
  }
  auto* ads = view->Get<toolkit::Button>("_Buttons/_LookAdsBtn");
  if (ads) {
    MText(*ads, "免费[大]");
    if (auto* desc = ads->Find("_DescLab")) desc->SetText("+" + std::to_string(kFreeGetCoins));
    ads->SetGrayed(!Msg::HasVideo());
    ads->OnClick([this](toolkit::EventContext&) {
      if (!Msg::HasVideo()) return;
      Msg::ShowVideo([this](bool ok) {
        if (!Exist()) return;
        // A failed video also ends the window. watched_ stays false, so OnClose asks for an
        // interstitial before the restart callback.
        if (!ok) {
          Close();
          return;
        }
        // Must be set before Close, because OnClose reads it to decide whether an interstitial
        // comes first.
        watched_ = true;
        const Vector2 from = AppParam::offxy;
        const Vector2 to = CoinBtnPos;
        Msg::PlayLoopBeizer(from, to, [] {}, CoinIcon, 1.6f, "");
        Msg::InComeCoins(kFreeGetCoins);
        Close();
        Msg::Send(MsgID::Play);
      });
    });
  }
  // The score runs up; a new best plays its celebration.
  later_.Call(0.8f, [this, gen, bar, logBtn] {
    // The captured bar and logBtn belong to the view, so they may be used only while this same
    // opening lasts.
    if (gen != gen_ || !Exist() || !bar) return;
    SetPage(logBtn, "_Model", 1);
    Msg::PlaySound("1010-文字跳动");
    bar->TweenValue(score_, 1.0f).OnComplete([this, gen] {
      if (gen != gen_ || !Exist()) return;
      // The stored best may already include this score, so it is also compared with the best from
      // before the game. With score 1200 and best 1200, an earlier best of 900 celebrates, while
      // an earlier best of 1200 is only a tie and does not.
      const bool newBest = score_ >= best_ && score_ > preBest_;
      if (newBest) {
        Wnd()->PlayTransition("show2");
        later_.Call(0.7f, [this, gen] {
          if (gen != gen_ || !Exist()) return;
          if (auto* icon = FindChild("icon")) {
            StarEffect::Get(ScenePoint(icon->LocalToGlobal(icon->Size() * 0.5f)), 100, 100);
          }
        });
        later_.Call(1.5f, [this, gen] {
          if (gen == gen_ && Exist()) Msg::PlaySound("通用-结束后有新记录");
        });
      }
      // The flash draws the eye to the video button while a video is ready, otherwise to the start
      // button.
      const char* next = Msg::HasVideo() ? "_Buttons/_LookAdsBtn/bgimg" : "_Buttons/_StartBtn/bgimg";
      if (auto* img = Child<toolkit::Image>(next)) ShaderUtils::SetFlash(img, 135, 0.05f, 3, 1);
    });
  });
  // Fireworks while the window is open, their sound every 6 s.
  firework_ = Firework::Get();
  firework_->SetValue();
  Msg::PlaySound("1010-烟花声音");
  FireworkSound(gen);
  UIBase::OnOpen();
}

void ElsOverWnd::FireworkSound(uint32_t gen) {
  // Each call plans the next one. The chain ends when OnClose clears later_, and the number check
  // stops a call that belongs to an earlier opening.
  later_.Call(6.0f, [this, gen] {
    if (gen != gen_ || !Exist()) return;
    Msg::PlaySound("1010-烟花声音");
    FireworkSound(gen);
  });
}

void ElsOverWnd::StopFireworks() {
  // The effect comes from a pool, so it is handed back and not deleted, and only if it has not
  // returned there already. The pointer is dropped because the pool may give the same object to
  // another user.
  if (firework_ && !firework_->Reseted) PoolsMgr::Reset(firework_);
  firework_ = nullptr;
}

void ElsOverWnd::CloseFor(bool restart) {
  // The choice has to be stored before Close, since OnClose picks the callback by it.
  restart_ = restart;
  Close();
}

bool ElsOverWnd::OnClose() {
  ++gen_;
  later_.Clear();
  StopFireworks();
  bool r = UIBase::OnClose();
  auto cb = restart_ ? std::move(restartCb_) : std::move(closeCb_);
  restartCb_ = nullptr;
  closeCb_ = nullptr;
  // With no callback for the chosen way, no interstitial is asked for either.
  if (!cb) return r;
  if (watched_) {
    cb();  // a video was just watched: no interstitial on top of it
    return r;
  }
  // The lambda holds its own copy of the callback and nothing of the window, so it can run after
  // the window has gone. The ad's result is ignored: the player restarts or leaves whether it was
  // shown or not.
  Msg::ShowInterstitial([cb](bool) { cb(); });
  return r;
}

// ---------------------------------------------------------------- ElsSuduLogWnd

void ElsSuduLogWnd::OnOpen() {
  SetTitle("记录！");
  const char* titles[] = {"Day Best", "Week Best", "Month Best", "Year Best"};
  // Both arrays must keep the same order, as one index serves them and the row: i = 2 fills "com3"
  // with the month's title and best. The values are read once at opening, so a later Raise does
  // not change the open window.
  const int32_t values[] = {log_.day, log_.week, log_.month, log_._year};
  for (int i = 0; i < 4; ++i) {
    auto* com = Child<toolkit::Component>(("com" + std::to_string(i + 1)).c_str());
    // A row the layout lacks is skipped and the others are still filled.
    if (!com) continue;
    if (auto* t = com->Find("title")) MText(*t, titles[i]);
    if (auto* d = com->Find("_DescLab")) d->SetText(std::to_string(values[i]));
  }
  UIBase::OnOpen();
}

}  // namespace Els
