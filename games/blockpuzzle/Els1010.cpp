/*
 * Runs a Block Puzzle game from the message bus: the bound handlers change the logical board, the
 * four piece slots and the score, store them in the preferences, and then tell the window to catch
 * up. A placement comes in through AddScore, which stores score and board, and then RefashButtom,
 * which frees the slot, deals when the tray is empty and moves the tutorial on. The window's own
 * check reports that no move is left, which starts the chain OpenNoMove, Over1010, OnElsBest and
 * OpenOverWnd. Start loads the board before it opens the window, because the window paints the
 * board while it is being built.
 */
#include "games/blockpuzzle/Els1010.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "framework/effects/Finger.h"
#include "framework/effects/PopTxt.h"
#include "framework/lang/MutilLge.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/blockpuzzle/ElsAddOneWnd.h"
#include "games/blockpuzzle/ElsWindows.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Stage.h"

using engine::Vector2;

namespace Els {

namespace {

// An n of 0 or less is raised to 1, so the range handed on is not empty or reversed.
int32_t Uniform(int32_t n) { return Random::Range(0, std::max(n, 1)); }

std::string LeaderboardId() { return devices::Settings::Get().Text("playGames.leaderboards.blockPuzzle"); }

// A null message or one of another type gives def, so each handler picks the value that means
// "nothing was said".
int32_t IntOf(IMsg* msg, int32_t def = 0) {
  if (auto* m = dynamic_cast<MsgInt*>(msg)) return m->Value;
  return def;
}

}  // namespace

// ---------------------------------------------------------------- supply

ElsAddOneCtrl::ElsAddOneCtrl() : _RandomMgr(Uniform) {}

// Slot and key change together; 0 is also what InitButtom reads for a missing key.
void ElsAddOneCtrl::ResetSingle(int32_t index) {
  if (index < 0 || index >= kBoxMax) return;
  _Groups[static_cast<size_t>(index)] = ElsPiece{};
  PlayerPrefsMgr::SetInt(ElsParams::GroupKey(index), 0);
}

// A damaged key is overwritten with 0 at once and the loop goes on, so one bad slot does not cost
// the player the others.
bool ElsAddOneCtrl::InitButtom() {
  bool clean = true;
  for (int32_t i = 0; i < kBoxMax; ++i) {
    const int32_t v = PlayerPrefsMgr::GetInt(ElsParams::GroupKey(i), 0);
    std::optional<ElsPiece> p = DecodePiece(v);
    if (!p) {
      engine::log::Error("ElsGroups_{}: {} names no piece; the slot is dealt afresh", i, v);
      PlayerPrefsMgr::SetInt(ElsParams::GroupKey(i), 0);
      p = ElsPiece{};
      clean = false;
    }
    _Groups[static_cast<size_t>(i)] = *p;
  }
  return clean;
}

// With save false the piece lives in memory alone; the tutorial deals this way so its pieces do
// not replace the stored tray.
void ElsAddOneCtrl::SetSlot(int32_t slot, const ElsPiece& piece, bool save) {
  if (slot < 0 || slot >= kBoxMax) return;
  _Groups[static_cast<size_t>(slot)] = piece;
  if (save) PlayerPrefsMgr::SetInt(ElsParams::GroupKey(slot), EncodePiece(piece));
}

// The storage slot does not count: a piece kept there neither blocks a new set nor is replaced by
// it.
bool ElsAddOneCtrl::RefashButtom(const ElsBoard& board, int32_t score, bool save) {
  if (!NeedRefashNewGroup()) return false;
  DealResult d = DealSet(board, score, _RandomMgr);
  // Every dealt piece is stored, also those taken after 200 failed checks.
  for (int32_t i = 0; i < 3; ++i) SetSlot(i, d.pieces[static_cast<size_t>(i)], save);
  return true;
}

// The piece is copied before its slot is emptied. Whatever `to` holds is overwritten, so the
// caller must know it is free; the window's GetDPos refuses the drop while storage shows a piece.
void ElsAddOneCtrl::OnSwitchButtom(int32_t from, int32_t to) {
  if (from < 0 || from >= kBoxMax || to < 0 || to >= kBoxMax || from == to) return;
  const ElsPiece p = _Groups[static_cast<size_t>(from)];
  ResetSingle(from);
  SetSlot(to, p, true);
}

// Looks at the tray slots 0 to 2 alone.
bool ElsAddOneCtrl::NeedRefashNewGroup() const {
  return _Groups[0].Empty() && _Groups[1].Empty() && _Groups[2].Empty();
}

// ---------------------------------------------------------------- tutorial

Guide::Guide() {
  // The key is set as soon as it has been read, so the tutorial is offered once: a player who
  // leaves halfway finds 1 at the next launch and goes straight to a normal game.
  _OnGuide = PlayerPrefsMgr::GetInt(ElsParams::kGuideKey, 0) == 0;
  PlayerPrefsMgr::SetInt(ElsParams::kGuideKey, 1);
}

void Guide::Update() {
  if (!_OnGuide) return;
  if (_Step > 9) {
    _OnGuide = false;
    return;
  }
  // The step is advanced before its message goes out, because a handler may call Update again:
  // UnGuide does so directly when there is no stage. Steps 1, 4, 6 and 8 are pauses that run the
  // next step by themselves; the others wait for the player to place, turn or store a piece.
  const int32_t step = _Step++;
  switch (step) {
    case 0: Msg::Send(MsgID::ElsGuide1); break;
    case 1:
    case 4:
    case 6: Msg::Send(MsgID::ElsUnGuide1, 2); break;
    case 2: Msg::Send(MsgID::ElsGuide2_1); break;
    case 3: Msg::Send(MsgID::ElsGuide2_2); break;
    case 5: Msg::Send(MsgID::ElsGuide3); break;
    case 7: Msg::Send(MsgID::ElsGuideStorage); break;
    case 8: Msg::Send(MsgID::ElsUnGuide1, 1); break;
    case 9:
      Msg::Send(MsgID::ElsExitGuide);
      _OnGuide = false;
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- controller

Els1010::Els1010() { inst = this; }

// The dump's callback captures this object, so it is unregistered first. inst is cleared just when
// it still points here, as a newer controller may have replaced it.
Els1010::~Els1010() {
  StateDump::Unregister("blockPuzzle");
  if (inst == this) inst = nullptr;
}

void Els1010::InitMgr() {
  score = PlayerPrefsMgr::GetInt(ElsParams::kScoreKey, 0);
  _MaxScore = PlayerPrefsMgr::GetInt(ElsParams::kMaxScoreKey, 0);
  if (score < 0 || _MaxScore < 0) {
    engine::log::Error("Els1010Score {} / MaxEls1010Score {}: a score below zero is read as 0", score, _MaxScore);
    score = std::max(score, 0);
    _MaxScore = std::max(_MaxScore, 0);
  }
  // Keeps the best from before this game, which OnElsBest later needs to tell a beaten best from
  // an equalled one.
  _PreMaxScore = _MaxScore;
  Sudu.Load();
  BindAll();
  GameCoreBase::InitMgr();
  // The callback runs at some later time, so it asks afresh whether the window is open; while it
  // is closed, the screen positions are reported as zero.
  StateDump::Register("blockPuzzle", [this] {
    nlohmann::json doc;
    const bool open = _Wnd && _Wnd->Exist();
    nlohmann::json board = nlohmann::json::array(), cells = nlohmann::json::array();
    for (int32_t y = 0; y < kPanelHeight; ++y) {
      nlohmann::json row = nlohmann::json::array(), centres = nlohmann::json::array();
      for (int32_t x = 0; x < kPanelWidth; ++x) {
        const ElsCell& c = Board.At(x, y);
        // READY_BOM is a preview state and counts as a block just when preStatus is set.
        const bool filled = c.status == ElsStatus::FILL || (c.status == ElsStatus::READY_BOM && c.preStatus);
        // Colour + 1 for a block, 0 for a free cell, -1 outside the tutorial's play area.
        row.push_back(filled ? c.color + 1 : (c.status == ElsStatus::NOUSE ? -1 : 0));
        const Vector2 p = open ? _Wnd->CellGlobal(x, y) : Vector2{};
        centres.push_back({std::lround(p.x), std::lround(p.y)});
      }
      board.push_back(std::move(row));
      cells.push_back(std::move(centres));
    }
    doc["board"] = std::move(board);
    doc["cells"] = std::move(cells);
    auto piece = [&](int32_t slot) -> nlohmann::json {
      // The piece on display wins over the logical slot, because a rotation made by the player is
      // kept in the view and not written back to _Ctrl.
      ElsPiece p = _Ctrl ? _Ctrl->_Groups[static_cast<size_t>(slot)] : ElsPiece{};
      if (open) {
        if (ElsGroupUI* g = _Wnd->GetGroup(slot)) p = g->Piece();
      }
      if (p.Empty()) return nullptr;
      nlohmann::json rel = nlohmann::json::array();
      for (const CellPos& c : p.Cells()) rel.push_back({c.y, c.x});
      const Vector2 from = open ? _Wnd->SlotGlobal(slot) : Vector2{};
      // The way from the target cell's centre back to the touch point: a dragged piece sits at
      // touch + _TouchOffSetY and its cell (0, 0) at AnchorOffset from there, so both are
      // subtracted.
      const Vector2 drop = Vector2{0, 0} - ElsGroupUI::_TouchOffSetY - ElsGroupUI::AnchorOffset(p.Cells());
      return {{"kind", p.kind},
              {"rotation", p.rotation},
              {"cells", rel},
              {"from", {std::lround(from.x), std::lround(from.y)}},
              {"dropOffset", {std::lround(drop.x), std::lround(drop.y)}}};
    };
    doc["tray"] = nlohmann::json::array({piece(0), piece(1), piece(2)});
    doc["storage"] = piece(kStorageSlot);
    doc["score"] = score;
    doc["best"] = _MaxScore;
    doc["over"] = ending_;
    doc["busy"] = open && _Wnd->Busy();
    return doc;
  });
}

void Els1010::BindAll() {
  // Most messages only act and answer nothing.
  auto on = [this](MsgID id, std::function<void(IMsg*)> act) {
    Bind(id, [act = std::move(act)](IMsg* m) -> IMsgRst* {
      act(m);
      return nullptr;
    });
  };
  Bind(MsgID::Start1010AddOne, [this](IMsg* m) { return Start(m); });
  Bind(MsgID::Restart1010, [this](IMsg* m) { return Restart(m); });
  Bind(MsgID::Close1010, [this](IMsg* m) { return Close(m); });
  on(MsgID::Refash1010Group, [this](IMsg*) { RefashGroupView(); });
  on(MsgID::ElsAddScore, [this](IMsg* m) {
    if (auto* v = dynamic_cast<MsgInt3*>(m)) AddScore(v->Value1, v->Value2, v->Value3);
  });
  // -1 stands for "no slot was freed"; a default of 0 would empty the first tray slot.
  on(MsgID::RefashButtom, [this](IMsg* m) { RefashButtom(IntOf(m, -1)); });
  on(MsgID::SwitchButtom, [this](IMsg* m) {
    if (auto* v = dynamic_cast<MsgInt2*>(m)) SwitchButtom(v->Value1);
  });
  on(MsgID::SwitchBtm, [this](IMsg* m) {
    auto* v = dynamic_cast<Msg1010GroupUI*>(m);
    if (v && _Wnd && _Wnd->Exist()) _Wnd->SwitchBtm(v->GroupUI);
  });
  Bind(MsgID::GetDPos, [this](IMsg* m) -> IMsgRst* {
    auto* v = dynamic_cast<MsgVec2B*>(m);
    return MsgRstBool::Get(v && _Wnd && _Wnd->Exist() && _Wnd->GetDPos(v->Vec2, v->B));
  });
  Bind(MsgID::PushD, [this](IMsg*) -> IMsgRst* { return MsgRstBool::Get(PushAllowed()); });
  on(MsgID::OpenNoMoveWnd, [this](IMsg*) { OpenNoMove(); });
  on(MsgID::Over1010, [this](IMsg*) { Over1010(); });
  on(MsgID::Open1010OverWnd, [this](IMsg*) { OpenOverWnd(); });
  Bind(MsgID::ElsMaxScore, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(_MaxScore); });
  Bind(MsgID::ElsScore, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(score); });
  on(MsgID::ElsBest, [this](IMsg* m) { OnElsBest(IntOf(m, 0)); });
  on(MsgID::ElsGuide1, [this](IMsg*) { GuideStep(0); });
  on(MsgID::ElsUnGuide1, [this](IMsg* m) { UnGuide(static_cast<float>(IntOf(m, 2))); });
  on(MsgID::ElsGuide2_1, [this](IMsg*) { GuideStep(2); });
  on(MsgID::ElsGuide2_2, [this](IMsg*) { GuideStep(3); });
  on(MsgID::ElsGuide3, [this](IMsg*) { GuideStep(5); });
  on(MsgID::ElsGuideStorage, [this](IMsg*) { GuideStep(7); });
  on(MsgID::ElsExitGuide, [this](IMsg*) { GuideStep(9); });
  on(MsgID::ElsClearAllTip, [this](IMsg*) {
    if (_Wnd && _Wnd->_PanelUI) _Wnd->_PanelUI->ClearAllTips();
  });
  on(MsgID::TaskRed, [this](IMsg* m) {
    if (_Wnd && _Wnd->Exist()) _Wnd->ShowTaskRed(IntOf(m, 0));
  });
  on(MsgID::RefashTools, [this](IMsg*) {
    if (_Wnd && _Wnd->Exist()) _Wnd->RefashTools();
  });
}

// Deals whenever the tray is found empty, but waits until landings and animations are over. The
// tutorial is left out because its steps choose their own pieces.
bool Els1010::OnUpdate(int32_t) {
  if (!_IsStart || !_Ctrl || !_Wnd || !_Wnd->Exist()) return true;
  if (!GuideRunning() && _Ctrl->NeedRefashNewGroup() && !_Wnd->Busy()) RefashButtom(-1);
  return true;
}

int32_t Els1010::Coins() const { return Msg::GetCoins(); }

bool Els1010::GuideRunning() const { return _Guide && _Guide->_OnGuide; }

// During the tutorial the storage move is open whatever the player's coins.
bool Els1010::PushAllowed() const { return Coins() >= ElsParams::_PushDCoin || GuideRunning(); }

// A string that does not load is deleted, so it is not tried again at the next start.
void Els1010::LoadBoard() {
  const std::string saved = PlayerPrefsMgr::GetString(ElsParams::kBoardKey);
  if (!Board.LoadJson(saved)) PlayerPrefsMgr::DeleteKey(ElsParams::kBoardKey);
}

void Els1010::SaveBoard() {
  // The tutorial's boards are never stored: a quit mid-tutorial must not carry them over.
  if (_Wnd && _Wnd->isGuide) return;
  PlayerPrefsMgr::SetString(ElsParams::kBoardKey, Board.SaveJson());
}

IMsgRst* Els1010::Start(IMsg* msg) {
  // A hint of the screen this one covers does not run on over the board.
  Finger::Stop();
  if (!_Guide) _Guide = std::make_unique<Guide>();
  _IsStart = true;
  if (!_Ctrl) _Ctrl = std::make_unique<ElsAddOneCtrl>();
  if (!_Wnd) _Wnd = std::make_unique<ElsAddOneWnd>(*this);
  // An open window is closed first; that raises its generation, and delayed callbacks of the old
  // board then find themselves stale.
  if (_Wnd->Exist()) _Wnd->Close();
  ending_ = false;
  LoadBoard();
  _Wnd->isGuide = false;
  _Wnd->Open();
  if (!_Wnd->Exist()) {
    engine::log::Error("the Block Puzzle window cannot be opened; back to the main window");
    _IsStart = false;
    Msg::Send(MsgID::OpenMain);
    return nullptr;
  }
  _Wnd->SetScore(score, _MaxScore, false);
  if (GuideRunning()) {
    // Entered again mid-tutorial: it starts over from its first board.
    _Guide->_Step = 0;
    _Guide->Update();
  } else {
    // The saved tray is shown as it was, or a new one dealt when it is empty. Either way
    // RefashGroup ends with the game-over check, so a restored board without a move ends here too.
    _Ctrl->InitButtom();
    if (_Ctrl->NeedRefashNewGroup()) {
      RefashButtom(-1);
    } else {
      RefashGroupView();
    }
  }
  GameCoreBase::Start(msg);
  return nullptr;
}

// A value of 1 keeps the score and starts on an empty board; any other value starts from 0. Board,
// tray, storage and the one continue are renewed in both cases.
IMsgRst* Els1010::Restart(IMsg* msg) {
  const int32_t keep = IntOf(msg, 0);
  // A restart asked for during the tutorial ends it.
  if (_Guide) _Guide->_OnGuide = false;
  if (keep != 1) {
    score = 0;
    // Moved up just for a game from zero: with a kept score, the best is still compared with the
    // one from before that score was earned.
    _PreMaxScore = _MaxScore;
    PlayerPrefsMgr::SetInt(ElsParams::kScoreKey, 0);
  }
  // Closing takes a drag preview off the board, so it has to come before Board.Reset or it would
  // write old cell states into the new board.
  if (_Wnd) _Wnd->Close();
  // Counts restarts; from the second on, ResetTime makes the idle hint wait longer.
  ++ElsPanelUI::_PlayerNum;
  PlayerPrefsMgr::DeleteKey(ElsParams::kBoardKey);
  Board.Reset();
  if (_Ctrl) {
    for (int32_t i = 0; i < kBoxMax; ++i) _Ctrl->ResetSingle(i);
  }
  _IsStart = false;
  _IsContinued = false;
  bestShown_ = false;
  ending_ = false;
  Start(nullptr);
  GameCoreBase::Restart(msg);
  return nullptr;
}

// Writes neither score nor board here: AddScore stored both at the last placement.
IMsgRst* Els1010::Close(IMsg* msg) {
  if (_Wnd) _Wnd->Close();
  Finger::Stop();
  _IsStart = false;
  Msg::Send(MsgID::OpenMain);
  return GameCoreBase::Close(msg);
}

// With a best of 100, going from 90 to 110 sends the banner, raises the best to 110 and reports
// it. Going on to 120 raises and reports again, but prev is no longer below the best and
// bestShown_ is set, so no second banner comes.
void Els1010::SetScore(int32_t value) {
  const int32_t prev = score;
  score = std::max(0, value);
  PlayerPrefsMgr::SetInt(ElsParams::kScoreKey, score);
  // Each period keeps its own best, raised whenever the score passes it.
  Sudu.Raise(score);
  if (score >= _MaxScore) {
    if (prev < _MaxScore && !bestShown_) {
      bestShown_ = true;
      Msg::Send(MsgID::ElsBest, 0);
    }
    // Reaching exactly the old best counts as well: 90 to 100 with a best of 100 is reported,
    // while staying at 100 is not.
    if (score != _MaxScore || prev < _MaxScore) {
      _MaxScore = score;
      PlayerPrefsMgr::SetInt(ElsParams::kMaxScoreKey, _MaxScore);
      Msg::Send(MsgID::ReportScore, LeaderboardId(), static_cast<int64_t>(_MaxScore));
      Msg::Send(MsgID::CompareScore, _MaxScore);
    }
  }
}

// The piece is already on the board when this is called, so SaveBoard stores the state after the
// placement. Without a window just the score is kept.
void Els1010::AddScore(int32_t cells, int32_t bonus, int32_t lines) {
  SetScore(score + cells + bonus);
  if (!_Wnd || !_Wnd->Exist()) return;
  _Wnd->SetScore(score, _MaxScore, true);
  SaveBoard();
  _Wnd->PlayEffect(lines);
}

// Pass the slot that was just emptied, or -1 to refill alone.
void Els1010::RefashButtom(int32_t slot) {
  if (!_Ctrl) return;
  if (slot >= 0) _Ctrl->ResetSingle(slot);
  bool dealt = false;
  if (_Ctrl->NeedRefashNewGroup() && !(_Wnd && _Wnd->isGuide)) dealt = _Ctrl->RefashButtom(Board, score, true);
  // With -1 and nothing dealt the view is left as it is, which also spares a game-over check.
  if (dealt || slot >= 0) RefashGroupView();
  if (_Wnd && _Wnd->_PanelUI) {
    _Wnd->_PanelUI->ResetTime();
    _Wnd->_PanelUI->ClearAllTips();
  }
  // This is how the tutorial hears of the player's moves: a placement, a rotation and a storage
  // move all pass through here. Outside the tutorial Update returns at once.
  if (_Guide) _Guide->Update();
}

void Els1010::RefashGroupView() {
  if (_Wnd && _Wnd->Exist() && _Ctrl) _Wnd->RefashGroup(_Ctrl->_Groups);
}

// The window has swapped its two piece views before this runs. Storing the last tray piece leaves
// the tray empty, so the refill deals; the final refresh covers the case where nothing was dealt
// and the view would otherwise not be checked.
void Els1010::SwitchButtom(int32_t from) {
  if (!_Ctrl) return;
  _Ctrl->OnSwitchButtom(from, kStorageSlot);
  Msg::UseCoin(ElsParams::_PushDCoin);
  RefashButtom(-1);
  RefashGroupView();
}

// Free rotations go before coins. The charge falls at placement and not at the tap, so a piece
// turned back to its dealt rotation costs nothing.
void Els1010::ChargeRotation() {
  if (ElsParams::FreeRotateNum() > 0) {
    ElsParams::UseFreeRotate();
    Msg::Send(MsgID::RefashTools);
  } else {
    Msg::UseCoin(ElsParams::_ELSRotateCoin);
  }
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Tools, 1, true);
  Msg::UmengLog("USE", "1010旋转道具");
}

