/*
 * Connects the dice game to the message bus: a message comes in, its handler passes it to a part
 * of the game window or to the static game state, and the "dice" state dump reports the outcome.
 * Desk, piece and score live in static classes, so the constructor and the destructor both clear
 * them, and handlers must cope with messages that arrive while no window is made. Windows are
 * created by their first message and kept by their manager for later openings. When a game starts,
 * the window has to open first, then the base class runs, and the flow resumes last.
 */
#include "games/dice/DiceMgr.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"
#include "games/dice/DeskView.h"
#include "games/dice/DiceEffects.h"
#include "games/dice/DiceFlow.h"
#include "games/dice/DiceMain.h"
#include "games/dice/DiceView.h"
#include "games/dice/DiceWindows.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/FactoryMgr.h"
#include "games/dice/model/GameCenter.h"
#include "games/dice/model/GlobalData.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Package.h"

namespace Dice {

namespace {

// std::lround rounds halves away from zero: (10.5, -2.5) is written as [11, -3].
nlohmann::json Point(engine::Vector2 p) { return nlohmann::json::array({std::lround(p.x), std::lround(p.y)}); }

// The "dice" section of the state dump: the desk row by row, the cells' centres, the piece and
// where to drag and tap it, the score, the best, revives, the collection bar, the game's end
// and whether something still runs.
nlohmann::json Dump(const DiceMgr& mgr) {
  nlohmann::json doc;
  nlohmann::json desk = nlohmann::json::array();
  // An empty cell is written as [0, 0] and not skipped, so entry i here and entry i of "cells" are
  // the same cell.
  for (int32_t i = 0; i < kCells; ++i) {
    const Die* d = DiceDataMgr::Datas.Find(KeyOfIndex(i));
    desk.push_back(d ? nlohmann::json::array({d->ID, d->SUPER_TYPE}) : nlohmann::json::array({0, 0}));
  }
  doc["desk"] = std::move(desk);
  const DiceMain* wnd = mgr.Made();
  if (wnd && wnd->Desk) {
    nlohmann::json cells = nlohmann::json::array();
    for (int32_t i = 0; i < kCells; ++i) cells.push_back(Point(wnd->Desk->CellCenter(KeyOfIndex(i))));
    doc["cells"] = std::move(cells);
  } else {
    doc["cells"] = nullptr;
  }
  if (FactoryMgr::HasCurrent()) {
    const DiceInfo* p = FactoryMgr::Current_();
    doc["piece"] = {{"a", p->a}, {"b", p->b}, {"single", p->single}, {"rotation", p->type}};
  } else {
    doc["piece"] = nullptr;
  }
  // The order of the tests matters: `wnd` is checked before it is dereferenced. Unless all of them
  // hold, both positions below are null, so a reader of the dump is never told to drag a piece
  // that is not on view.
  const bool shown = wnd && wnd->Wnd()->Visible() && FactoryMgr::HasCurrent() && wnd->Factory;
  doc["dragFrom"] = shown ? Point(wnd->Factory->Cur.DragFrom()) : nlohmann::json(nullptr);
  doc["rotateAt"] = shown ? Point(wnd->Factory->Cur.Center()) : nlohmann::json(nullptr);
  doc["score"] = GlobalData::Score();
  doc["best"] = GlobalData::HigthScore();
  doc["revives"] = GlobalData::Life();
  doc["collect"] = GlobalData::CollectScore;
  doc["over"] = DiceFlow::Over();
  doc["busy"] = mgr.Busy();
  return doc;
}

// Makes the window object on first use and returns the same one from then on. It does not open it,
// which lets callers hand over their values with Set before they call Open.
template <typename W>
W& Window(std::unique_ptr<W>& w) {
  if (!w) w = std::make_unique<W>();
  return *w;
}

}  // namespace

// ---------------------------------------------------------------- DiceMgr

DiceMgr::DiceMgr() {
  inst = this;
  // A fresh run (or a fresh test world) starts from an empty desk and no piece.
  FactoryMgr::Forget();
  GameCenter::ForgetAll();
  DiceFlow::NewRound();
  // The callback holds `this`, so the destructor has to unregister "dice".
  StateDump::Register("dice", [this] { return Dump(*this); });
}

// The dump goes first because its callback reads Main. The window is destroyed before the static
// state is cleared, and DiceFlow::Main is nulled so that it does not point to a destroyed window.
// `inst` is cleared only while it still names this object, since a newer manager may have replaced
// it.
DiceMgr::~DiceMgr() {
  StateDump::Unregister("dice");
  Main.reset();
  FactoryMgr::SetNull();
  GameCenter::ForgetAll();
  DiceFlow::NewRound();
  DiceFlow::Main = nullptr;
  if (inst == this) inst = nullptr;
}

// Asking can have a side effect: when the package is not found, it is loaded here.
bool DiceMgr::Playable() const { return toolkit::Package::Get(kPkg) || LoadGamePackage(); }

// The window object can be there without its view, so both are checked. Callers get one null for
// either case.
DiceMain* DiceMgr::Made() const { return Main && Main->Exist() ? Main.get() : nullptr; }

bool DiceMgr::Busy() const {
  return DiceFlow::Busy() || (Made() && Main->Busy()) || EffectLayer::Busy();
}

// The handlers look up the window when a message arrives, not when they are bound, so they stay
// valid while the window comes and goes.
void DiceMgr::InitMgr() {
  GlobalData::LeaderboardId = devices::Settings::Get().Text("playGames.leaderboards.dice");
  GlobalData::Load();
  Bind(MsgID::OpenDiceWnd, [this](IMsg* m) { return Start(m); });
  Bind(MsgID::DiceRestart, [this](IMsg* m) { return Restart(m); });
  Bind(MsgID::DiceClose, [this](IMsg* m) { return Close(m); });
  Bind(MsgID::DiceFreeShuffle, [this](IMsg*) -> IMsgRst* {
    if (Made() && Main->Factory) {
      Main->Factory->FreeShuffle();
    } else {
      // With no window there is no piece to animate, so the request goes straight to the model.
      FactoryMgr::SetNull();
    }
    return nullptr;
  });
  Bind(MsgID::DiceRefresh, [this](IMsg*) -> IMsgRst* {
    if (Made()) Main->Reftesh();
    return nullptr;
  });
  // One message serves both the score wheels and the collection bar; GameToolWnd::Accept sends it
  // after changing only the collected amount.
  Bind(MsgID::DiceRefreshScore, [this](IMsg*) -> IMsgRst* {
    if (Made()) {
      if (Main->UI) Main->UI->Refresh();
      if (Main->Collect) Main->Collect->Refresh();
    }
    return nullptr;
  });
  // A marked die left the desk; marks earn nothing (yet).
  Bind(MsgID::DiceRefreshSuper, [](IMsg*) -> IMsgRst* { return nullptr; });
  Bind(MsgID::DiceDropError, [this](IMsg*) -> IMsgRst* {
    if (Made() && Main->DragDrop) Main->DragDrop->DropError();
    return nullptr;
  });
  Bind(MsgID::DiceMax, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(GlobalData::HigthScore()); });
  Bind(MsgID::SelectedDiceTool, [this](IMsg* msg) -> IMsgRst* {
    // The cast gives null for a missing message as well as for one of another type, so both end in
    // the warning. The reply One means the message was understood, even if no window was there to
    // take the tool.
    auto* m = dynamic_cast<MsgInt*>(msg);
    if (!m) {
      engine::log::Warn("dice: SelectedDiceTool without a tool");
      return nullptr;
    }
    if (Made() && Main->Factory) Main->Factory->SetTool(m->Value);
    return MsgRstInt::One();
  });
  GameCoreBase::InitMgr();
}

