// The progress of every task of the "Task" table: advanced by reports, kept in the
// store under "TaskDataMgr", counted for the red dots, and listed for the window.
// Daily rows start again at local midnight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/bignum/BigData.h"
#include "framework/bus/TaskType.h"

class Task;

class TaskDataMgr {
 public:
  static constexpr std::string_view kKey = "TaskDataMgr";

  // One record per table row, in table order. Built by Load and never resized
  // afterwards, so pointers into it stay valid for the run.
  std::vector<TaskData> Data;
  // The list last built for the window.
  std::vector<TaskData*> ShowData;
  int32_t RedNum = 0;
  bool IsNeedSave = false;
  // The date key the daily rows last started from.
  int32_t DailyDay = 0;

  // Today's date key (year x 1000 + day of the year).
  static int32_t Today();

  // Builds the list from the table and merges the stored progress into it by task id.
  // A stored list that is not readable, or names rows the table no longer has, logs
  // once; the table's defaults stand in for what cannot be used.
  void Load();
  // Writes the list to the store now.
  void Save();

  // A task-kind report: adds or sets the progress of every task of that kind.
  void CompleteTask(TaskType kind, int32_t amount, bool isAdd);
  // A big-number report: the task whose target text is the number's, and every earlier
  // task of that kind, are reached.
  void CompleteTask(TaskType kind, const BigData& number);
  void SetProgress(TaskData& task, int32_t value);

  // The once-a-second step: saves when marked, clears the reach days that are not today,
  // counts the red dots. On a new day it starts the daily rows again and answers true.
  bool Update(bool moreGamesOpen);
  // Starts every daily row again when the day of DailyDay is over; answers whether it did.
  bool ResetDailyIfNewDay();

  // The rows for the window: page -1 all, 1 daily, 0 cumulative. At most one unclaimed
  // row per kind (the first in table order), by completion, highest first; then the
  // daily rows already claimed today, which come back tomorrow.
  const std::vector<TaskData*>& GetShowData(int32_t page, bool moreGamesOpen);
  // Marks a claimable task claimed and answers its reward; 0 when it cannot be claimed.
  int32_t Claim(TaskData& task);

  TaskData* Find(int32_t taskId);

  static int32_t MaxProgress(const TaskData& t);
  static bool CanClaim(const TaskData& t);
  static bool IsDaily(const TaskData& t);
  static int32_t Kind(const TaskData& t);
  // The achievement of the task's kind: the first row of that kind naming one; empty when none.
  static const std::string& ChengjiuName(const TaskData& t);
  static bool HaveChengjiu(const TaskData& t) { return !ChengjiuName(t).empty(); }

  // Whether the window can show the row (download rows only while more games can open).
  static bool Listable(const TaskData& t, bool moreGamesOpen);

  // The JSON the store keeps (nlohmann's compact dump of it, keys in order).
  std::string ToJson() const;
  // The same text into `out`, which keeps its capacity: a save costs no heap block.
  void WriteJson(std::string& out) const;

 private:
  std::string saved_;  // the buffer Save writes through
  static std::unordered_map<int32_t, std::string>& Names();
};
