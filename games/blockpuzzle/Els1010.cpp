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

int32_t Uniform(int32_t n) { return Random::Range(0, std::max(n, 1)); }

std::string LeaderboardId() { return devices::Settings::Get().Text("playGames.leaderboards.blockPuzzle"); }

int32_t IntOf(IMsg* msg, int32_t def = 0) {
  if (auto* m = dynamic_cast<MsgInt*>(msg)) return m->Value;
  return def;
}

}  // namespace

// ---------------------------------------------------------------- supply

ElsAddOneCtrl::ElsAddOneCtrl() : RandomMgr(Uniform) {}

void ElsAddOneCtrl::ResetSingle(int32_t index) {
  if (index < 0 || index >= kBoxMax) return;
  Groups[static_cast<size_t>(index)] = ElsPiece{};
  PlayerPrefsMgr::SetInt(ElsParams::GroupKey(index), 0);
}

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
    Groups[static_cast<size_t>(i)] = *p;
  }
  return clean;
}

void ElsAddOneCtrl::SetSlot(int32_t slot, const ElsPiece& piece, bool save) {
  if (slot < 0 || slot >= kBoxMax) return;
  Groups[static_cast<size_t>(slot)] = piece;
  if (save) PlayerPrefsMgr::SetInt(ElsParams::GroupKey(slot), EncodePiece(piece));
}

bool ElsAddOneCtrl::RefashButtom(const ElsBoard& board, int32_t score, bool save) {
  if (!NeedRefashNewGroup()) return false;
  DealResult d = DealSet(board, score, RandomMgr);
  // Every dealt piece is stored, also those taken after 200 failed checks.
  for (int32_t i = 0; i < 3; ++i) SetSlot(i, d.pieces[static_cast<size_t>(i)], save);
  return true;
}

void ElsAddOneCtrl::OnSwitchButtom(int32_t from, int32_t to) {
  if (from < 0 || from >= kBoxMax || to < 0 || to >= kBoxMax || from == to) return;
  const ElsPiece p = Groups[static_cast<size_t>(from)];
  ResetSingle(from);
  SetSlot(to, p, true);
}

bool ElsAddOneCtrl::NeedRefashNewGroup() const {
  return Groups[0].Empty() && Groups[1].Empty() && Groups[2].Empty();
}

// ---------------------------------------------------------------- tutorial

Guide::Guide() {
  OnGuide = PlayerPrefsMgr::GetInt(ElsParams::kGuideKey, 0) == 0;
  PlayerPrefsMgr::SetInt(ElsParams::kGuideKey, 1);
}

