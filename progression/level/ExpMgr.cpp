/*
 * Turns experience points into player levels and answers queries about both over the message bus.
 * UpLv messages feed Add, which stores the level and the leftover points; GetLv and GetExp read
 * the same two fields. The sign-in window is made on the first request and then reused.
 */
#include "progression/level/ExpMgr.h"

#include "framework/bus/Msg.h"
#include "framework/core/Saturate.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/TableManagers.h"
#include "platform/engine/Log.h"
#include "progression/level/SignWnd.h"

ExpMgr::ExpMgr() = default;
ExpMgr::~ExpMgr() = default;

void ExpMgr::InitMgr() {
  Bind(MsgID::OpenSignWnd, [this](IMsg*) -> IMsgRst* {
    if (!SignWnd_) SignWnd_ = std::make_unique<SignWnd>();
    SignWnd_->Open();
    return MsgRstInt::One();
  });
  CurLv = PlayerPrefsMgr::GetIntInRange("ExpSys_CurLv", 1, 1, INT32_MAX);
  CurExp = PlayerPrefsMgr::GetIntInRange("ExpSys_CurExp", 0, 0, INT32_MAX);
  Bind(MsgID::UpLv, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    Add(m ? m->Value : 0);
    return nullptr;
  });
  Bind(MsgID::GetLv, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(CurLv); });
  Bind(MsgID::GetExp, [this](IMsg*) -> IMsgRst* {
    const Exp* level = ExpManager::GetSingleData(CurLv);
    // A missing table row or a zero requirement gives 0 instead of a division by zero; 30 of 120
    // points give 0.25.
    float fill = level && level->Exp > 0 ? static_cast<float>(CurExp) / static_cast<float>(level->Exp) : 0.0f;
    return MsgRstFloat::Get(fill);
  });
}

void ExpMgr::Add(int32_t points) {
  if (points < 0) {
    engine::log::Warn("UpLv {}: experience cannot be taken away; nothing changes", points);
    return;
  }
  CurExp = SatAdd(CurExp, points);
  const Exp* level = ExpManager::GetSingleData(CurLv);
  if (level && CurExp >= level->Exp) {
    CurLv = SatAdd(CurLv, 1);
    // The requirement is that of the level just left, fetched before CurLv moved. With 120 points
    // against 100, 20 remain, and the nested UpLv measures them against the next level.
    CurExp -= level->Exp;
    PlayerPrefsMgr::SetInt("ExpSys_CurLv", CurLv);
    Msg::Send(MsgID::UpLv, 0);  // checks again: several levels can be gained at once
    Msg::Send(MsgID::CompleteTask, TaskType::UpLevel, CurLv, false);
  }
  PlayerPrefsMgr::SetInt("ExpSys_CurExp", CurExp);
}