void Els1010::OnSwitchAll() {
  if (!_Wnd || !_Wnd->Exist() || !_Ctrl) return;
  // A landing piece still owns its slot; the refresh waits until the board is still.
  if (_Wnd->Busy() || ending_ || GuideRunning()) return;
  // The count covers what the player has or can pay for; at zero the shop opens and nothing is
  // charged or changed.
  if (ElsParams::SwitchNum(Coins()) <= 0) {
    Msg::Send(MsgID::OpenShop);
    return;
  }
  Msg::PlaySound("1010-刷新");
  if (ElsParams::FreeSwitchNum() > 0) {
    ElsParams::UseFreeSwitch();
  } else {
    Msg::UseCoin(ElsParams::_ELSSwitchCoin);
  }
  Msg::Send(MsgID::CompleteTask, TaskType::UseRefash, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Tools, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::UseTips, 1, true);
  Msg::UmengLog("USE", "1010刷新道具");
  // Replaces the tray slots even where pieces remain and leaves storage alone. These pieces are
  // drawn from the score; the board is not passed in, unlike in RefashButtom.
  for (int32_t i = 0; i < 3; ++i) _Ctrl->SetSlot(i, _Ctrl->_RandomMgr.Random(score), true);
  _Wnd->SwitchAll(_Ctrl->_Groups);
  _Wnd->RefashTools();
}

