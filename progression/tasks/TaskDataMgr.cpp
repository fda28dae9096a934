/*
 * Keeps the progress of each task in the table, stores it as JSON and decides what can be claimed
 * or listed. Load must run first: it builds Data from the table, then lays the stored records over
 * it. CompleteTask moves progress and only marks it for saving; Update, called repeatedly, starts
 * a new day, writes pending changes and counts the claimable rewards. ShowData, Find and the
 * messages hand out pointers into Data, so its rows must not move between loads.
 */
#include "progression/tasks/TaskDataMgr.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/app/TimeUtils.h"
#include "framework/bus/Msg.h"
#include "framework/core/Saturate.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/TableManagers.h"
#include "platform/engine/Log.h"

namespace {

using json = nlohmann::json;

// ChengjiuName returns a reference, so the empty answer has to outlive the call.
const std::string kNoName;

int32_t IntField(const json& rec, const char* name) {
  auto it = rec.find(name);
  if (it == rec.end() || !it->is_number_integer()) return 0;
  // Negative numbers become 0 and 3000000000 becomes 2147483647, so damaged records cannot bring
  // in a negative or wrapped value.
  return static_cast<int32_t>(std::clamp<int64_t>(it->get<int64_t>(), 0, std::numeric_limits<int32_t>::max()));
}

// A big-number target is met by the block number's table text, or by its plain digits.
bool MatchesNumber(const std::string& target, const std::string& text, const std::string& digits) {
  if (target.empty()) return false;
  return target == text || target == digits;
}

}  // namespace

int32_t TaskDataMgr::Today() { return TimeUtils::DayKey(); }

std::unordered_map<int32_t, std::string>& TaskDataMgr::Names() {
  static std::unordered_map<int32_t, std::string> names;
  return names;
}

int32_t TaskDataMgr::MaxProgress(const TaskData& t) { return t.Data ? t.Data->IntParams : 0; }
bool TaskDataMgr::IsDaily(const TaskData& t) { return t.Data && t.Data->IsDaily == 1; }
int32_t TaskDataMgr::Kind(const TaskData& t) { return t.Data ? t.Data->bType : 0; }

bool TaskDataMgr::CanClaim(const TaskData& t) {
  if (t.Claimed) return false;
  int32_t max = MaxProgress(t);
  // A row with target 5 is claimable from progress 5 on; a row without a number target needs any
  // progress above 0.
  return max != 0 ? t.Progress >= max : t.Progress > 0;
}

const std::string& TaskDataMgr::ChengjiuName(const TaskData& t) {
  auto it = Names().find(Kind(t));
  return it == Names().end() ? kNoName : it->second;
}

TaskData* TaskDataMgr::Find(int32_t taskId) {
  for (auto& t : Data) {
    if (t.TaskID == taskId) return &t;
  }
  return nullptr;
}

void TaskDataMgr::Load() {
  Data.clear();
  ShowData.clear();
  Names().clear();
  const auto& rows = TaskManager::GetDatas();
  if (rows.empty()) engine::log::Error("Task table: no rows; there are no tasks");
  Data.reserve(rows.size());
  for (const Task* row : rows) {
    TaskData t;
    t.TaskID = row->ID;
    t.Data = row;
    Data.push_back(t);
    // emplace keeps the first name, so when rows of one kind differ the earliest in the table
    // wins.
    if (!row->achievement.empty()) Names().emplace(row->bType, row->achievement);
  }
  // With nothing stored this stays 0, which differs from today, so the final reset runs and marks
  // the fresh list for saving.
  DailyDay = 0;

  std::string stored = PlayerPrefsMgr::GetString(kKey);
  if (!stored.empty()) {
    json doc = json::parse(stored, nullptr, false);
    const json* list = nullptr;
    if (doc.is_object()) {
      auto it = doc.find("target");
      if (it != doc.end() && it->is_array()) list = &*it;
    }
    if (!list) {
      engine::log::Warn("stored tasks under \"{}\" are not a task list; every task starts afresh", kKey);
    } else {
      int32_t today = Today();
      int dropped = 0;
      for (const json& rec : *list) {
        if (!rec.is_object()) {
          ++dropped;
          continue;
        }
        // A record without a usable id is looked up as 0. Table rows that have no record keep zero
        // progress, so tasks added to the table start afresh.
        TaskData* t = Find(IntField(rec, "_TaskID"));
        if (!t) {
          ++dropped;
          continue;
        }
        t->Progress = IntField(rec, "_Progress");
        auto claimed = rec.find("_Claimed");
        t->Claimed = claimed != rec.end() && claimed->is_boolean() && claimed->get<bool>();
        int32_t time = IntField(rec, "_Time");
        // Earlier saves kept only the day of the year; that counts as today only if it is today.
        if (time > 0 && time <= 366) time = time == TimeUtils::Day() ? today : 0;
        // A time from another day is dropped, as it matters only for telling whether a task was
        // reached today.
        t->Time = time == today ? today : 0;
      }
      if (dropped > 0) engine::log::Warn("stored tasks: {} records name no task of the table; they are dropped", dropped);
      DailyDay = IntField(doc, "_Day");
    }
  }
  // Must come after the stored day and progress are in place, or yesterday's daily progress would
  // survive.
  ResetDailyIfNewDay();
}

