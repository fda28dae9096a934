// Tasks on the bus: every CompleteTask report advances the stored progress, the red
// dots are sent once a second, running minutes and launches are counted, and the
// task window lists the rows and pays out.
#pragma once

#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "progression/tasks/TaskDataMgr.h"

class TaskWnd;

class TaskMgr final : public MessagerBase, public IMgr, public ITime {
 public:
  TaskMgr();
  ~TaskMgr() override;

  void InitMgr() override;
  bool OnUpdate(int32_t tick) override;

  TaskDataMgr DataMgr;
  std::unique_ptr<TaskWnd> TaskWnd_;
  int32_t MinuteTime = 0;
  int32_t MsTime = 0;

  // Whether the more-games window can open (its tasks are listed only then).
  static bool MoreGamesOpen();

 private:
  IMsgRst* CompleteTask(IMsg* msg);
  IMsgRst* OpenTaskWnd(IMsg* msg);
  IMsgRst* TaskList(IMsg* msg);
  IMsgRst* GetTaskRed(IMsg* msg);
  // This launch's (or, past midnight, this day's) log-in: Daily_Login +1, and each LJ_Login
  // task counts the day once.
  void CountLogin();

  bool loggedIn_ = false;
};
