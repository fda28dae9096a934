/*
 * Moves a game between playing, paused and over as messages arrive. Status changes made here go
 * through SetStatus, which keeps the shared InGame flag in step. InitMgr binds just Pause and
 * Play; the other handlers are left for subclasses to bind. Play resumes only from STOP, so it
 * does not revive a game that is over.
 */
#include "framework/app/GameCoreBase.h"

#include "framework/app/MainRoot.h"
#include "framework/app/MainScript.h"
#include "framework/app/MgrCtrl.h"
#include "framework/bus/Msg.h"

void GameCoreBase::SetStatus(GameCoreStatus value) {
  status = value;
  InGame = value == GameCoreStatus::PLAYER;
}

void GameCoreBase::InitMgr() {
  Bind(MsgID::Pause, [this](IMsg* m) { return Pause(m); });
  Bind(MsgID::Play, [this](IMsg* m) { return Play(m); });
}

IMsgRst* GameCoreBase::Start(IMsg*) {
  SetStatus(GameCoreStatus::PLAYER);
  Msg::PlaySound("通用游戏开始");
  return nullptr;
}

IMsgRst* GameCoreBase::Pause(IMsg*) {
  // A second Pause finds STOP and opens no second window, yet gets the same answer.
  if (status == GameCoreStatus::PLAYER) {
    SetStatus(GameCoreStatus::STOP);
    Msg::Send(MsgID::OpenPauseWnd, Tag());
  }
  return MsgRstInt::One();
}

void GameCoreBase::Pause() { SetStatus(GameCoreStatus::STOP); }

IMsgRst* GameCoreBase::Play(IMsg*) {
  if (status == GameCoreStatus::STOP) SetStatus(GameCoreStatus::PLAYER);
  return MsgRstInt::One();
}

IMsgRst* GameCoreBase::Restart(IMsg*) {
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_PlayGame, 1, true);
  static constexpr const char* kGameNames[] = {"倒水", "1010", "2048"};
  int32_t tag = Tag();
  // The range check guards the array: tag 2 logs "2048", while the dice game's tag 6 logs nothing.
  if (tag >= 0 && tag <= 2) Msg::UmengLog("Enter_Game", kGameNames[tag]);
  return nullptr;
}

IMsgRst* GameCoreBase::Over(IMsg*) {
  SetStatus(GameCoreStatus::OVER);
  return MsgRstInt::One();
}

IMsgRst* GameCoreBase::Close(IMsg*) {
  SetStatus(GameCoreStatus::OVER);
  return MsgRstInt::One();
}

const GameCoreBase* GameCoreBase::Find(int32_t tag) {
  // Any of these can still be null while the application starts, or once the root is gone.
  // Managers that are not games drop out at the cast.
  if (!MainScript::iinst || !MainScript::iinst->Root || !MainScript::iinst->Root->MgrCtrl_) return nullptr;
  for (const IMgr* m : MainScript::iinst->Root->MgrCtrl_->Data) {
    if (const auto* g = dynamic_cast<const GameCoreBase*>(m); g && g->Tag() == tag) return g;
  }
  return nullptr;
}