bool TaskDataMgr::ResetDailyIfNewDay() {
  int32_t today = Today();
  // Any other day counts as new, also an earlier one after the clock was set back.
  if (DailyDay == today) return false;
  for (auto& t : Data) {
    if (!IsDaily(t)) continue;
    t.Progress = 0;
    t.Claimed = false;
    t.Time = 0;
  }
  DailyDay = today;
  IsNeedSave = true;
  return true;
}

std::string TaskDataMgr::ToJson() const {
  std::string out;
  WriteJson(out);
  return out;
}

void TaskDataMgr::WriteJson(std::string& out) const {
  // Written by hand in the order nlohmann's object keeps its keys, so the stored text is the
  // one earlier versions wrote; a task's progress is saved once a second while it moves.
  auto number = [&out](int32_t v) {
    // The longest value, -2147483648, takes 11 characters, so to_chars always has room.
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
  };
  out.clear();
  out += "{\"_Day\":";
  number(DailyDay);
  out += ",\"target\":[";
  for (size_t i = 0; i < Data.size(); ++i) {
    const TaskData& t = Data[i];
    if (i) out += ',';
    out += "{\"_Claimed\":";
    out += t.Claimed ? "true" : "false";
    out += ",\"_Progress\":";
    number(t.Progress);
    out += ",\"_TaskID\":";
    number(t.TaskID);
    out += ",\"_Time\":";
    number(t.Time);
    out += '}';
  }
  out += "]}";
}

void TaskDataMgr::Save() {
  WriteJson(saved_);
  PlayerPrefsMgr::SetString(kKey, saved_);
  IsNeedSave = false;
}

void TaskDataMgr::CompleteTask(TaskType kind, int32_t amount, bool isAdd) {
  const int32_t k = static_cast<int32_t>(kind);
  const int32_t today = Today();
  bool any = false;
  // SetProgress sends messages while this loop holds a reference into Data, so a handler may
  // change rows but must not add or remove them.
  for (auto& t : Data) {
    if (Kind(t) != k) continue;
    any = true;
    // Skipping it keeps one daily task from counting twice towards LJ_CompleteDaily.
    if (IsDaily(t) && t.Time == today) continue;  // reached today already
    // From progress 3, an amount of 2 gives 5 when adding and 2 when setting; a negative result
    // becomes 0.
    SetProgress(t, std::max(0, isAdd ? SatAdd(t.Progress, amount) : amount));
  }
  if (any) IsNeedSave = true;
}

void TaskDataMgr::CompleteTask(TaskType kind, const BigData& number) {
  if (number < BigData(2)) return;  // no block is smaller
  const int32_t k = static_cast<int32_t>(kind);
  const std::string text = BoxNumManager::GetValue(number);
  const std::string digits = number.ToLongNum(false);
  const int32_t today = Today();
  bool reached = false;
  // Walks from the end so that a match also completes the rows of its kind before it. With targets
  // 128, 256 and 512 in that order, the number 256 completes 256 and 128 but not 512. This relies
  // on the table listing targets in rising order, and a number that matches no row changes
  // nothing.
  for (auto it = Data.rbegin(); it != Data.rend(); ++it) {
    TaskData& t = *it;
    if (Kind(t) != k) continue;
    if (!reached && MatchesNumber(t.Data->StrParams, text, digits)) reached = true;
    if (!reached) continue;
    if (IsDaily(t) && t.Time == today) continue;
    SetProgress(t, 1);
    IsNeedSave = true;
  }
}

