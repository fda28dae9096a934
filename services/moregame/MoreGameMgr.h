// Cross-promotion of the sister apps: the list of games and their icons downloaded from
// the more-games server and cached, the more-games window, installs of tapped games
// detected (one task step each) and reported to the daily-report endpoint.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "platform/devices/HttpClient.h"

namespace VqCommon {

class MoreGameWnd2;

// One promoted game, as stored. Only id, pkg_name, name, game_type, game_group and version
// ever come from the server; the picture flags and the click count are this device's.
struct MoreGame {
  int32_t id = 0;
  std::string pkg_name;
  std::string name;
  int32_t game_type = 0;
  int32_t game_group = 0;
  int32_t version = 0;
  int32_t bg_img_1 = 0;
  int32_t bg_img_2 = 0;
  int32_t img = 0;
  int32_t ClickNum = 0;
  bool IsDone() const { return img == 1; }
};

class MoreGameMgr final : public MessagerBase, public IMgr, public ITime {
 public:
  static constexpr const char* kMoreGameKey = "MoreGameKey";
  static constexpr const char* kMatrixKey = "_Matrix_daily_new_user";
  static constexpr int32_t kMaxGames = 30;             // games kept from a list
  static constexpr size_t kMaxCountBytes = 64;         // the game-count answer
  static constexpr size_t kMaxListBytes = 128 * 1024;  // the list answer
  static constexpr size_t kMaxIconBytes = 256 * 1024;  // one icon
  static constexpr uint32_t kMaxIconSide = 1024;       // pixels
  static constexpr size_t kMaxNameBytes = 96;
  static constexpr int64_t kMinDiskSpace = 50LL * 1024 * 1024;  // the desktop bridge answers bytes

  MoreGameMgr();
  ~MoreGameMgr() override;

  void InitMgr() override;
  bool OnUpdate(int32_t tick) override;

  static inline MoreGameMgr* inst = nullptr;

  std::string CheckGameMoreNumUrl, ConfigUrl, DownImgUrl, Matrix_Url;
  bool Checked = false;   // the game count has been asked this run
  bool DownImgDue = false;  // an icon download is due
  int32_t down_index = 0;
  std::vector<MoreGame> MoreGames;
  std::unique_ptr<MoreGameWnd2> MoreGameWnd;
  std::string AppKey;
  int32_t Matrix_daily_new_user = 0;
  int64_t DiskSpace = 0;

  static inline bool CanOpen = false;
  static inline std::vector<MoreGame> CanUsedGames;  // ready games that are not this app

  // Ready games the device does not have yet (the main window's more-games count).
  static int32_t NotInstalledCount();

  // A store package name: two or more dot-separated parts, each a letter followed by
  // letters, digits or underscores, 255 characters at most.
  static bool ValidPackageName(std::string_view pkg);
  // The store page of a promoted app from the configured template, with this app's referrer.
  static std::string StoreLink(const std::string& pkg);
  // The cache file of a game's icon: the cache folder, the id and "_s.png".
  static std::filesystem::path IconPath(int32_t id);
  static std::filesystem::path CacheDir();
  // Whether the bytes are a whole PNG picture of a sane size.
  static bool LooksLikePng(std::string_view bytes);

  // Merges a list answer into the stored games; false when it is not a list.
  bool MergeList(const std::string& body);
  // The ready games (`Over`).
  void Over();
  // Installs of tapped games: each one found clears its clicks and counts one task step;
  // then the count goes to the daily report.
  int32_t CheckInstalls();
  // The window's games: one per group among the ready games not installed.
  void RefashAppInstalledNum();
  void SaveList();
  void LoadList();
  void UpdateMatrix(int32_t newInstalls);
  // The window shows and taps use these.
  std::vector<MoreGame> GameInfo;
  int32_t AppInstalledNum = 0;
  std::string Source;  // referrer text
  MoreGame* FindGame(int32_t id);

 private:
  void StartRefresh();
  void OnCount(const devices::HttpResponse& r);
  void OnList(const devices::HttpResponse& r);
  void FetchIconStep();
  void OnIcon(int32_t id, const devices::HttpResponse& r);
  // The icon round is over (done or failed): the list is kept and the window data rebuilt.
  void StopIcons();
  bool Reachable() const;
  uint64_t Track(uint64_t id);

  bool started_ = false;
  bool iconBusy_ = false;
  bool reportBusy_ = false;
  int32_t reportSent_ = 0;
  bool quietLogged_ = false;
  std::string ownPkg_;
  std::vector<uint64_t> transfers_;
};

}  // namespace VqCommon
