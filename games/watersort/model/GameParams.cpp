/*
 * Holds the game's counters as static state, restores them at launch and writes them back as
 * tools, levels and rewards change them. Init has to run before the counters are used, since until
 * then they hold defaults rather than the stored values. Tool use and level completion also send
 * messages for tasks, coins, the leaderboard and the sign-in prompt, so calling these methods has
 * effects well outside this class.
 */
#include "games/watersort/model/GameParams.h"

#include <algorithm>

#include "framework/app/TimeUtils.h"
#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/TableManagers.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"

namespace WaterSort {

namespace {

// A stored counter outside its range is damage: log it, clamp it and store the clamped value.
int32_t ReadClamped(const std::string& key, int32_t def, int32_t lo, int32_t hi) {
  // The default must itself lie within lo..hi, or a first launch would log it as damage.
  int32_t v = PlayerPrefsMgr::GetInt(key, def);
  if (v >= lo && v <= hi) return v;
  int32_t c = std::clamp(v, lo, hi);
  engine::log::Warn("{} = {} is out of range {}..{}; {} is used", key, v, lo, hi, c);
  PlayerPrefsMgr::SetInt(key, c);
  return c;
}

}  // namespace

// Past the table, a positive level maps to 2000..2999: level 5127 plays 127 + 2000 = 2127.
int32_t GameParams::GetLvKey(int32_t lv) { return lv <= kLevelCount ? lv : lv % 1000 + 2000; }

Levels* GameParams::GetLvCfg(int32_t lv) {
  const int32_t key = GetLvKey(lv);
  Levels* record = LevelsManager::GetSingleData(key);
  if (!record) engine::log::Error("levels/lvdata: no record {} for level {}", key, lv);
  return record;
}

void GameParams::Init() {
  // Counted per launch: a new run of the program starts them again.
  LeijiLv = 0;
  WaterRestartNum = 0;
  CurLv = ReadClamped(kCurLvKey, 1, 1, kMaxLv);
  RewardLv = ReadClamped(kRewardLvKey, 0, 0, RewardMaxLv - 1);
  FreeBackNum = ReadClamped(kBackKey, 5, 0, kMaxLv);
  FreeAddNum = ReadClamped(kAddKey, 3, 0, kMaxLv);
  LightBgIndex = PlayerPrefsMgr::GetInt(kBgLightKey, 0) == 1 ? 1 : 0;
  BottleThemeData::InitSelectBottle();
  BgThemeData::InitSelectBg();
}

int32_t GameParams::BackNum() {
  IMsgRst* coins = Msg::Send(MsgID::GetCoin);
  int32_t c = coins ? coins->I() : 0;
  // With 2 free undos and 160 coins this is 2 + 160 / 75 = 4; no reply or a negative balance adds
  // nothing.
  return FreeBackNum + std::max(0, c) / BackCoin;
}

void GameParams::UseBack() {
  // Free undos go first, then coins. The balance is not checked here, so callers ask BackNum()
  // beforehand.
  if (FreeBackNum > 0) {
    --FreeBackNum;
    PlayerPrefsMgr::SetInt(kBackKey, FreeBackNum);
  } else {
    Msg::UseCoin(BackCoin);
  }
  Msg::Send(MsgID::CompleteTask, TaskType::LJ_BackTools, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Tools, 1, true);
  Msg::UmengLog("USE", "回退");
}

void GameParams::UseAdd() {
  // Stops at 0, so a call with no free bottle left never stores a negative count.
  FreeAddNum = std::max(0, FreeAddNum - 1);
  PlayerPrefsMgr::SetInt(kAddKey, FreeAddNum);
  Msg::Send(MsgID::CompleteTask, TaskType::UseAddBlock, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Tools, 1, true);
  Msg::UmengLog("USE", "加瓶子");
}

void GameParams::AddDefineNum(int32_t n) {
  FreeAddNum += n;
  PlayerPrefsMgr::SetInt(kAddKey, FreeAddNum);
}

void GameParams::UpdateLv() {
  // Kept before CurLv advances, because the score reported below is the finished level, not the
  // next one.
  const int32_t completed = CurLv;
  CurLv = std::min(CurLv + 1, kMaxLv);
  ++LeijiLv;
  IMsgRst* first = Msg::Send(MsgID::GetFirstLoginDay);
  int32_t firstDay = first ? first->I() : 0;
  int32_t today = TimeUtils::Day();
  // On the first login day the prompt waits for the 11th level of this launch, on other days for
  // the 5th. Testing for equality keeps it from returning after every later level.
  bool due = firstDay == today ? LeijiLv == 11 : LeijiLv == 5;
  // The sign-in window keeps its last claim under "_SignDay"; no prompt once today's gift is taken.
  if (due && PlayerPrefsMgr::GetInt("_SignDay", 0) != today) Msg::Send(MsgID::OpenSignWnd);
  PlayerPrefsMgr::SetInt(kCurLvKey, CurLv);
  Msg::Send(MsgID::CompleteTask, TaskType::CompleteLv, 1, true);
  // The level completed is the water game's leaderboard score.
  std::string board = devices::Settings::Get().Text("playGames.leaderboards.water");
  if (!board.empty()) Msg::Send(MsgID::ReportScore, std::string_view(board), static_cast<int64_t>(completed));
  Msg::Send(MsgID::UpLv, 3);
  // Cleared last, so the messages above go out while it still counts the finished level's
  // restarts, although CurLv is already the next level.
  WaterRestartNum = 0;
}

void GameParams::UpReward() {
  ++RewardLv;
  PlayerPrefsMgr::SetInt(kRewardLvKey, RewardLv);
}

void GameParams::GetReward() {
  // Subtracting instead of zeroing keeps progress beyond the chest: 16 becomes 1. Call it only
  // with at least RewardMaxLv collected, or the stored progress turns negative.
  RewardLv -= RewardMaxLv;
  PlayerPrefsMgr::SetInt(kRewardLvKey, RewardLv);
}

}  // namespace WaterSort
