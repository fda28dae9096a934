// Achievements: the toast when a task with an achievement reaches its target (once per
// achievement and level, remembered in the store), the rank toast of the leaderboard
// chase, the report to the game service, and the overview window.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"

struct TaskData;

namespace toolkit {
class Component;
}  // namespace toolkit

// The toast at the top of the screen. It is not a window of the layer's list: it takes
// no touches and never stands between the back key and the window under it.
class ChengjiuTips {
 public:
  ~ChengjiuTips();

  struct Toast {
    bool rank = false;
    std::string name;  // achievement
    int32_t lv = 0;
    int32_t rankNum = 0;
    int64_t preScore = 0;  // the score of the entry now being chased; 0 when none
  };

  // Queues a toast; toasts show one after another.
  void Show(Toast toast);
  bool Showing() const { return showing_; }
  toolkit::Component* View() const { return view_; }
  const std::deque<Toast>& Queue() const { return queue_; }
  // Toasts shown since the start, as "name lv" or "rank N".
  const std::vector<std::string>& Presented() const { return presented_; }

 private:
  bool Ensure();
  void Next();
  void Present(const Toast& t);

  toolkit::Component* view_ = nullptr;
  std::deque<Toast> queue_;
  std::vector<std::string> presented_;
  bool showing_ = false;
};

class ChengjiuWnd final : public UIBase {
 public:
  static constexpr int32_t kSlots = 14;

  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ChengjiuWnd"; }
  void OnOpen() override;
  void ChangeLge() override;

  // Names in order of first appearance in the task list, with the level of the highest
  // claimed task of each (-1 when none is claimed).
  static std::vector<std::pair<std::string, int32_t>> Levels();
};

class ChengjiuMgr final : public MessagerBase, public IMgr {
 public:
  static constexpr const char* kShownKey = "ChengjiuShown";

  ChengjiuMgr();
  ~ChengjiuMgr() override;
  void InitMgr() override;

  // The game-service id of an achievement (settings playGames.achievements); empty when none.
  static std::string AchievementId(const std::string& name);

  // The highest level toasted per achievement, as stored.
  std::map<std::string, int32_t> Shown;
  ChengjiuTips Tips;
  std::unique_ptr<ChengjiuWnd> Wnd;

 private:
  IMsgRst* OnTip(IMsg* msg);
  IMsgRst* OnScoreTip(IMsg* msg);
  void LoadShown();
  void SaveShown();
  void Report(const std::string& name, int32_t lv);
};
