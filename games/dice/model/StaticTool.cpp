/*
 * Reads and writes tutorial preferences; _IsGuideA is inverted, so a missing key means the first
 * tutorial still runs, while other flags start unset.
 */
#include "games/dice/model/StaticTool.h"

#include "framework/store/PlayerPrefsMgr.h"

namespace Dice {

bool StaticTool::IsGuideA() { return PlayerPrefsMgr::GetInt(kGuideAKey, 0) == 0; }

void StaticTool::SetIsGuideA(bool on) { PlayerPrefsMgr::SetInt(kGuideAKey, on ? 0 : 1, true); }

bool StaticTool::Flag(const char* key) { return PlayerPrefsMgr::GetInt(key, 0) == 1; }

void StaticTool::SetFlag(const char* key) { PlayerPrefsMgr::SetInt(key, 1, true); }

}  // namespace Dice