void Guide::Update() {
  if (!OnGuide) return;
  if (Step > 9) {
    OnGuide = false;
    return;
  }
  const int32_t step = Step++;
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
      OnGuide = false;
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- controller

Els1010::Els1010() { inst = this; }

Els1010::~Els1010() {
  StateDump::Unregister("blockPuzzle");
  if (inst == this) inst = nullptr;
}

void Els1010::InitMgr() {
  score = PlayerPrefsMgr::GetInt(ElsParams::kScoreKey, 0);
  MaxScore = PlayerPrefsMgr::GetInt(ElsParams::kMaxScoreKey, 0);
  if (score < 0 || MaxScore < 0) {
    engine::log::Error("Els1010Score {} / MaxEls1010Score {}: a score below zero is read as 0", score, MaxScore);
    score = std::max(score, 0);
    MaxScore = std::max(MaxScore, 0);
  }
  PreMaxScore = MaxScore;
  Sudu.Load();
  BindAll();
  GameCoreBase::InitMgr();
  StateDump::Register("blockPuzzle", [this] {
    nlohmann::json doc;
    const bool open = Wnd_ && Wnd_->Exist();
    nlohmann::json board = nlohmann::json::array(), cells = nlohmann::json::array();
    for (int32_t y = 0; y < kPanelHeight; ++y) {
      nlohmann::json row = nlohmann::json::array(), centres = nlohmann::json::array();
      for (int32_t x = 0; x < kPanelWidth; ++x) {
        const ElsCell& c = Board.At(x, y);
        const bool filled = c.status == ElsStatus::FILL || (c.status == ElsStatus::READY_BOM && c.preStatus);
        // Colour + 1 for a block, 0 for a free cell, -1 outside the tutorial's play area.
        row.push_back(filled ? c.color + 1 : (c.status == ElsStatus::NOUSE ? -1 : 0));
        const Vector2 p = open ? Wnd_->CellGlobal(x, y) : Vector2{};
        centres.push_back({std::lround(p.x), std::lround(p.y)});
      }
      board.push_back(std::move(row));
      cells.push_back(std::move(centres));
    }
    doc["board"] = std::move(board);
    doc["cells"] = std::move(cells);
    auto piece = [&](int32_t slot) -> nlohmann::json {
      ElsPiece p = Ctrl ? Ctrl->Groups[static_cast<size_t>(slot)] : ElsPiece{};
      if (open) {
        if (ElsGroupUI* g = Wnd_->GetGroup(slot)) p = g->Piece();
      }
      if (p.Empty()) return nullptr;
      nlohmann::json rel = nlohmann::json::array();
      for (const CellPos& c : p.Cells()) rel.push_back({c.y, c.x});
      const Vector2 from = open ? Wnd_->SlotGlobal(slot) : Vector2{};
      const Vector2 drop = Vector2{0, 0} - ElsGroupUI::TouchOffSetY - ElsGroupUI::AnchorOffset(p.Cells());
      return {{"kind", p.kind},
              {"rotation", p.rotation},
              {"cells", rel},
              {"from", {std::lround(from.x), std::lround(from.y)}},
              {"dropOffset", {std::lround(drop.x), std::lround(drop.y)}}};
    };
    doc["tray"] = nlohmann::json::array({piece(0), piece(1), piece(2)});
    doc["storage"] = piece(kStorageSlot);
    doc["score"] = score;
    doc["best"] = MaxScore;
    doc["over"] = ending_;
    doc["busy"] = open && Wnd_->Busy();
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
  on(MsgID::RefashButtom, [this](IMsg* m) { RefashButtom(IntOf(m, -1)); });
  on(MsgID::SwitchButtom, [this](IMsg* m) {
    if (auto* v = dynamic_cast<MsgInt2*>(m)) SwitchButtom(v->Value1);
  });
  on(MsgID::SwitchBtm, [this](IMsg* m) {
    auto* v = dynamic_cast<Msg1010GroupUI*>(m);
    if (v && Wnd_ && Wnd_->Exist()) Wnd_->SwitchBtm(v->GroupUI);
  });
  Bind(MsgID::GetDPos, [this](IMsg* m) -> IMsgRst* {
    auto* v = dynamic_cast<MsgVec2B*>(m);
    return MsgRstBool::Get(v && Wnd_ && Wnd_->Exist() && Wnd_->GetDPos(v->Vec2, v->B));
  });
  Bind(MsgID::PushD, [this](IMsg*) -> IMsgRst* { return MsgRstBool::Get(PushAllowed()); });
  on(MsgID::OpenNoMoveWnd, [this](IMsg*) { OpenNoMove(); });
  on(MsgID::Over1010, [this](IMsg*) { Over1010(); });
  on(MsgID::Open1010OverWnd, [this](IMsg*) { OpenOverWnd(); });
  Bind(MsgID::ElsMaxScore, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(MaxScore); });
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
    if (Wnd_ && Wnd_->PanelUI) Wnd_->PanelUI->ClearAllTips();
  });
  on(MsgID::TaskRed, [this](IMsg* m) {
    if (Wnd_ && Wnd_->Exist()) Wnd_->ShowTaskRed(IntOf(m, 0));
  });
  on(MsgID::RefashTools, [this](IMsg*) {
    if (Wnd_ && Wnd_->Exist()) Wnd_->RefashTools();
  });
}

bool Els1010::OnUpdate(int32_t) {
  if (!IsStart || !Ctrl || !Wnd_ || !Wnd_->Exist()) return true;
  if (!GuideRunning() && Ctrl->NeedRefashNewGroup() && !Wnd_->Busy()) RefashButtom(-1);
  return true;
}

int32_t Els1010::Coins() const { return Msg::GetCoins(); }

bool Els1010::GuideRunning() const { return Guide_ && Guide_->OnGuide; }

bool Els1010::PushAllowed() const { return Coins() >= ElsParams::PushDCoin || GuideRunning(); }