void Els1010::OpenNoMove() {
  // Set before the window opens, so the refresh tool stays refused through the whole end sequence.
  ending_ = true;
  if (!_NoMoveWnd) _NoMoveWnd = std::make_unique<NoMoveWnd>();
  _NoMoveWnd->SetValue("没有方块可以移动！", [this] {
    Msg::ShowInterstitial([this](bool) { Msg::Send(MsgID::Over1010); });
  }, 1);
  _NoMoveWnd->Open();
}

void Els1010::Over1010() {
  Msg::Send(MsgID::ReportScore, LeaderboardId(), static_cast<int64_t>(score));
  // A score under half the best may be carried into a new game: with a best of 1000, 499 gives 998
  // and gets the offer, while 500 goes on to the continue. This branch leaves before _IsContinued
  // is touched.
  if (score * 2 < _MaxScore) {
    if (!_ProtectionWnd) _ProtectionWnd = std::make_unique<ProtectionWnd>();
    _ProtectionWnd->SetValue(score);
    _ProtectionWnd->SetCb([] { Msg::Send(MsgID::Restart1010, 1); }, [] { Msg::Send(MsgID::ElsBest, 1); });
    _ProtectionWnd->Open();
    return;
  }
  // One continue per game; Restart clears the flag.
  if (!_IsContinued) {
    _IsContinued = true;
    if (!_ContinueWnd) _ContinueWnd = std::make_unique<ElsContinueWnd>();
    _ContinueWnd->SetCb([this] { ContinueGame(); }, [] { Msg::Send(MsgID::ElsBest, 1); });
    _ContinueWnd->Open();
    return;
  }
  OnElsBest(1);
}