// If the window does not come into being, neither the base's Start nor Resume runs: the player is
// sent to the main window and the sender gets null.
IMsgRst* DiceMgr::Start(IMsg* msg) {
  Window(Main).Open();
  if (!Main->Exist()) {
    engine::log::Error("dice: the game window cannot be opened; back to the main window");
    Msg::Send(MsgID::OpenMain);
    return nullptr;
  }
  IMsgRst* r = GameCoreBase::Start(msg);
  DiceFlow::Resume();
  return r;
}

IMsgRst* DiceMgr::Restart(IMsg* msg) {
  if (Made()) {
    if (Main->Wnd()->Visible()) {
      Main->Start();
    } else {
      Main->Show();  // showing restores the board and starts
    }
  }
  SetStatus(GameCoreStatus::PLAYER);
  return GameCoreBase::Restart(msg);
}

// The base goes first because its outcome is tested: the flow resumes only if the status is PLAYER
// afterwards.
IMsgRst* DiceMgr::Play(IMsg* msg) {
  IMsgRst* r = GameCoreBase::Play(msg);
  if (status == GameCoreStatus::PLAYER) DiceFlow::Resume();
  return r;
}

IMsgRst* DiceMgr::Pause(IMsg* msg) {
  // A piece in the hand goes back before the pause window covers the game.
  if (status == GameCoreStatus::PLAYER && Made() && Main->DragDrop) Main->DragDrop->Cancel();
  return GameCoreBase::Pause(msg);
}

