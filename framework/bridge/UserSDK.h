// The game-service account: sign-in, achievements and leaderboards. The base is
// a no-op that answers success; the service layer provides the real account.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/devices/PlayGames.h"
#include "platform/engine/GameObject.h"

using ScoresCallback = std::function<void(const devices::ScorePage&)>;

class UserSDK : public engine::Behaviour {
 public:
  // The account the service layer made, for the features that report to it; null before it
  // was made and once it is gone.
  static UserSDK* Current() { return current_; }
  static void SetCurrent(UserSDK* account) { current_ = account; }
  ~UserSDK() override {
    if (current_ == this) current_ = nullptr;
  }

  virtual bool Status() { return true; }
  // Interactive and silent sign-in; the base answers true without calling back.
  virtual bool Login_Zhudong(std::function<void(bool)> cb) { return true; }
  virtual bool Login_JinMo(std::function<void(bool)> cb) { return true; }
  virtual void SignOut() {}
  virtual void SetAchievement(const std::string& id, int32_t progress) {}
  virtual void SetAchievementStep(const std::string& id, int32_t steps) {}
  virtual void ReportScore(int64_t num, const std::string& id) {}
  // `start` 0 = from the top, 1 = around the player; `span` is the time span (0 all time).
  virtual void LoadScores(const std::string& id, int32_t start, int32_t span, ScoresCallback cb) {}
  virtual void LoadMore(const std::string& token, int32_t rowCount, ScoresCallback cb) {}
  virtual void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<std::string>)> cb) {}
  virtual void ShowingAchievements() {}
  virtual void ShowingLeaderboard() {}
  virtual std::string GetName() { return {}; }
  virtual std::string GetID() { return {}; }

 private:
  static inline UserSDK* current_ = nullptr;
};

