/*
 * Runs the game from a laid die to the next, turning changes of the model into animations on the
 * desk. Insert starts the merge chain, where Loop and PlayEffect alternate until no merge is
 * found, or a tool's GoOff. A finished chain leads through CheckLater to OtCheck, which offers to
 * continue or ends the game when no cell is empty. The model changes at once, so views are taken
 * off the desk before they animate. Timers of DiceFlow::After lapse with their round; Dice::After
 * serves work that must outlast it.
 */
#include "games/dice/DiceFlow.h"

#include <algorithm>

#include "framework/bus/Msg.h"
#include "framework/effects/PooledEffects.h"
#include "games/dice/DeskView.h"
#include "games/dice/DiceEffects.h"
#include "games/dice/DiceGuide.h"
#include "games/dice/DiceMain.h"
#include "games/dice/DiceMgr.h"
#include "games/dice/DiceView.h"
#include "games/dice/UIDice.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/DiceHistory.h"
#include "games/dice/model/DiceTools.h"
#include "games/dice/model/FactoryMgr.h"
#include "games/dice/model/GlobalData.h"
#include "platform/toolkit/Component.h"

namespace Dice {

namespace {

// Null while the window does not exist; callers then carry on with the model alone.
DeskView* Desk() { return DiceFlow::Main && DiceFlow::Main->Exist() ? DiceFlow::Main->Desk.get() : nullptr; }

// The game is on screen and not paused: what the end-of-game check and the result wait for.
bool Playing() {
  return DiceFlow::Main && DiceFlow::Main->Exist() && DiceFlow::Main->Wnd()->Visible() && DiceMgr::inst &&
         DiceMgr::inst->Status() == GameCoreStatus::PLAYER;
}

// A die's view melts into the target: it fades while moving there, then goes to its pool.
void MergeInto(UIDice* v, engine::Vector2 targetLocal) {
  if (!v || !v->view) {
    if (v) PoolsMgr::Reset(v);
    return;
  }
  v->ShowMask(false);
  v->view->TweenFade(0, 0.5f);
  v->view->TweenMove(targetLocal, 0.5f).OnComplete([v] { PoolsMgr::Reset(v); });
}

}  // namespace

void DiceFlow::After(float seconds, std::function<void()> cb) {
  // The round is noted when the timer is set and compared when it fires, so NewRound voids
  // whatever is still pending.
  Dice::After(seconds, [r = round_, cb = std::move(cb)] {
    if (r == round_) cb();
  });
}

void DiceFlow::NewRound() {
  ++round_;
  chainRunning_ = false;
  checkPending_ = false;
  offerOpen_ = false;
  // The waiting GoOff calls are void from here on and cannot count themselves down, so the count
  // is cleared with them.
  pendingTools_ = 0;
  busyUntil_ = -1;
  deferredCheck_ = false;
}

bool DiceFlow::Busy() {
  return chainRunning_ || checkPending_ || pendingTools_ > 0 || DiceDataMgr::Now() < busyUntil_ || GlobalData::IsTween();
}

// The later end wins: a request for 1 s does not shorten a gem blast's 3 s.
void DiceFlow::BusyFor(float seconds) { busyUntil_ = std::max(busyUntil_, DiceDataMgr::Now() + seconds); }

engine::Vector2 DiceFlow::CellCenter(int32_t key) {
  DeskView* desk = Desk();
  return desk ? desk->CellCenter(key) : engine::Vector2{};
}

void DiceFlow::SendSuper(const Die& d) {
  Msg::Send(MsgID::DiceRefreshSuper, d.SUPER_TYPE, d.Key, CellCenter(d.Key));
}

void DiceFlow::Insert(int32_t key, int32_t index, int32_t param, bool loop) {
  DiceDataMgr::Insert(key, index, param);
  DeskView* desk = Desk();
  if (desk) desk->Show(key);
  if (IsFace(index)) {
    // Without `loop` the die is laid but no chain starts; tools ignore the flag.
    if (!loop) return;
    if (desk) desk->SetChildIndex();
    ScheduleChain();
  } else if (IsTool(index)) {
    if (desk) desk->SetChildIndex();
    ++pendingTools_;
    After(0.5f, [key, index] { GoOff(key, index); });
  }
}

void DiceFlow::ScheduleChain() {
  if (chainRunning_) {
    // The running chain takes the new dice in at its next round; a new drop starts the count over.
    GameCenter::Index = 0;
    return;
  }
  // Raised here rather than in Loop, so a second die laid within the 0.1 s does not start a second
  // chain.
  chainRunning_ = true;
  After(0.1f, [] { Loop(false); });
}

void DiceFlow::Loop(bool once) {
  if (!GameCenter::FindMerge(once)) {
    chainRunning_ = false;
    DiceHistory::Save();
    if (!checkPending_ && !offerOpen_) CheckLater();
    return;
  }
  PlayEffect();
}

void DiceFlow::PlayEffect() {
  MergeResult r = GameCenter::Merge();
  DeskView* desk = Desk();
  const engine::Vector2 targetLocal = desk ? desk->GetLocalPos(r.target.Key) : engine::Vector2{};
  const engine::Vector2 targetPos = CellCenter(r.target.Key);
  UIDice* target = desk ? desk->View(r.target.Key) : nullptr;
  for (size_t k = 0; k < r.merged.size(); ++k) {
    const Die& m = r.merged[k];
    SendSuper(m);
    MergeInto(desk ? desk->Take(m.Key) : nullptr, targetLocal);
    if (r.value < kGem) {
      const int32_t value = r.value, key = r.target.Key;
      // Icons leave 0.2 s apart. With four merged dice the last goes at 0.6 s, after the next
      // round of the chain began at 0.5 s, so the view is looked up again by its key.
      After(0.2f * static_cast<float>(k), [value, key, targetPos, k] {
        if (DeskView* d = Desk()) {
          if (UIDice* t = d->View(key)) t->Pulse();
        }
        DiceEffect::Get(targetPos, value, k == 0 ? 1 : 2);
      });
    }
  }
  SendSuper(r.target);
  if (!r.gem) {
    if (target) target->SetValue(r.target.Key, r.newValue, static_cast<int32_t>(SUPER_DICE::NONE), targetLocal);
  } else {
    MaxEffect(r);
  }
  GuideManager::MaxGuide(r.value + 1);
  Msg::PlaySound(GameCenter::ChainSound());
  After(0.5f, [] { Loop(true); });
}

void DiceFlow::MaxEffect(const MergeResult& r) {
  DeskView* desk = Desk();
  UIDice* target = desk ? desk->Take(r.target.Key) : nullptr;
  if (target && target->view) target->view->SetVisible(false);
  Msg::PlaySound("骰子-宝石合成炸");
  DiceBoomEffectLight::Get(CellCenter(r.target.Key));
  for (const Die& d : r.blasted) {
    SendSuper(d);
    UIDice* v = desk ? desk->Take(d.Key) : nullptr;
    engine::Vector2 at = CellCenter(d.Key);
    const int32_t value = d.ID;
    if (v) v->Shake();
    // The view is off the desk and held by this closure alone; a timer bound to the round could
    // lapse and leave it out of its pool.
    Dice::After(0.4f, [v, at, value] {
      if (IsFace(value)) FlareColor::Get(at, value);
      if (v) PoolsMgr::Reset(v);
    });
  }
  DiceHistory::Save();
  BusyFor(3.0f);
  Dice::After(3.0f, [target] {
    Msg::PlaySound("骰子-宝石合成烟花");
    Fireworks();
    if (target) PoolsMgr::Reset(target);
  });
}

void DiceFlow::Removed(const Die& d, bool flare) {
  SendSuper(d);
  engine::Vector2 at = CellCenter(d.Key);
  if (flare && IsFace(d.ID)) FlareColor::Get(at, d.ID);
  if (IsTool(d.ID)) ::Boom::Get(ScenePoint(at), 40, 40);
  if (DeskView* desk = Desk()) desk->Release(d.Key);
}

void DiceFlow::GoOff(int32_t key, int32_t value) {
  if (value == kBomb) {
    for (const Die& d : DiceTools::BoomXY(key)) Removed(d, true);
    DiceHistory::Save();
    --pendingTools_;
    return;
  }
  // If the piece can no longer be taken after the 0.5 s wait, just the count is put right.
  if (!DiceTools::TakePiece(key, value)) {
    --pendingTools_;
    return;
  }
  Die piece;
  piece.Key = key;
  piece.ID = value;
  piece.X = KeyX(key);
  piece.Y = KeyY(key);
  SendSuper(piece);
  if (DeskView* desk = Desk()) desk->Release(key);
  RocketEffect::Set(CellCenter(key), value == kRowRocket);
  DiceHistory::Save();
  // The count stays up until the line is cleared, which keeps OtCheck from judging the board in
  // between.
  After(1.0f, [key, value] {
    auto gone = value == kRowRocket ? DiceTools::BoomX(key) : DiceTools::BoomY(key);
    for (const Die& d : gone) Removed(d, true);
    DiceHistory::Save();
    --pendingTools_;
  });
}

void DiceFlow::OtCheck() {
  if (chainRunning_ || checkPending_ || pendingTools_ > 0 || offerOpen_ || over_ || !GlobalData::Start_) return;
  if (!Playing()) {
    // Left or paused meanwhile: the check waits for the player's return.
    deferredCheck_ = true;
    return;
  }
  deferredCheck_ = false;
  GameCenter::RefreshGrid();
  if (GameCenter::EmptyGrid > 0) return;
  // Keeps further checks out while the offer is open; DeleteGrid and GameOverWnd lower it.
  offerOpen_ = true;
  auto offer = [] {
    if (GlobalData::Life() <= 0) {
      GameOverWnd();
      return;
    }
    FactoryMgr::SingleCount = 2;
    const int32_t left = GlobalData::Life();
    // The window is told the lives before this one is spent: with 2 left it gets 2, and 1 remains.
    IMsgRst* shown = Msg::Send(MsgID::OpenContinue, left, 0, Callback([] { GameOverWnd(); }));
    GlobalData::SetLife(left - 1);
    if (!shown) GameOverWnd();
  };
  if (!Msg::Send(MsgID::OpenDiceNullStep, std::string_view("无法继续操作"), 2, Callback(offer))) offer();
}

void DiceFlow::Resume() {
  if (!deferredCheck_) return;
  deferredCheck_ = false;
  CheckLater();
}

void DiceFlow::CheckLater() {
  checkPending_ = true;
  After(0.5f, [] {
    // Lowered first, as OtCheck turns back while it is set.
    checkPending_ = false;
    OtCheck();
  });
}

void DiceFlow::Revive() {
  BusyFor(1.0f);
  After(1.0f, [] { DeleteGrid(); });
}

void DiceFlow::DeleteGrid() {
  DeskView* desk = Desk();
  for (const Die& d : DiceTools::DeleteGrid()) {
    if (desk) FlyOff(desk->Take(d.Key));
  }
  // Just ahead of the earliest fall, which starts 37 steps or about 0.59 s after FlyOff.
  Dice::After(0.55f, [] { Msg::PlaySound("骰子-结束骰子落下"); });
  GlobalData::HoldOn(2);
  DiceHistory::Save();
  offerOpen_ = false;
}

void DiceFlow::DeleteAll() {
  DeskView* desk = Desk();
  auto dice = DiceTools::DeleteAll();
  const engine::Vector2 none{};
  for (size_t i = 0; i < dice.size(); ++i) {
    const Die d = dice[i];
    UIDice* v = desk ? desk->Take(d.Key) : nullptr;
    engine::Vector2 at = desk ? desk->CellCenter(d.Key) : none;
    Dice::After(0.02f * static_cast<float>(i), [v, d, at, i] {
      if (IsFace(d.ID)) DiceEffect::Get(at, d.ID, i % 3 == 0 ? 1 : 2);
      if (v) PoolsMgr::Reset(v);
    });
  }
  for (size_t j = 0; j <= dice.size() / 3; ++j) {
    Dice::After(0.4f + 0.1f * static_cast<float>(j), [] { Msg::PlaySound("骰子-收集"); });
  }
  // With 25 dice the last leaves at 0.48 s and its icon flies about 1.05 s; 0.5 + 1.2 = 1.7 s
  // covers both.
  BusyFor(0.02f * static_cast<float>(dice.size()) + 1.2f);
  Msg::Send(MsgID::DiceFreeShuffle);
}

void DiceFlow::GameOverWnd() {
  offerOpen_ = false;
  // More than one callback can lead here; the first one ends the game.
  if (over_) return;
  over_ = true;
  DeleteAll();
  GlobalData::Start_ = false;
  // The final score, besides the rises of the best reported during the game.
  Msg::Send(MsgID::ReportScore, std::string_view(GlobalData::LeaderboardId), static_cast<int64_t>(GlobalData::Score()));
  // Leaves DeleteAll time to finish, 1.7 s for a full desk.
  After(2.0f, [] {
    if (!Playing()) {
      // Nobody is there to see the result: the next visit starts a new game.
      GameCenter::ResetData();
      return;
    }
    IMsgRst* shown = Msg::Send(MsgID::OpenDiceResultWnd, 0, 0, Callback([] {
      Msg::ShowInterstitial([](bool) {
        GameCenter::ResetData();
        Msg::Send(MsgID::DiceRestart);
      });
    }));
    if (!shown) {
      GameCenter::ResetData();
      Msg::Send(MsgID::DiceRestart);
    }
  });
}

void DiceFlow::GameOver(bool) {
  // NewRound comes first because it clears busyUntil_, which DeleteAll then sets for its own
  // flights. Those run on Dice::After, so they still finish.
  NewRound();
  DeleteAll();
  GameCenter::ResetData();
  GlobalData::Start_ = false;
  over_ = false;
}

}  // namespace Dice