void Els1010::ContinueGame() {
  if (!_Ctrl || !_Wnd || !_Wnd->Exist()) return;
  // Cleared before the pieces are shown, because Update3One ends with a game-over check that may
  // begin the end sequence again.
  ending_ = false;
  // Three single cells, stored like every other deal.
  for (int32_t i = 0; i < 3; ++i) _Ctrl->SetSlot(i, _Ctrl->_RandomMgr.GetOne(), true);
  Msg::Send(MsgID::CompleteTask, TaskType::LJ_Continue, 1, true);
  _Wnd->Update3One(_Ctrl->_Groups);
}

// 0 shows the banner during play; any other value ends the game.
void Els1010::OnElsBest(int32_t v) {
  if (v == 0) {
    // The new-best banner over the board.
    if (_Wnd && _Wnd->Exist()) {
      std::string text = MutilLge::GetValue("新分数").value_or("New score");
      PopTxt::Get({360, 240}, text, 1.0f, 4, _Wnd->Wnd(), true);
    }
    return;
  }
  SetStatus(GameCoreStatus::OVER);
  // With an earlier best of 100, a final 120 gets the best window. A final 100 does not, since the
  // best then equals _PreMaxScore, although it did bring up the banner during play.
  const bool newBest = score > 0 && score >= _MaxScore && _MaxScore > _PreMaxScore;
  if (!newBest) {
    OpenOverWnd();
    return;
  }
  if (!_BestWnd) _BestWnd = std::make_unique<ElsBestWnd>();
  _BestWnd->SetValue(_MaxScore, [] { Msg::Send(MsgID::Open1010OverWnd); });
  _BestWnd->Open();
}

