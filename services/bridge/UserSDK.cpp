/*
 * Signs the player in to the game service and passes scores, achievements and leaderboard pages
 * through. UserSDKMgr puts the PlayGamesSDK component into the scene and makes it the current
 * account. Sign-in requests meet in Login, which keeps a single attempt running and gives its
 * answer to the callers waiting for it. Update starts the silent attempt and drives the service at
 * each frame.
 */
#include "services/bridge/UserSDK.h"

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace {
constexpr int kPageSize = 30;

// Without a player the clock stands at 0.
double Now() {
  auto* p = engine::Player::Current();
  return p ? p->FrameTime() : 0.0;
}
}  // namespace

PlayGamesSDK::PlayGamesSDK() { devices::PlayGames::Get().Activate(); }

// A silent sign-in without callback 2 s after start.
void PlayGamesSDK::Start() { silentAt_ = Now() + 2.0; }

void PlayGamesSDK::Update() {
  // A negative silentAt_ means no silent sign-in is due; it is reset first so the attempt starts
  // once.
  if (silentAt_ >= 0 && Now() >= silentAt_) {
    silentAt_ = -1;
    Login(false, nullptr);
  }
  devices::PlayGames::Get().Update();
}

bool PlayGamesSDK::Status() { return devices::PlayGames::Get().SignedIn(); }

// Answers true when already signed in, after running the callback at once. False means the answer
// is still to come through the callback, not that the sign-in failed.
bool PlayGamesSDK::Login(bool interactive, std::function<void(bool)> cb) {
  if (Status()) {
    if (cb) cb(true);
    return true;
  }
  if (cb) waiting_.push_back(std::move(cb));
  // The caller was queued above and shares the running attempt, whose own interactive setting
  // stays in force.
  if (mWaitingForAuth) return false;
  // Set before SignIn, so an answer given inside that call still leaves the flag cleared.
  mWaitingForAuth = true;
  devices::PlayGames::Get().SignIn(interactive, [this](bool ok) {
    mWaitingForAuth = false;
    if (ok) engine::log::Info("game service: signed in as {}", GetName());
    // The list is emptied before the callbacks run, so one that calls Login again adds to a fresh
    // list and not to the one being walked.
    auto callbacks = std::move(waiting_);
    waiting_.clear();
    for (auto& c : callbacks) c(ok);
  });
  return false;
}

bool PlayGamesSDK::Login_Zhudong(std::function<void(bool)> cb) { return Login(true, std::move(cb)); }
bool PlayGamesSDK::Login_JinMo(std::function<void(bool)> cb) { return Login(false, std::move(cb)); }
void PlayGamesSDK::SignOut() { devices::PlayGames::Get().SignOut(); }

void PlayGamesSDK::SetAchievement(const std::string& id, int32_t progress) {
  // Progress, steps and scores are dropped while signed out; nothing is queued for later.
  if (Status()) devices::PlayGames::Get().SetAchievement(id, progress);
}
void PlayGamesSDK::SetAchievementStep(const std::string& id, int32_t steps) {
  if (Status()) devices::PlayGames::Get().SetAchievementStep(id, steps);
}
void PlayGamesSDK::ReportScore(int64_t num, const std::string& id) {
  if (Status()) devices::PlayGames::Get().ReportScore(id, num);
}

void PlayGamesSDK::LoadScores(const std::string& id, int32_t start, int32_t span, ScoresCallback cb) {
  auto page = devices::PlayGames::Get().LoadScores(
      id, start == 0 ? devices::PlayGames::Start::Top : devices::PlayGames::Start::PlayerCentered, kPageSize);
  if (cb) cb(page);
}

void PlayGamesSDK::LoadMore(const std::string& token, int32_t rowCount, ScoresCallback cb) {
  auto page = devices::PlayGames::Get().LoadMore(token, rowCount);
  if (cb) cb(page);
}

void PlayGamesSDK::LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<std::string>)> cb) {
  // Hands the ids back unchanged, before the call returns.
  if (cb) cb(ids);
}

void PlayGamesSDK::ShowingAchievements() { devices::PlayGames::Get().ShowAchievements(); }
void PlayGamesSDK::ShowingLeaderboard() { devices::PlayGames::Get().ShowLeaderboard(); }
std::string PlayGamesSDK::GetName() { return Status() ? devices::PlayGames::Get().PlayerName() : std::string(); }
std::string PlayGamesSDK::GetID() { return Status() ? devices::PlayGames::Get().PlayerId() : std::string(); }

UserSDKMgr::UserSDKMgr() {
  inst = this;
  // Without a player no component is made: UserSDK_ stays null and the current account is left
  // alone.
  if (auto* player = engine::Player::Current()) {
    auto& holder = player->GetScene().Create("UserSDK");
    UserSDK_ = &holder.AddComponent<PlayGamesSDK>();
    UserSDK::SetCurrent(UserSDK_);
  }
}

UserSDKMgr::~UserSDKMgr() {
  // A newer manager may have taken inst over; its pointer must survive.
  if (inst == this) inst = nullptr;
}
