// The leaderboard groups, one per game: the id on the play-games service and
// its top-score tables. The tables are never requested (CloseRequest); only
// the report path of a group is live.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The service's own numbering.
enum class PHB_START : int32_t { TopScores = 1, PlayerCentered = 2 };
enum class PHB_TIME_SPAN : int32_t { Daily = 1, Weekly = 2, AllTime = 3 };

struct BigDataPhbUser {
  std::string UserID;
  std::string Name;
  std::string Icon;  // picture address; never fetched while the tables are closed
  int32_t Rank = 0;
  int64_t Score = 0;
};

struct PhbData {
  PHB_START Start = PHB_START::TopScores;
  PHB_TIME_SPAN Span = PHB_TIME_SPAN::AllTime;
  std::vector<BigDataPhbUser> Users;
};

class PhbDataGroup {
 public:
  explicit PhbDataGroup(std::string url);

  std::string URL;  // the leaderboard id
  PhbData Daily, Weekly, AllTime;

  // The service records the score (it keeps the best); dropped while not signed in.
  void ReportScore(int64_t score) const;
};

class PhbDataMgr {
 public:
  static constexpr bool CloseRequest = true;

  std::map<std::string, PhbDataGroup> PhbGroups;

  // One group per leaderboard id; empty ids are skipped.
  void Init(const std::vector<std::string>& ids);
  const PhbDataGroup* Find(const std::string& id) const;
};
