/*
 * Answers the leaderboard messages of the bus. Score reports go through the group found in
 * DataMgr, the service's own screen opens after an interactive sign-in, and the rank messages are
 * passed to the PhbRealTime object. That object appears with the first BeginRealTimePhb; until
 * then the rank questions answer 0. Most handlers answer One even when the message was unusable,
 * so the answer does not tell success from failure.
 */
#include "services/leaderboard/PhbMrg.h"

#include "framework/bus/MsgPayloads.h"
#include "framework/bus/MsgResults.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "framework/bridge/UserSDK.h"

std::vector<std::string> PhbMrg::LeaderboardIds() {
  const auto& s = devices::Settings::Get();
  std::vector<std::string> ids;
  for (const char* game : {"water", "dice", "blockPuzzle", "blockMerge"}) {
    std::string id = s.Text(std::string("playGames.leaderboards.") + game);
    if (id.empty())
      engine::log::Warn("settings playGames.leaderboards.{} is missing; that game has no leaderboard", game);
    // A missing id is kept as an empty text, so the list has one place per game in this order;
    // DataMgr.Init leaves the empty ones out.
    ids.push_back(std::move(id));
  }
  return ids;
}

void PhbMrg::InitMgr() {
  DataMgr.Init(LeaderboardIds());
  Bind(MsgID::ReportScore, &PhbMrg::ReportScore);
  Bind(MsgID::OpenSourcePhb, &PhbMrg::OpenSourcePhb);
  Bind(MsgID::BeginRealTimePhb, &PhbMrg::BeginRealTimePhb);
  Bind(MsgID::CompareScore, &PhbMrg::CompareScore);
  Bind(MsgID::RefashPhb, &PhbMrg::RefashPhb);
  Bind(MsgID::GetRank, &PhbMrg::GetRank);
  Bind(MsgID::GetMyRank, &PhbMrg::GetMyRank);
  Bind(MsgID::GetPreScore, &PhbMrg::GetPreScore);
  Bind(MsgID::OpenPhb, &PhbMrg::OpenPhb);
}

IMsgRst* PhbMrg::ReportScore(IMsg* msg) {
  auto* m = dynamic_cast<MsgStringLong*>(msg);
  if (!m) {
    engine::log::Warn("ReportScore without a leaderboard id and a score");
    return MsgRstInt::One();
  }
  if (const auto* group = DataMgr.Find(m->ValueStr)) {
    group->ReportScore(m->ValueLong);
    // A chase on this board that has no entry of the player yet loads its page again, so the
    // rank of the first stored score is known at once (later reports keep the page).
    if (auto* chase = dynamic_cast<::PhbRealTime*>(PhbRealTime.get());
        chase && chase->URL == m->ValueStr && !chase->myScore) {
      // This empties the chase, its current score included, until the page and the next
      // CompareScore arrive.
      chase->BeginLoadScore(m->ValueStr);
    }
  } else {
    engine::log::Warn("ReportScore for unknown leaderboard \"{}\"; dropped", m->ValueStr);
  }
  return MsgRstInt::One();
}

IMsgRst* PhbMrg::OpenSourcePhb(IMsg*) {
  if (auto* account = UserSDK::Current()) {
    account->Login_Zhudong([](bool ok) {
      if (!ok) return;
      // The answer may come at a later frame, so the account is looked up again instead of being
      // held by the callback.
      if (auto* a = UserSDK::Current()) a->ShowingLeaderboard();
    });
  } else {
    engine::log::Warn("no game-service account; the leaderboard screen cannot open");
  }
  return MsgRstInt::One();
}

IMsgRst* PhbMrg::BeginRealTimePhb(IMsg* msg) {
  auto* m = dynamic_cast<MsgString*>(msg);
  if (!m || m->Value.empty()) {
    engine::log::Warn("BeginRealTimePhb without a leaderboard id");
    return MsgRstInt::One();
  }
  // The leading :: names the class, since inside PhbMrg the plain name means the member. The
  // object is made before the account test, so without an account it exists but holds no entries.
  if (!PhbRealTime) PhbRealTime = std::make_unique<::PhbRealTime>();
  auto* account = UserSDK::Current();
  if (!account) {
    engine::log::Warn("no game-service account; no rank chase for {}", m->Value);
    return MsgRstInt::One();
  }
  // The id is copied because the sign-in may answer after the message is gone. When the player is
  // signed in already, the callback runs inside this call.
  account->Login_JinMo([this, id = m->Value](bool ok) {
    if (ok && PhbRealTime) PhbRealTime->BeginLoadScore(id);
  });
  return MsgRstInt::One();
}

IMsgRst* PhbMrg::CompareScore(IMsg* msg) {
  auto* m = dynamic_cast<MsgInt*>(msg);
  if (!m) {
    engine::log::Warn("CompareScore without a score");
    return MsgRstInt::One();
  }
  // Scores sent before a chase exists are dropped.
  if (PhbRealTime) PhbRealTime->UpdateScore(m->Value);
  return MsgRstInt::One();
}

IMsgRst* PhbMrg::RefashPhb(IMsg*) {
  // Asks for the page above once the loaded one is passed; the chase itself decides whether that
  // is due. There is no answer object here.
  if (PhbRealTime) PhbRealTime->Refash();
  return nullptr;
}

IMsgRst* PhbMrg::GetRank(IMsg*) {
  // With a chase this is the rank at the current score, while GetMyRank gives the rank of the
  // stored entry. 0 means no rank is known.
  return MsgRstLong::Get(PhbRealTime ? PhbRealTime->GetRank() : 0);
}
IMsgRst* PhbMrg::GetMyRank(IMsg*) {
  return MsgRstLong::Get(PhbRealTime ? PhbRealTime->GetMyRank() : 0);
}
IMsgRst* PhbMrg::GetPreScore(IMsg*) {
  return MsgRstLong::Get(PhbRealTime ? PhbRealTime->GetPreScore() : 0);
}

// The window "PhbWnd" has no sender in the program and is not built.
IMsgRst* PhbMrg::OpenPhb(IMsg*) {
  engine::log::Info("OpenPhb: the leaderboard window is not part of this build");
  return MsgRstInt::One();
}
