// Leaderboards on the play-games service: score reports, the service's own
// leaderboard screen, and the real-time rank chase while a game is played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "services/leaderboard/PhbDataMgr.h"
#include "services/leaderboard/PhbRealTime.h"

class PhbMrg final : public MessagerBase, public IMgr, public ITime {
 public:
  PhbDataMgr DataMgr;
  std::unique_ptr<BasePhbRealTime> PhbRealTime;  // made by the first BeginRealTimePhb

  // The four ids from settings "playGames.leaderboards": water, dice, block puzzle, block merge.
  static std::vector<std::string> LeaderboardIds();

  void InitMgr() override;
  bool OnUpdate(int32_t tick) override { return true; }

 private:
  IMsgRst* ReportScore(IMsg* msg);
  IMsgRst* OpenSourcePhb(IMsg* msg);
  IMsgRst* BeginRealTimePhb(IMsg* msg);
  IMsgRst* CompareScore(IMsg* msg);
  IMsgRst* RefashPhb(IMsg* msg);
  IMsgRst* GetRank(IMsg* msg);
  IMsgRst* GetMyRank(IMsg* msg);
  IMsgRst* GetPreScore(IMsg* msg);
  IMsgRst* OpenPhb(IMsg* msg);
};
