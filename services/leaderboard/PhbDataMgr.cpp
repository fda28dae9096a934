/*
 * Keeps one group per leaderboard id and passes a group's scores on to the current account.
 */
#include "services/leaderboard/PhbDataMgr.h"

#include "framework/bridge/UserSDK.h"

PhbDataGroup::PhbDataGroup(std::string url) : URL(std::move(url)) {
  Daily.Span = PHB_TIME_SPAN::Daily;
  Weekly.Span = PHB_TIME_SPAN::Weekly;
  AllTime.Span = PHB_TIME_SPAN::AllTime;
}

void PhbDataGroup::ReportScore(int64_t score) const {
  // Without an account the score is dropped silently.
  if (auto* account = UserSDK::Current()) account->ReportScore(score, URL);
}

void PhbDataMgr::Init(const std::vector<std::string>& ids) {
  PhbGroups.clear();
  for (const auto& id : ids) {
    // A repeated id keeps the first group.
    if (!id.empty()) PhbGroups.try_emplace(id, id);
  }
}

const PhbDataGroup* PhbDataMgr::Find(const std::string& id) const {
  // The pointer stays good until the next Init clears the map.
  auto it = PhbGroups.find(id);
  return it == PhbGroups.end() ? nullptr : &it->second;
}
