// The task kinds that `MsgID::CompleteTask` reports, and one task's progress record.
#pragma once

#include <cstdint>

enum class TaskType : int32_t {
  Daily_Login = 1,
  Daily_Ads = 2,
  Daily_Share = 3,
  Daily_PlayGame = 4,
  Daily_Tools = 5,
  Daily_GetCoin = 6,
  Youtube = 7,
  Download = 8,
  LJ_Login = 11,
  LJ_Time = 12,
  LJ_UseCoin = 13,
  LJ_LookAds = 14,
  LJ_Continue = 15,
  LJ_CompleteDaily = 16,
  CompleteLv = 17,
  CompleteChange = 18,
  CompletePlayGame = 19,
  UpLevel = 21,
  Max_MixScore = 101,
  LJ_BackTools = 102,
  LJ_Bom = 103,
  LJ_Switch = 104,
  LJ_MixNum = 105,
  Max_Score = 106,
  Bom_Block = 107,
  UnLock = 108,
  UseTips = 109,
  UseRefash = 110,
  UseAddBlock = 111,
  OpenPig = 112,
};

class Task;

// One task's persisted progress.
struct TaskData {
  int32_t TaskID = 0;
  int32_t Progress = 0;
  bool Claimed = false;
  int32_t Time = 0;  // date key (year x 1000 + day of the year) the target was last reached; 0 when not today
  const Task* Data = nullptr;  // the table record; not persisted
};