// The window is hidden and not destroyed; `Main` keeps the object for the next Start.
IMsgRst* DiceMgr::Close(IMsg* msg) {
  if (Made()) Main->Hide();
  Msg::Send(MsgID::OpenMain);
  return GameCoreBase::Close(msg);
}

// ---------------------------------------------------------------- the windows' managers

ContinueMgr::ContinueMgr() = default;
// Defined here because unique_ptr needs the complete window class to delete it, and the header
// only forward declares it.
ContinueMgr::~ContinueMgr() = default;

void ContinueMgr::InitMgr() {
  Bind(MsgID::OpenContinue, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt2Cb*>(msg);
    auto& w = Window(Wnd);
    // Set comes before Open so that the window has its values when it shows. A message of another
    // type, or none, gives 0 and an empty callback.
    w.Set(m ? m->Value1 : 0, m ? m->Cb : Callback{});
    w.Open();
    return w.Exist() ? MsgRstInt::One() : nullptr;
  });
}

DiceResultMgr::DiceResultMgr() = default;
DiceResultMgr::~DiceResultMgr() = default;

void DiceResultMgr::InitMgr() {
  Bind(MsgID::OpenDiceNullStep, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgStringCb*>(msg);
    auto& w = Window(NullStep);
    // Without a usable message the default text is shown with a time of 2, which Set turns into
    // 2000 ms.
    w.Set(m ? m->Value1 : std::string("无法继续操作"), m ? m->Value2 : 2, m ? m->Cb : Callback{});
    w.Open();
    return w.Exist() ? MsgRstInt::One() : nullptr;
  });
  Bind(MsgID::OpenDiceResultWnd, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt2Cb*>(msg);
    auto& w = Window(Result);
    w.Set(m ? m->Cb : Callback{});
    w.Open();
    return w.Exist() ? MsgRstInt::One() : nullptr;
  });
  // Replies One whether or not the window came up, so the reply is no proof that it is open.
  Bind(MsgID::OpenDiceHighScoreWnd, [this](IMsg*) -> IMsgRst* {
    Window(HighScore).Open();
    return MsgRstInt::One();
  });
}

template <typename W, MsgID Open>
OpenWndMgr<W, Open>::OpenWndMgr() = default;
template <typename W, MsgID Open>
OpenWndMgr<W, Open>::~OpenWndMgr() = default;

template <typename W, MsgID Open>
void OpenWndMgr<W, Open>::InitMgr() {
  Bind(Open, [this](IMsg*) -> IMsgRst* {
    Window(Wnd).Open();
    return MsgRstInt::One();
  });
}

// The member definitions are in this source file, so other files can link only to the
// instantiations listed here. A new alias in the header needs its own line.
template class OpenWndMgr<GameToolWnd, MsgID::OpenDiceTool>;
template class OpenWndMgr<StartEffectWnd, MsgID::DiceStartEffectWnd>;
template class OpenWndMgr<ShuffleShopWnd, MsgID::OpenShuffleShop>;
template class OpenWndMgr<ReplayWnd, MsgID::OpenReplayWnd>;

MaskMgr::MaskMgr() = default;
MaskMgr::~MaskMgr() = default;

void MaskMgr::InitMgr() {
  Bind(MsgID::DiceMaskOpen, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    auto& w = Window(Wnd);
    w.Set(m ? m->Value : 0);
    w.Open();
    return MsgRstInt::One();
  });
}

}  // namespace Dice