void Els1010::LoadBoard() {
  const std::string saved = PlayerPrefsMgr::GetString(ElsParams::kBoardKey);
  if (!Board.LoadJson(saved)) PlayerPrefsMgr::DeleteKey(ElsParams::kBoardKey);
}

void Els1010::SaveBoard() {
  // The tutorial's boards are never stored: a quit mid-tutorial must not carry them over.
  if (Wnd_ && Wnd_->isGuide) return;
  PlayerPrefsMgr::SetString(ElsParams::kBoardKey, Board.SaveJson());
}

IMsgRst* Els1010::Start(IMsg* msg) {
  // A hint of the screen this one covers does not run on over the board.
  Finger::Stop();
  if (!Guide_) Guide_ = std::make_unique<Guide>();
  IsStart = true;
  if (!Ctrl) Ctrl = std::make_unique<ElsAddOneCtrl>();
  if (!Wnd_) Wnd_ = std::make_unique<ElsAddOneWnd>(*this);
  if (Wnd_->Exist()) Wnd_->Close();
  ending_ = false;
  LoadBoard();
  Wnd_->isGuide = false;
  Wnd_->Open();
  if (!Wnd_->Exist()) {
    engine::log::Error("the Block Puzzle window cannot be opened; back to the main window");
    IsStart = false;
    Msg::Send(MsgID::OpenMain);
    return nullptr;
  }
  Wnd_->SetScore(score, MaxScore, false);
  if (GuideRunning()) {
    // Entered again mid-tutorial: it starts over from its first board.
    Guide_->Step = 0;
    Guide_->Update();
  } else {
    Ctrl->InitButtom();
    if (Ctrl->NeedRefashNewGroup()) {
      RefashButtom(-1);
    } else {
      RefashGroupView();
    }
  }
  GameCoreBase::Start(msg);
  return nullptr;
}

IMsgRst* Els1010::Restart(IMsg* msg) {
  const int32_t keep = IntOf(msg, 0);
  // A restart asked for during the tutorial ends it.
  if (Guide_) Guide_->OnGuide = false;
  if (keep != 1) {
    score = 0;
    PreMaxScore = MaxScore;
    PlayerPrefsMgr::SetInt(ElsParams::kScoreKey, 0);
  }
  if (Wnd_) Wnd_->Close();
  ++ElsPanelUI::PlayerNum;
  PlayerPrefsMgr::DeleteKey(ElsParams::kBoardKey);
  Board.Reset();
  if (Ctrl) {
    for (int32_t i = 0; i < kBoxMax; ++i) Ctrl->ResetSingle(i);
  }
  IsStart = false;
  IsContinued = false;
  bestShown_ = false;
  ending_ = false;
  Start(nullptr);
  GameCoreBase::Restart(msg);
  return nullptr;
}

IMsgRst* Els1010::Close(IMsg* msg) {
  if (Wnd_) Wnd_->Close();
  Finger::Stop();
  IsStart = false;
  Msg::Send(MsgID::OpenMain);
  return GameCoreBase::Close(msg);
}

void Els1010::SetScore(int32_t value) {
  const int32_t prev = score;
  score = std::max(0, value);
  PlayerPrefsMgr::SetInt(ElsParams::kScoreKey, score);
  // Each period keeps its own best, raised whenever the score passes it.
  Sudu.Raise(score);
  if (score >= MaxScore) {
    if (prev < MaxScore && !bestShown_) {
      bestShown_ = true;
      Msg::Send(MsgID::ElsBest, 0);
    }
    if (score != MaxScore || prev < MaxScore) {
      MaxScore = score;
      PlayerPrefsMgr::SetInt(ElsParams::kMaxScoreKey, MaxScore);
      Msg::Send(MsgID::ReportScore, LeaderboardId(), static_cast<int64_t>(MaxScore));
      Msg::Send(MsgID::CompareScore, MaxScore);
    }
  }
}

void Els1010::AddScore(int32_t cells, int32_t bonus, int32_t lines) {
  SetScore(score + cells + bonus);
  if (!Wnd_ || !Wnd_->Exist()) return;
  Wnd_->SetScore(score, MaxScore, true);
  SaveBoard();
  Wnd_->PlayEffect(lines);
}

