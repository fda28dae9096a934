/*
 * Connects the stored task progress in DataMgr to the message bus and to the clock. Progress
 * reports arrive as messages and are passed to DataMgr, after which an open window is rebuilt from
 * it. OnUpdate turns elapsed milliseconds into minute reports and roughly one-second updates, and
 * a new day found there counts the log-in again. InitMgr must run before the first tick, because
 * counting the log-in sends a message to a handler bound there.
 */
#include "progression/tasks/TaskMgr.h"

#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"
#include "framework/core/Saturate.h"
#include "platform/engine/Log.h"
#include "progression/tasks/TaskWnd.h"

TaskMgr::TaskMgr() = default;

TaskMgr::~TaskMgr() { StateDump::Unregister("tasks"); }

bool TaskMgr::MoreGamesOpen() {
  IMsgRst* r = Msg::Send(MsgID::MoreGameCanOpen);
  return r && r->B();
}

void TaskMgr::InitMgr() {
  DataMgr.Load();
  Bind(MsgID::CompleteTask, &TaskMgr::CompleteTask);
  Bind(MsgID::OpenTaskWnd, &TaskMgr::OpenTaskWnd);
  Bind(MsgID::TaskList, &TaskMgr::TaskList);
  Bind(MsgID::GetTaskRed, &TaskMgr::GetTaskRed);
  // The callback holds this, so the destructor has to unregister it before DataMgr goes away.
  StateDump::Register("tasks", [this] {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& t : DataMgr.Data) {
      rows.push_back({{"id", t.TaskID},
                      {"kind", TaskDataMgr::Kind(t)},
                      {"progress", t.Progress},
                      {"claimed", t.Claimed},
                      {"canClaim", TaskDataMgr::CanClaim(t)}});
    }
    return nlohmann::json{{"red", DataMgr.RedNum}, {"rows", std::move(rows)}};
  });
}

void TaskMgr::CountLogin() {
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Login, 1, true);
  const int32_t today = TaskDataMgr::Today();
  for (auto& t : DataMgr.Data) {
    // A row whose Time is already today's key is skipped, so a second launch on the same day adds
    // nothing here, while Daily_Login above is reported again.
    if (TaskDataMgr::Kind(t) != static_cast<int32_t>(TaskType::LJ_Login) || t.Time == today) continue;
    DataMgr.SetProgress(t, SatAdd(t.Progress, 1));
    t.Time = today;
    DataMgr.IsNeedSave = true;
  }
}

bool TaskMgr::OnUpdate(int32_t tick) {
  // The launch is counted on the first tick, once every manager has bound its messages,
  // so an achievement or a daily task reached by it is not lost.
  if (!loggedIn_) {
    loggedIn_ = true;
    CountLogin();
  }
  MinuteTime += tick;
  if (MinuteTime > 59999) {
    // A long tick is reported in whole minutes and the rest is carried over: 125000 ms reports 2
    // and leaves 5000.
    int32_t minutes = MinuteTime / 60000;
    MinuteTime %= 60000;
    Msg::Send(MsgID::CompleteTask, TaskType::LJ_Time, minutes, true);
  }
  MsTime += tick;
  if (MsTime > 1000) {
    // Takes off one second per call, so a long tick is caught up by the following ones: 3500
    // leaves 2500, which updates again on the next tick.
    MsTime -= 1000;
    if (DataMgr.Update(MoreGamesOpen())) {
      engine::log::Info("a new day: the daily tasks start again");
      CountLogin();
      if (TaskWnd_ && TaskWnd_->Exist()) TaskWnd_->Refash();
    }
    Msg::Send(MsgID::TaskRed, DataMgr.RedNum);
  }
  return true;
}

IMsgRst* TaskMgr::CompleteTask(IMsg* msg) {
  if (auto* m = dynamic_cast<MsgTaskType*>(msg)) {
    DataMgr.CompleteTask(m->Value, m->Value2, m->IsAdd);
  } else if (auto* b = dynamic_cast<MsgTaskTypeBig*>(msg)) {
    DataMgr.CompleteTask(b->Value, b->Value2);
  } else {
    engine::log::Warn("CompleteTask without a task kind; ignored");
    return MsgRstInt::Zero();
  }
  if (TaskWnd_ && TaskWnd_->Exist()) TaskWnd_->Refash();
  return MsgRstInt::Zero();
}

IMsgRst* TaskMgr::OpenTaskWnd(IMsg* msg) {
  auto* m = dynamic_cast<MsgInt*>(msg);
  if (!TaskWnd_) TaskWnd_ = std::make_unique<TaskWnd>(DataMgr);
  TaskWnd_->NoResume = m && m->Value == 1;
  TaskWnd_->Open();
  return MsgRstInt::One();
}

IMsgRst* TaskMgr::TaskList(IMsg*) {
  std::vector<TaskData*> all;
  all.reserve(DataMgr.Data.size());
  for (auto& t : DataMgr.Data) all.push_back(&t);
  return MsgRstListTaskData::Get(std::move(all));
}

IMsgRst* TaskMgr::GetTaskRed(IMsg*) { return MsgRstInt::Get(DataMgr.RedNum); }
