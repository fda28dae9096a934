/*
 * Runs a Block Merge game by turning bus messages into calls on the board (Ctrl), its view (Wnd),
 * the score data (Params) and the guide. Start makes the board and view on first use and either
 * resumes, restarts or asks for a beginning; after that each tick advances the board and hands its
 * steps to the view. Handlers check the payload and the board before they charge or change
 * anything, and check that the view exists before most calls on it. The board outlives its view,
 * so closing the window does not lose the game.
 */
#include "games/blockmerge/Launch2048.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"
#include "framework/effects/Finger.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/blockmerge/Launch2048Wnd.h"
#include "games/blockmerge/LaunchGuide.h"
#include "games/blockmerge/LaunchWindows.h"
#include "games/blockmerge/model/Launch2048Ctrl.h"
#include "games/blockmerge/model/Launch2048Params.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"

namespace LaunchDrop2048 {

namespace {

// Gives null after a warning both for a missing message and for one of another type, so callers
// test only the pointer.
template <typename T>
T* As(IMsg* msg, const char* what) {
  auto* m = dynamic_cast<T*>(msg);
  if (!m) engine::log::Warn("Block Merge: {} without its payload; ignored", what);
  return m;
}

// A value payload: a big number, or (from the driver and other plain senders) an integer or
// decimal text; none, with a log line, for anything else.
std::optional<BigData> BigOf(IMsg* msg, const char* what) {
  if (auto* b = dynamic_cast<MsgBigData*>(msg)) return b->Value;
  // Negative integers are refused: 8 becomes the big number 8, while -1 falls through to the
  // warning, as does text that Parse rejects.
  if (auto* i = dynamic_cast<MsgInt*>(msg); i && i->Value >= 0) return BigData(static_cast<int64_t>(i->Value));
  if (auto* t = dynamic_cast<MsgString*>(msg)) {
    if (auto v = BigData::Parse(t->Value)) return v;
  }
  engine::log::Warn("Block Merge: {} without a value it can read; ignored", what);
  return std::nullopt;
}

IMsgRst* One() { return MsgRstInt::One(); }
IMsgRst* Zero() { return MsgRstInt::Zero(); }

// The grid has its full size even without a board: an empty cell shows as an empty text in "board"
// and as 0 in "coins". Rows run over y, and cells within a row over x.
nlohmann::json Dump(const Launch2048& g) {
  nlohmann::json doc;
  nlohmann::json board = nlohmann::json::array(), coins = nlohmann::json::array();
  for (int32_t y = 0; y < Launch2048Ctrl::MaxY; ++y) {
    nlohmann::json row = nlohmann::json::array(), coinRow = nlohmann::json::array();
    for (int32_t x = 0; x < Launch2048Ctrl::MaxX; ++x) {
      // A const unique_ptr still gives a mutable board; the cast keeps this read on the const
      // side.
      const LaunchBox* b = g.Ctrl ? static_cast<const Launch2048Ctrl&>(*g.Ctrl).At(x, y) : nullptr;
      row.push_back(b ? b->Score.ToLongNum(false) : std::string());
      coinRow.push_back(b ? b->CoinNum : 0);
    }
    board.push_back(std::move(row));
    coins.push_back(std::move(coinRow));
  }
  doc["board"] = std::move(board);
  doc["coins"] = std::move(coins);
  doc["next"] = g.Ctrl && g.Ctrl->CtrlBox ? g.Ctrl->CtrlBox->Score.ToLongNum(false) : std::string();
  nlohmann::json columns = nlohmann::json::array();
  // Tap points come from the view, so the list is empty while no window is open.
  if (g.Wnd && g.Wnd->Exist()) {
    for (const auto& p : g.Wnd->ColumnTaps()) columns.push_back({std::lround(p.x), std::lround(p.y)});
  }
  doc["columns"] = std::move(columns);
  doc["score"] = g.Params->Score().ToLongNum(false);
  doc["best"] = g.Params->MaxScore.ToLongNum(false);
  doc["todayBest"] = g.Params->ToDayMaxScore.ToLongNum(false);
  doc["continues"] = g.Params->ContinueCount;
  doc["over"] = g.Params->LastOver() == 1;
  doc["busy"] = g.Busy();
  return doc;
}

}  // namespace

Launch2048::Launch2048() {
  inst = this;
  Params = std::make_unique<Launch2048Params>(devices::Settings::Get().Text("playGames.leaderboards.blockMerge"));
  Guide = std::make_unique<Launch::Guide>();
  StateDump::Register("blockMerge", [this] { return Dump(*this); });
}

Launch2048::~Launch2048() {
  // The registered callback holds this pointer, so it has to go before the object does.
  StateDump::Unregister("blockMerge");
  if (inst == this) inst = nullptr;
}

// True while the status is STOP, steps are queued, a removal is pending or the view is not idle.
// Without a running game or a view the answer is false.
bool Launch2048::Busy() const {
  if (!IsStart || !Ctrl || !Wnd || !Wnd->Exist()) return false;
  return Ctrl->Status == LaunchCtrlStatus::STOP || !Ctrl->StepGroup.empty() || Ctrl->RemovalPending() || !Wnd->Idle();
}

void Launch2048::EnsureBoard() {
  if (!Wnd) Wnd = std::make_unique<Launch2048Wnd>();
  if (Ctrl) return;
  Ctrl = std::make_unique<Launch2048Ctrl>();
  // The view is looked up at each call, since the board may ask for a touch change while no window
  // is open.
  Ctrl->SetInterfaceTouch = [this](bool on) {
    if (Wnd && Wnd->Exist()) Wnd->Block(!on);
  };
  // A damaged board starts a fresh game, with a fresh score.
  if (Ctrl->LoadBoxs() == Launch2048Ctrl::LoadResult::Damaged) Params->Reset();
  // The view holds a plain pointer to the board. Setting it once is enough, because later calls
  // return early and Restart resets the same board object instead of replacing it.
  Wnd->Ctrl = Ctrl.get();
}

void Launch2048::Refash(bool withTools) {
  if (Wnd && Wnd->Exist()) Wnd->Refash(*Params, withTools);
}

void Launch2048::OpenTap() {
  if (!TapWnd) TapWnd = std::make_unique<LaunchTapWnd>();
  TapWnd->Open();
}

void Launch2048::InitMgr() {
  GameCoreBase::InitMgr();
  Bindings();
}

bool Launch2048::OnUpdate(int32_t tick) {
  if (!IsStart || !Ctrl) return true;
  // The board advances before the view is refreshed, so the view gets the steps of this same tick.
  Ctrl->OnUpdate(tick);
  if (Wnd && Wnd->Exist()) {
    Wnd->RefashBox(*Ctrl, false);
    Wnd->RefashData(Ctrl->StepGroup);
  } else {
    Ctrl->DropSteps();  // no view to play them: the board goes on
  }
  return true;
}

// ---------------------------------------------------------------- game flow

IMsgRst* Launch2048::Start(IMsg* msg) {
  IsStart = true;
  EnsureBoard();
  // Restart calls Start again, so Params->Reset() has to leave LastOver() at something other than
  // 1, or the two would call each other without end.
  if (Params->LastOver() == 1) return Restart(msg);
  Ctrl->Status = LaunchCtrlStatus::STOP;  // the loaded board is examined on the next tick
  // Steps of a view that went (home, restart) are never finished: the new view starts from the board.
  Ctrl->DropSteps();
  if (Wnd->Exist()) Wnd->Close();
  Wnd->Open();
  // Open() returns nothing, so whether the view exists is the only sign of failure. Clearing
  // IsStart then keeps OnUpdate from running a game nobody can see.
  if (!Wnd->Exist()) {
    engine::log::Error("the Block Merge window cannot be opened; back to the main window");
    IsStart = false;
    Msg::Send(MsgID::OpenMain);
    return nullptr;
  }
  Refash(true);
  Wnd->SetMaxScore(*Params);
  Wnd->BtmBox(*Ctrl);
  // While the guide runs it leads the game itself, so neither the tap window nor the begin window
  // opens.
  if (Guide->OnGuide) {
    Guide->Update();
    return nullptr;
  }
  Wnd->GuideDispose();
  // A board with something on it resumes behind the tap window with status PLAYER. For an empty
  // one the begin window opens and the status is left alone; LaunchBuyBox sets it to PLAYER later.
  if (!Ctrl->CheckAllNil()) {
    OpenTap();
    SetStatus(GameCoreStatus::PLAYER);
  } else {
    if (!BeginWnd) BeginWnd = std::make_unique<LaunchBeginWnd>();
    BeginWnd->Open();
  }
  return nullptr;
}

IMsgRst* Launch2048::Restart(IMsg* msg) {
  // A restart message can arrive before any Start, when the view and the board are still null.
  EnsureBoard();
  if (Wnd->Exist()) Wnd->Close();
  Params->Reset();
  Ctrl->Reset();
  // The finished board goes from the store too: quitting before the next settling resumes nothing.
  Ctrl->SaveData();
  IsStart = false;
  if (TapWnd) TapWnd->Close();
  Start(msg);
  GameCoreBase::Restart(msg);
  return nullptr;
}

// Only the windows close. Ctrl and Params stay in memory, so a later Start goes on with the same
// board unless LastOver() is 1.
IMsgRst* Launch2048::Close(IMsg* msg) {
  IsStart = false;
  Finger::Stop();
  if (Wnd) Wnd->Close();
  if (TapWnd) TapWnd->Close();
  Msg::Send(MsgID::OpenMain);
  return GameCoreBase::Close(msg);
}

IMsgRst* Launch2048::Play(IMsg* msg) {
  // The status is read before the base's Play runs, since that call may change it.
  if (status == GameCoreStatus::STOP && IsStart) OpenTap();
  return GameCoreBase::Play(msg);
}

IMsgRst* Launch2048::Pause(IMsg* msg) {
  // With no board on screen the message is answered with One and the base's Pause is not reached.
  if (!IsStart || !Wnd || !Wnd->Exist()) return MsgRstInt::One();
  return GameCoreBase::Pause(msg);
}

IMsgRst* Launch2048::Over(IMsg* msg) {
  if (!NoMoveWnd) NoMoveWnd = std::make_unique<LaunchNoMoveWnd>();
  // The end is a chain of callbacks: the no-move window, then the interstitial, then either the
  // best-score window followed by the summary, or the failure sound and the summary at once. The
  // interstitial's result is ignored, so both outcomes lead on.
  NoMoveWnd->OpenWith("游戏结束", [this] {
    Msg::ShowInterstitial([this](bool) {
      // Set only here, so a game left before this point is resumed by the next Start instead of
      // restarted.
      Params->SetLastOver(1);
      // A game that scored nothing sets no best, though 0 equals a best of 0.
      if (Params->Score() == Params->MaxScore && Params->Score() > BigData()) {
        if (!BestWnd) BestWnd = std::make_unique<LaunchBestWnd>();
        BestWnd->OpenWith([this] { ShowSummary(); }, Params->MaxScore, 1);
      } else {
        Msg::PlaySound("通用-失败");
        ShowSummary();
      }
    });
  }, 1);
  return GameCoreBase::Over(msg);
}

void Launch2048::ShowSummary() {
  if (!OverWnd) OverWnd = std::make_unique<LaunchOverWnd>();
  OverWnd->OpenWith(Params->Score(), Params->MaxScore, Params->PerScore, Ctrl ? Ctrl->GetMax3Box() : std::vector<LogBoxNum>{});
}

// ---------------------------------------------------------------- the guide

void Launch2048::GuideStep(int32_t step) {
  // A guide message that arrives without a view or a board is dropped, and the callbacks below can
  // count on the view having existed when the step began.
  if (!Wnd || !Wnd->Exist() || !Ctrl) return;
  Launch2048Wnd& w = *Wnd;
  switch (step) {
    case 0:
    case 2: {
      // Steps 0 and 2 load a 2 for the player to shoot. Touches stay blocked until the text
      // animation ends; then the finger appears and the shot is possible.
      Ctrl->BuyBox(BigData(2));
      w.RefashBox(*Ctrl, true);
      w.Block(true);
      w.PlayGuide(step == 0 ? "点击发射！" : "太棒了！", step == 0 ? "" : "合并相同数字", "OnGuilde1", [this] {
        Wnd->Block(false);
        Wnd->SetFinger(1, 999);
      });
      SetStatus(GameCoreStatus::PLAYER);
      break;
    }
    case 1:
    case 3: {
      Finger::Stop();
      w.Block(true);
      w.PlayExitGuide("ExitGuide1", [this] {
        // Unblocking comes before Update(): if Update() starts the next step at once, that step's
        // own Block(true) must not be undone.
        Wnd->Block(false);
        Guide->Update();
      });
      // The next shot is loaded while the exit animation plays: a 2 after step 1, a 4 after step
      // 3.
      Ctrl->BuyBox(BigData(step == 1 ? 2 : 4));
      w.RefashBox(*Ctrl, true);
      break;
    }
    case 4: {
      // Puts a box at x 3, y 0 for the 4 loaded by step 3 to meet. The view draws it only if the
      // board really created one.
      if (LaunchBox* b = Ctrl->CreateBox(3, 0, 4)) w.CreateBox(*b, 3, 0);
      w.Block(true);
      w.PlayGuide("完成一次合并！", "您将获得高级方块", "OnGuilde3", [this] {
        Wnd->Block(false);
        Wnd->SetFinger(2, 999);
      });
      SetStatus(GameCoreStatus::PLAYER);
      break;
    }
    case 5: {
      Finger::Stop();
      w.PlayExitGuide("ExitGuide3", [this] {
        Guide->Update();
        // Checked again because Update() has just run and may have closed the view.
        if (!Wnd || !Wnd->Exist()) return;
        if (auto* l3 = Wnd->Wnd()->Find("GuideLab3")) MText(*l3, "奇妙");
        if (auto* l4 = Wnd->Wnd()->Find("GuideLab4")) MText(*l4, "开始吧");
        Wnd->PlayExitGuide("ExitGuide", [this] { Wnd->GuideDispose(); });
      });
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------- messages

void Launch2048::Bindings() {
  Bind(MsgID::StartLaunch2048, [this](IMsg* m) { return Start(m); });
  Bind(MsgID::LaunchRestart, [this](IMsg* m) { return Restart(m); });
  Bind(MsgID::LaunchClose, [this](IMsg* m) { return Close(m); });
  Bind(MsgID::LaunchOver, [this](IMsg* m) { return Over(m); });

  Bind(MsgID::LaunchKey, [this](IMsg* msg) -> IMsgRst* {
    auto* m = As<MsgInt>(msg, "LaunchKey");
    // The tests run from left to right, so Launch() is tried only in a started game. The guide
    // moves on only after a shot the board accepted; a refused one answers Zero.
    if (!m || !IsStart || !Ctrl || !Ctrl->Launch(m->Value)) return Zero();
    if (Guide->OnGuide) Guide->Update();
    return One();
  });
  Bind(MsgID::LaunchAddScore, [this](IMsg* msg) -> IMsgRst* {
    auto v = BigOf(msg, "LaunchAddScore");
    if (!v) return Zero();
    Params->AddScore(*v);
    Refash(false);
    return Zero();
  });
  Bind(MsgID::LaunchBack, [this](IMsg* msg) -> IMsgRst* {
    auto* m = As<MsgInt2>(msg, "LaunchBack");
    // CanBack is asked before PayCoins, so an undo that is not possible costs nothing. The use is
    // counted only once it has been paid for and done.
    if (!m || !Ctrl || !Ctrl->CanBack(m->Value1, m->Value2)) return Zero();
    if (!PayCoins(Params->BACK_COIN())) return Zero();
    Ctrl->Back(m->Value1, m->Value2);
    Params->CountBack();
    Refash(true);
    return One();
  });
  // Answers only whether the coins would suffice; the charge is made by LaunchBoming once a cell
  // is chosen.
  Bind(MsgID::LaunchBom, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(Msg::GetCoins() >= Params->BOM_COIN() ? 1 : 0); });
  Bind(MsgID::LaunchBoming, [this](IMsg* msg) -> IMsgRst* {
    auto* m = As<MsgInt2>(msg, "LaunchBoming");
    // An empty cell is refused before any coins are taken.
    if (!m || !Ctrl || !Ctrl->At(m->Value1, m->Value2)) return Zero();
    if (!PayCoins(Params->BOM_COIN())) return Zero();
    Ctrl->BomSingle(m->Value1, m->Value2);
    Params->CountBom();
    Refash(true);
    Msg::Send(MsgID::CompleteTask, TaskType::LJ_Bom, 1, true);
    return One();
  });
  Bind(MsgID::LaunchSwitch, [this](IMsg*) -> IMsgRst* {
    return MsgRstInt::Get(Msg::GetCoins() >= Params->SWITCH_COIN() ? 1 : 0);
  });
  Bind(MsgID::LaunchSwing, [this](IMsg* msg) -> IMsgRst* {
    auto* m = As<MsgInt4>(msg, "LaunchSwing");
    // Both cells must hold a box before the swap is charged.
    if (!m || !Ctrl || !Ctrl->At(m->Value1, m->Value2) || !Ctrl->At(m->Value3, m->Value4)) return Zero();
    if (!PayCoins(Params->SWITCH_COIN())) return Zero();
    Ctrl->SwitchBox(m->Value1, m->Value2, m->Value3, m->Value4);
    Params->CountSwitch();
    Refash(true);
    return One();
  });
  Bind(MsgID::BomMinNum, [this](IMsg*) -> IMsgRst* {
    if (Ctrl) Ctrl->GetMin15Num();
    return One();
  });
  Bind(MsgID::BomMinLv, [this](IMsg* msg) -> IMsgRst* {
    if (auto v = BigOf(msg, "BomMinLv"); v && Ctrl) Ctrl->GetMinLv(*v);
    return One();
  });
  Bind(MsgID::LaunchBigDouble, [this](IMsg* msg) -> IMsgRst* {
    auto* m = As<MsgInt2>(msg, "LaunchBigDouble");
    if (!m || !Ctrl) return Zero();
    // The view plays the doubling only when the board returned a box for that cell.
    if (LaunchBox* b = Ctrl->BigDouble(m->Value1, m->Value2); b && Wnd && Wnd->Exist()) {
      Wnd->BigDouble(*b, m->Value1, m->Value2);
    }
    return One();
  });
  Bind(MsgID::LaunchBuyBox, [this](IMsg* msg) -> IMsgRst* {
    auto v = BigOf(msg, "LaunchBuyBox");
    // A refused purchase changes neither the view, FirstScore nor the status.
    if (!v || !Ctrl || !Ctrl->BuyBox(*v)) return Zero();
    if (Wnd && Wnd->Exist()) {
      Wnd->RefashBox(*Ctrl, true);
      Wnd->PlayShowStart();
    }
    // Keeps the largest value bought so far: with 8 stored, buying 4 leaves it and buying 16
    // raises it to 16.
    if (*v > Launch2048Params::FirstScore) Launch2048Params::FirstScore = *v;
    SetStatus(GameCoreStatus::PLAYER);
    return One();
  });
  Bind(MsgID::LaunchContinue, [this](IMsg*) -> IMsgRst* {
    int32_t c = Params->AddContinue();
    // A count of 4 still offers to continue; from 5 on the game goes to LaunchOver.
    if (c < 5) {
      if (!ContinueWnd) ContinueWnd = std::make_unique<LaunchContinueWnd>();
      ContinueWnd->OpenWith(c, Ctrl ? Ctrl->GetNum() : 0);
    } else {
      Msg::Send(MsgID::LaunchOver);
    }
    return One();
  });
  Bind(MsgID::LaunchGreat, [this](IMsg* msg) -> IMsgRst* {
    auto v = BigOf(msg, "LaunchGreat");
    // A value no box can have is refused, so the window never opens for it.
    if (!v || !LaunchBox::ValidValue(*v)) return Zero();
    if (!GreatWnd) GreatWnd = std::make_unique<LaunchGreatWnd>();
    GreatWnd->OpenWith(*v);
    if (Wnd && Wnd->Exist()) Wnd->RefashTools(*Params);
    return One();
  });
  Bind(MsgID::LaunchDoubleBox, [this](IMsg* msg) -> IMsgRst* {
    auto* m = As<MsgInt2>(msg, "LaunchDoubleBox");
    if (!m) return Zero();
    if (!DoubleWnd) DoubleWnd = std::make_unique<LaunchDoubleWnd>();
    DoubleWnd->OpenWith(m->Value1, m->Value2);
    return One();
  });
  Bind(MsgID::LaunchScore, [this](IMsg*) -> IMsgRst* { return MsgRstBigData::Get(Params->Score()); });
  Bind(MsgID::LaunchMaxScore, [this](IMsg*) -> IMsgRst* { return MsgRstBigData::Get(Params->MaxScore); });
  Bind(MsgID::LaunchMaxBox, [this](IMsg*) -> IMsgRst* { return MsgRstBigData::Get(Params->MaxLogBox()); });
  Bind(MsgID::LaunchOpenLog, [this](IMsg*) -> IMsgRst* {
    // Like the other windows here, this one is made at first use and then kept for later openings.
    if (!LogWnd) LogWnd = std::make_unique<LaunchLogWnd>();
    LogWnd->OpenWith(Params->LogBox, Params->ToDayMaxScore, Params->MaxScore);
    return One();
  });

  // The view's share of the board's messages.
  Bind(MsgID::OpenCanTouch, [this](IMsg*) -> IMsgRst* {
    if (Wnd && Wnd->Exist()) Wnd->SetCanTouch(true);
    return One();
  });
  Bind(MsgID::LaunchMixStar, [this](IMsg*) -> IMsgRst* {
    if (Wnd && Wnd->Exist() && Ctrl) Wnd->ShowStar(Ctrl->LastVec2);
    return One();
  });
  Bind(MsgID::LaunchGood, [this](IMsg* msg) -> IMsgRst* {
    if (auto* m = As<MsgInt>(msg, "LaunchGood"); m && Wnd) Wnd->NeedGood(m->Value);
    return One();
  });
  Bind(MsgID::LaunchCombNum, [this](IMsg* msg) -> IMsgRst* {
    if (auto* m = As<MsgInt>(msg, "LaunchCombNum"); m && Wnd) Wnd->OnComNum(m->Value);
    return One();
  });
  Bind(MsgID::LaunchUIDestroy, [this](IMsg* msg) -> IMsgRst* {
    if (auto* m = As<MsgInt2>(msg, "LaunchUIDestroy"); m && Wnd && Wnd->Exist()) Wnd->UIDestroy(m->Value1, m->Value2);
    return One();
  });
  Bind(MsgID::LaunchBomUIDestroy, [this](IMsg* msg) -> IMsgRst* {
    if (auto* m = As<MsgInt2>(msg, "LaunchBomUIDestroy"); m && Wnd && Wnd->Exist()) Wnd->BomDestroy(m->Value1, m->Value2);
    return One();
  });
  for (int32_t i = 0; i < Launch::Guide::kSteps; ++i) {
    // The step number is captured by value, so each handler keeps its own: the message in kMsgs[3]
    // runs GuideStep(3).
    Bind(Launch::Guide::kMsgs[static_cast<size_t>(i)], [this, i](IMsg*) -> IMsgRst* {
      GuideStep(i);
      return One();
    });
  }
  Bind(MsgID::LaunchGuideTips, [this](IMsg*) -> IMsgRst* {
    if (Wnd && Wnd->Exist()) Wnd->GuideTips();
    return One();
  });
  Bind(MsgID::LaunchGuideUnTips, [this](IMsg*) -> IMsgRst* {
    if (Wnd && Wnd->Exist()) Wnd->GuideUnTips();
    return One();
  });
  Bind(MsgID::NoClicksForLongTime, [this](IMsg*) -> IMsgRst* {
    // UIRoot repeats this message while the screen stays untouched, so these tests run again each
    // time. Without a view, during the guide or in any status but PLAYER, no hint is given.
    if (!Wnd || !Wnd->Exist() || Guide->OnGuide || status != GameCoreStatus::PLAYER) return One();
    for (UIBase* w : std::initializer_list<UIBase*>{TapWnd.get(), BeginWnd.get(), ContinueWnd.get(), GreatWnd.get(),
                                                     DoubleWnd.get()}) {
      // An open window over the board means the player is not choosing a shot, so the hint is left
      // out.
      if (w && w->Exist()) return One();
    }
    IMsgRst* shop = Msg::Send(MsgID::OpendShop);
    // The shop's reply may be null, which counts as not open.
    if (shop && shop->B()) return One();
    Wnd->NoClockForLongTme();
    return One();
  });
  Bind(MsgID::TaskRed, [this](IMsg* msg) -> IMsgRst* {
    if (auto* m = As<MsgInt>(msg, "TaskRed"); m && Wnd && Wnd->Exist()) Wnd->ShowTaskRed(m->Value);
    return One();
  });
  Bind(MsgID::LaunchTaskOpen, [this](IMsg*) -> IMsgRst* {
    Msg::Send(MsgID::OpenTaskWnd);
    // The name has to be qualified: this class's own Pause takes a message and hides the base's,
    // so a plain call without arguments would not compile.
    GameCoreBase::Pause();
    return One();
  });
}

}  // namespace LaunchDrop2048