void Els1010::RefashButtom(int32_t slot) {
  if (!Ctrl) return;
  if (slot >= 0) Ctrl->ResetSingle(slot);
  bool dealt = false;
  if (Ctrl->NeedRefashNewGroup() && !(Wnd_ && Wnd_->isGuide)) dealt = Ctrl->RefashButtom(Board, score, true);
  if (dealt || slot >= 0) RefashGroupView();
  if (Wnd_ && Wnd_->PanelUI) {
    Wnd_->PanelUI->ResetTime();
    Wnd_->PanelUI->ClearAllTips();
  }
  if (Guide_) Guide_->Update();
}

void Els1010::RefashGroupView() {
  if (Wnd_ && Wnd_->Exist() && Ctrl) Wnd_->RefashGroup(Ctrl->Groups);
}

void Els1010::SwitchButtom(int32_t from) {
  if (!Ctrl) return;
  Ctrl->OnSwitchButtom(from, kStorageSlot);
  Msg::UseCoin(ElsParams::PushDCoin);
  RefashButtom(-1);
  RefashGroupView();
}

void Els1010::ChargeRotation() {
  if (ElsParams::FreeRotateNum() > 0) {
    ElsParams::UseFreeRotate();
    Msg::Send(MsgID::RefashTools);
  } else {
    Msg::UseCoin(ElsParams::ELSRotateCoin);
  }
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Tools, 1, true);
  Msg::UmengLog("USE", "1010旋转道具");
}

void Els1010::OnSwitchAll() {
  if (!Wnd_ || !Wnd_->Exist() || !Ctrl) return;
  // A landing piece still owns its slot; the refresh waits until the board is still.
  if (Wnd_->Busy() || ending_ || GuideRunning()) return;
  if (ElsParams::SwitchNum(Coins()) <= 0) {
    Msg::Send(MsgID::OpenShop);
    return;
  }
  Msg::PlaySound("1010-刷新");
  if (ElsParams::FreeSwitchNum() > 0) {
    ElsParams::UseFreeSwitch();
  } else {
    Msg::UseCoin(ElsParams::ELSSwitchCoin);
  }
  Msg::Send(MsgID::CompleteTask, TaskType::UseRefash, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Tools, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::UseTips, 1, true);
  Msg::UmengLog("USE", "1010刷新道具");
  for (int32_t i = 0; i < 3; ++i) Ctrl->SetSlot(i, Ctrl->RandomMgr.Random(score), true);
  Wnd_->SwitchAll(Ctrl->Groups);
  Wnd_->RefashTools();
}

void Els1010::OpenNoMove() {
  ending_ = true;
  if (!NoMoveWnd_) NoMoveWnd_ = std::make_unique<NoMoveWnd>();
  NoMoveWnd_->SetValue("没有方块可以移动！", [this] {
    Msg::ShowInterstitial([this](bool) { Msg::Send(MsgID::Over1010); });
  }, 1);
  NoMoveWnd_->Open();
}

void Els1010::Over1010() {
  Msg::Send(MsgID::ReportScore, LeaderboardId(), static_cast<int64_t>(score));
  if (score * 2 < MaxScore) {
    if (!ProtectionWnd_) ProtectionWnd_ = std::make_unique<ProtectionWnd>();
    ProtectionWnd_->SetValue(score);
    ProtectionWnd_->SetCb([] { Msg::Send(MsgID::Restart1010, 1); }, [] { Msg::Send(MsgID::ElsBest, 1); });
    ProtectionWnd_->Open();
    return;
  }
  if (!IsContinued) {
    IsContinued = true;
    if (!ContinueWnd) ContinueWnd = std::make_unique<ElsContinueWnd>();
    ContinueWnd->SetCb([this] { ContinueGame(); }, [] { Msg::Send(MsgID::ElsBest, 1); });
    ContinueWnd->Open();
    return;
  }
  OnElsBest(1);
}

void Els1010::ContinueGame() {
  if (!Ctrl || !Wnd_ || !Wnd_->Exist()) return;
  ending_ = false;
  // Three single cells, stored like every other deal.
  for (int32_t i = 0; i < 3; ++i) Ctrl->SetSlot(i, Ctrl->RandomMgr.GetOne(), true);
  Msg::Send(MsgID::CompleteTask, TaskType::LJ_Continue, 1, true);
  Wnd_->Update3One(Ctrl->Groups);
}