void TaskDataMgr::SetProgress(TaskData& task, int32_t value) {
  task.Progress = value;
  if (value < MaxProgress(task)) return;
  // Set before the messages go out, so a handler that advances the same kind finds this daily row
  // already reached.
  task.Time = Today();
  if (IsDaily(task)) Msg::Send(MsgID::CompleteTask, TaskType::LJ_CompleteDaily, 1, true);
  // Rows that are not daily can pass here again after reaching their target; the receiver drops
  // levels it has already shown.
  if (HaveChengjiu(task)) Msg::Send(MsgID::ChengjiuTip, &task);
}

bool TaskDataMgr::Listable(const TaskData& t, bool moreGamesOpen) {
  // Download tasks are listed only while moreGamesOpen holds; the same test serves the list and
  // the dot count, so the two agree.
  return t.Data && (Kind(t) != static_cast<int32_t>(TaskType::Download) || moreGamesOpen);
}

bool TaskDataMgr::Update(bool moreGamesOpen) {
  // Comes before the save so that a day's reset is written in the same call.
  bool newDay = ResetDailyIfNewDay();
  if (IsNeedSave) Save();
  int32_t today = Today();
  int32_t red = 0;
  for (auto& t : Data) {
    if (t.Time != today) t.Time = 0;
    // A reward the window cannot show is no reason for a dot.
    if (CanClaim(t) && Listable(t, moreGamesOpen)) ++red;
  }
  RedNum = red;
  return newDay;
}

const std::vector<TaskData*>& TaskDataMgr::GetShowData(int32_t page, bool moreGamesOpen) {
  ShowData.clear();
  std::vector<int32_t> kinds;
  std::vector<TaskData*> claimedToday;
  for (auto& t : Data) {
    if (!Listable(t, moreGamesOpen)) continue;
    // Page -1 takes all rows, 1 the daily ones and 0 those whose IsDaily is 0.
    if (page != -1 && t.Data->IsDaily != page) continue;
    int32_t kind = Kind(t);
    bool listed = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    // Claimed rows do not occupy their kind, so once the first step is claimed the next unclaimed
    // row takes its place. Only daily ones are remembered for the end of the list.
    if (t.Claimed) {
      if (IsDaily(t)) claimedToday.push_back(&t);
      continue;
    }
    if (listed) continue;
    kinds.push_back(kind);
    ShowData.push_back(&t);
  }
  auto ratio = [](const TaskData* t) {
    int32_t max = MaxProgress(*t);
    // Avoids dividing by zero for rows without a number target, which count as either full or
    // empty.
    if (max == 0) return t->Progress > 0 ? 1.0 : 0.0;
    return static_cast<double>(t->Progress) / max;
  };
  // Highest share first: 3 of 4 comes before 1 of 2. The stable sort keeps table order among
  // equals, so rows do not swap places between calls.
  std::stable_sort(ShowData.begin(), ShowData.end(),
                   [&](const TaskData* a, const TaskData* b) { return ratio(a) > ratio(b); });
  // A claimed daily row is shown only while no other row of its kind is.
  for (TaskData* t : claimedToday) {
    if (std::find(kinds.begin(), kinds.end(), Kind(*t)) != kinds.end()) continue;
    // Marking the kind here lets only the first of several claimed rows through.
    kinds.push_back(Kind(*t));
    ShowData.push_back(t);
  }
  return ShowData;
}

int32_t TaskDataMgr::Claim(TaskData& task) {
  // A second call for the same task returns 0, since Claimed is already set. The reward is only
  // returned; paying it is up to the caller.
  if (!CanClaim(task)) return 0;
  task.Claimed = true;
  // Kept at once, so the claim and its coins reach the disk in the same write.
  Save();
  return task.Data ? task.Data->Reward : 0;
}
