// The task window: the daily and the cumulative tasks on two tabs, each row with its
// description, progress bar and reward, claimed with a coin flight or followed with "Go".
#pragma once

#include <cstdint>
#include <vector>

#include "framework/ui/UIBase.h"

struct TaskData;
class TaskDataMgr;

namespace toolkit {
class Component;
class Controller;
class List;
class Object;
}  // namespace toolkit

class TaskWnd final : public UIBase {
 public:
  explicit TaskWnd(TaskDataMgr& data) : data_(data) {}

  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "TaskWnd"; }
  void OnOpen() override;
  void ChangeLge() override;
  bool OnClose() override;
  // While coins fly to the counter it keeps showing the count they left from.
  void RefashCoin(int32_t value) override;

  // Builds the list of the shown tab again.
  void Refash();
  // 1 daily, 0 cumulative (the table's IsDaily).
  void ShowPage(int32_t page);

  bool NoResume = false;  // opened from the main window: closing resumes no game
  int32_t Page = 1;

 private:
  void Render(int index, toolkit::Object* item);
  void Claim(TaskData& task, toolkit::Component& item);
  void GoTo(TaskData& task);
  // Credits the coins at once and flies them from `from` to the counter.
  void PayCoins(int32_t coins, engine::Vector2 from);
  void Landed();
  void ShowRedDots(bool moreGamesOpen);

  TaskDataMgr& data_;
  toolkit::List* list_ = nullptr;
  toolkit::Controller* tab_ = nullptr;
  int32_t flights_ = 0;
  int32_t shownCoins_ = 0;
  std::vector<int32_t> hiding_;  // rows playing "Hidden" after their claim
};