void Els1010::OnElsBest(int32_t v) {
  if (v == 0) {
    // The new-best banner over the board.
    if (Wnd_ && Wnd_->Exist()) {
      std::string text = MutilLge::GetValue("新分数").value_or("New score");
      PopTxt::Get({360, 240}, text, 1.0f, 4, Wnd_->Wnd(), true);
    }
    return;
  }
  SetStatus(GameCoreStatus::OVER);
  const bool newBest = score > 0 && score >= MaxScore && MaxScore > PreMaxScore;
  if (!newBest) {
    OpenOverWnd();
    return;
  }
  if (!BestWnd) BestWnd = std::make_unique<ElsBestWnd>();
  BestWnd->SetValue(MaxScore, [] { Msg::Send(MsgID::Open1010OverWnd); });
  BestWnd->Open();
}

void Els1010::OpenOverWnd() {
  if (!OverWnd) OverWnd = std::make_unique<ElsOverWnd>();
  OverWnd->SetScore(score, MaxScore, PreMaxScore);
  OverWnd->SetCb([] { Msg::Send(MsgID::Restart1010, 0); }, [] { Msg::Send(MsgID::Close1010); });
  OverWnd->OnLog = [this] { OpenLogWnd(); };
  OverWnd->Open();
}

void Els1010::OpenLogWnd() {
  Sudu.Load();
  if (!LogWnd) LogWnd = std::make_unique<ElsSuduLogWnd>(Sudu);
  LogWnd->Open();
}

// ---------------------------------------------------------------- tutorial steps

void Els1010::GuideStep(int32_t step) {
  if (!Wnd_ || !Wnd_->Exist() || !Ctrl) return;
  ElsAddOneWnd& w = *Wnd_;
  auto deal = [&](std::array<ElsPiece, 3> pieces) {
    for (int32_t i = 0; i < 3; ++i) Ctrl->SetSlot(i, pieces[static_cast<size_t>(i)], false);
    w.RefashGroup(Ctrl->Groups);
  };
  auto piece = [&](int32_t kind, int32_t rotation = 0) {
    ElsPiece p = Ctrl->RandomMgr.Get(kind);
    p.rotation = rotation;
    return p;
  };
  auto board = [&](int32_t n) {
    Board.SetGuide(n);
    w.DataReset(true, kBoxMax);
    for (int32_t i = 0; i < kBoxMax; ++i) Ctrl->Groups[static_cast<size_t>(i)] = ElsPiece{};
  };
  auto hint = [&](int32_t n) {
    if (w.PanelUI) w.PanelUI->SetTips(ElsBoard::GuidePiece(n).Cells(), ElsBoard::GuideAnchor(n));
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
    case 7: {
      Board.Reset();
      w.DataReset(false, kBoxMax);
      for (int32_t i = 0; i < kBoxMax; ++i) Ctrl->ResetSingle(i);
      Ctrl->RefashButtom(Board, score, true);
      w.RefashGroup(Ctrl->Groups);
      Finger::OnTouchMove(w.SlotGlobal(1), w.SlotGlobal(kStorageSlot), 1.0f, 999, true, 1);
      w.SetPushBlock(2);
      w.SetGuideText("存储盒！{0}暂时保存一个块！", true);
      break;
    }
    case 9: {
      Board.Reset();
      w.DataReset(false, 3);
      for (int32_t i = 0; i < 3; ++i) Ctrl->ResetSingle(i);
      Ctrl->RefashButtom(Board, score, true);
      w.RefashGroup(Ctrl->Groups);
      w.SetPushBlock(1);
      w.SetGuideText("移动方块到棋盘上,{0}追求更高的分数!", true);
      w.FadeGuide(0.5f, 3);
      w.ShowButtons(true);
      SaveBoard();
      break;
    }
    default: break;
  }
}

void Els1010::UnGuide(float seconds) {
  Finger::Stop();
  if (!Wnd_ || !Wnd_->Exist()) return;
  Wnd_->FadeGuide(seconds);
  Wnd_->DisTouch();
  const uint32_t gen = Wnd_->Gen();
  auto next = [this, gen] {
    if (!Wnd_ || !Wnd_->Exist() || gen != Wnd_->Gen()) return;
    Wnd_->CanTouch();
    if (Guide_) Guide_->Update();
  };
  if (auto* stage = toolkit::Stage::Current()) {
    stage->DelayedCall(seconds, next);
  } else {
    next();
  }
}

}  // namespace Els