void Els1010::OpenOverWnd() {
  if (!_OverWnd) _OverWnd = std::make_unique<ElsOverWnd>();
  _OverWnd->SetScore(score, _MaxScore, _PreMaxScore);
  _OverWnd->SetCb([] { Msg::Send(MsgID::Restart1010, 0); }, [] { Msg::Send(MsgID::Close1010); });
  _OverWnd->OnLog = [this] { OpenLogWnd(); };
  _OverWnd->Open();
}

void Els1010::OpenLogWnd() {
  Sudu.Load();
  if (!_LogWnd) _LogWnd = std::make_unique<ElsSuduLogWnd>(Sudu);
  _LogWnd->Open();
}

// ---------------------------------------------------------------- tutorial steps

void Els1010::GuideStep(int32_t step) {
  if (!_Wnd || !_Wnd->Exist() || !_Ctrl) return;
  ElsAddOneWnd& w = *_Wnd;
  auto deal = [&](std::array<ElsPiece, 3> pieces) {
    for (int32_t i = 0; i < 3; ++i) _Ctrl->SetSlot(i, pieces[static_cast<size_t>(i)], false);
    w.RefashGroup(_Ctrl->_Groups);
  };
  auto piece = [&](int32_t kind, int32_t rotation = 0) {
    ElsPiece p = _Ctrl->_RandomMgr.Get(kind);
    p.rotation = rotation;
    return p;
  };
  // The slots are emptied in memory and not through ResetSingle, so their keys stay untouched
  // while a tutorial board is up.
  auto board = [&](int32_t n) {
    Board.SetGuide(n);
    w.DataReset(true, kBoxMax);
    for (int32_t i = 0; i < kBoxMax; ++i) _Ctrl->_Groups[static_cast<size_t>(i)] = ElsPiece{};
  };
  auto hint = [&](int32_t n) {
    if (w._PanelUI) w._PanelUI->SetTips(ElsBoard::GuidePiece(n).Cells(), ElsBoard::GuideAnchor(n));
  };
  auto fingerToCentre = [&] { Finger::OnTouchMove(w.SlotGlobal(1), w.CellGlobal(5, 5), 1.0f, 999, true, 1); };
  Finger::Stop();
  switch (step) {
    case 0:
      board(1);
      deal({piece(Zfx011x110), piece(Zfx2x2), piece(Zfx011x110s)});
      hint(1);
      fingerToCentre();
      w.SetGuideText("将块移动到提示位置！", false);
      w.ShowButtons(false);
      break;
    case 2:
      board(2);
      deal({piece(Zfx2x2), piece(Zfx1x3_1_1, 3), piece(Zfx011x110s)});
      hint(2);
      if (w.rr[1]) Finger::OnTouch(w.rr[1]->LocalToGlobal(w.rr[1]->Size() * 0.5f), {}, 999, 1);
      w.SetGuideText("好！{0}点击旋转方块！", true);
      break;
    case 3:
      // The board and pieces of step 2 stay; the hint is set again because the rotation that led
      // here wiped it.
      hint(2);
      fingerToCentre();
      w.SetGuideText("好！{0}请将块移动到提示位置！", true);
      break;
    case 5:
      board(3);
      deal({piece(Zfx1x4), piece(Zfx3x3), piece(Zfx1x5)});
      hint(3);
      fingerToCentre();
      w.SetGuideText("完美！请将方块移动到提示位置！", false);
      break;
    // From here on the pieces are real. DataReset turns isGuide off, and the deal is stored, so
    // the tray drawn now survives a quit.
    case 7: {
      Board.Reset();
      w.DataReset(false, kBoxMax);
      for (int32_t i = 0; i < kBoxMax; ++i) _Ctrl->ResetSingle(i);
      _Ctrl->RefashButtom(Board, score, true);
      w.RefashGroup(_Ctrl->_Groups);
      Finger::OnTouchMove(w.SlotGlobal(1), w.SlotGlobal(kStorageSlot), 1.0f, 999, true, 1);
      w.SetPushBlock(2);
      w.SetGuideText("存储盒！{0}暂时保存一个块！", true);
      break;
    }
    case 9: {
      Board.Reset();
      w.DataReset(false, 3);
      // Storage is left out on purpose, here and in DataReset above, so the piece the player has
      // just put away stays there.
      for (int32_t i = 0; i < 3; ++i) _Ctrl->ResetSingle(i);
      _Ctrl->RefashButtom(Board, score, true);
      w.RefashGroup(_Ctrl->_Groups);
      w.SetPushBlock(1);
      w.SetGuideText("移动方块到棋盘上,{0}追求更高的分数!", true);
      w.FadeGuide(0.5f, 3);
      w.ShowButtons(true);
      // Works now because isGuide is off; it stores the empty board the game begins with.
      SaveBoard();
      break;
    }
    default: break;
  }
}

// Closes a tutorial step: touches are off while the caption fades, then the next step runs. If the
// window was closed or reopened meanwhile, the generation differs and the step is dropped; Start
// begins the tutorial again from 0.
void Els1010::UnGuide(float seconds) {
  Finger::Stop();
  if (!_Wnd || !_Wnd->Exist()) return;
  _Wnd->FadeGuide(seconds);
  _Wnd->DisTouch();
  const uint32_t gen = _Wnd->Gen();
  auto next = [this, gen] {
    if (!_Wnd || !_Wnd->Exist() || gen != _Wnd->Gen()) return;
    _Wnd->CanTouch();
    if (_Guide) _Guide->Update();
  };
  if (auto* stage = toolkit::Stage::Current()) {
    stage->DelayedCall(seconds, next);
  } else {
    next();
  }
}

}  // namespace Els
