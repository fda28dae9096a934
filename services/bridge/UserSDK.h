// The account over the play-games stand-in, and the manager that makes it at start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/IMgr.h"
#include "framework/bridge/UserSDK.h"
#include "platform/engine/GameObject.h"

class PlayGamesSDK final : public UserSDK {
 public:
  PlayGamesSDK();
  void Start() override;
  void Update() override;

  bool Status() override;
  bool Login_Zhudong(std::function<void(bool)> cb) override;
  bool Login_JinMo(std::function<void(bool)> cb) override;
  void SignOut() override;
  void SetAchievement(const std::string& id, int32_t progress) override;
  void SetAchievementStep(const std::string& id, int32_t steps) override;
  void ReportScore(int64_t num, const std::string& id) override;
  void LoadScores(const std::string& id, int32_t start, int32_t span, ScoresCallback cb) override;
  void LoadMore(const std::string& token, int32_t rowCount, ScoresCallback cb) override;
  void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<std::string>)> cb) override;
  void ShowingAchievements() override;
  void ShowingLeaderboard() override;
  std::string GetName() override;
  std::string GetID() override;

  bool mWaitingForAuth = false;

 private:
  bool Login(bool interactive, std::function<void(bool)> cb);
  // Callers that asked while a sign-in was already waiting get its answer too.
  std::vector<std::function<void(bool)>> waiting_;
  double silentAt_ = -1;
};

// Creates the scene object holding the account component at start.
class UserSDKMgr final : public IMgr {
 public:
  UserSDKMgr();
  ~UserSDKMgr() override;
  void InitMgr() override {}

  static inline UserSDKMgr* inst = nullptr;
  UserSDK* UserSDK_ = nullptr;
};
