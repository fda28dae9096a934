/*
 * Keeps one current piece and generates it lazily: the first read after SetNull surveys the desk,
 * chooses values and rolls a mark, and later reads return the same object. The survey in
 * GameCenter (MaxID, DoubleEmptyGrid) decides which values and whether a pair may come. Pieces
 * come from a pool, so they are released through SetNull before being replaced.
 */
#include "games/dice/model/FactoryMgr.h"

#include "framework/core/Random.h"
#include "games/dice/model/GameCenter.h"
#include "games/dice/model/GlobalData.h"
#include "games/dice/model/StaticTool.h"
#include "platform/engine/Log.h"

namespace Dice {

void DiceInfo::Reset() {
  type = 0;
  single = true;
  a = b = 0;
  IsSuper = false;
  SuperID1 = SuperID2 = 0;
}

DiceInfo* FactoryMgr::Current_() {
  if (cur_) return cur_;
  // The survey must be fresh, since SetCurrent reads its MaxID and DoubleEmptyGrid.
  GameCenter::RefreshGrid();
  DiceInfo* piece = DiceInfo::Get();
  if (GuideMax7 > 0) {
    piece->single = true;
    piece->a = kGem;
    RollMark(*piece);
    // The last forced gem steps from 1 straight to -1, the value for none. Forced gems do not
    // advance Index.
    GuideMax7 = GuideMax7 == 1 ? -1 : GuideMax7 - 1;
  } else {
    // One pair place is held back: with a single place left the count becomes 0 and SetCurrent
    // gives a single die.
    --GameCenter::DoubleEmptyGrid;
    SetCurrent(*piece);
  }
  cur_ = piece;
  return cur_;
}

void FactoryMgr::SetNull() {
  if (cur_) PoolsMgr::Reset(cur_);
  cur_ = nullptr;
}

DiceInfo* FactoryMgr::SetTool(int32_t tool) {
  static constexpr int32_t kValues[] = {kGem, kRowRocket, kColumnRocket};
  if (tool < 1 || tool > 3) {
    engine::log::Warn("dice: there is no tool {}", tool);
    // An unknown tool leaves the current piece alone, and the result is null when none is held.
    return cur_;
  }
  SetNull();
  DiceInfo* piece = DiceInfo::Get();
  piece->single = true;
  piece->a = kValues[tool - 1];
  piece->IsSuper = true;
  RollMark(*piece);
  cur_ = piece;
  return cur_;
}

void FactoryMgr::SetCurrent(DiceInfo& piece) {
  ++Index;
  if (StaticTool::IsGuideA() && Index <= 3) {
    // The first game's scripted pieces: a single 1, then the pairs (2, 1) and (1, 3).
    static constexpr int32_t kA[] = {1, 2, 1}, kB[] = {0, 1, 3};
    piece.single = Index == 1;
    piece.a = kA[Index - 1];
    piece.b = kB[Index - 1];
    RollMark(piece);
    return;
  }
  // At least two values are needed, or the loop that draws b different from a could not end.
  const int32_t m = GameCenter::MaxID == 1 ? 2 : GameCenter::MaxID;
  const bool forcedSingle = GlobalData::FailIndex >= 5 && Random::Range(0, 100) % 5 == 0;
  if (!forcedSingle && GameCenter::DoubleEmptyGrid > 0) {
    int32_t r = Random::Range(0, 100);
    // A pair needs an odd roll and a spent countdown. Otherwise the countdown drops and a single
    // follows, so with SingleCount 1 the first piece to get here is single.
    if (r % 2 == 1 && SingleCount <= 0) {
      // A pair never holds a gem: with 7 on the desk its values stop at 6.
      const int32_t top = m == kGem ? kGem - 1 : m;
      piece.single = false;
      piece.a = RandomID(1, top);
      do {
        piece.b = RandomID(1, top);
      } while (piece.b == piece.a);
      RollMark(piece);
      return;
    }
    --SingleCount;
  }
  piece.single = true;
  piece.a = RandomID(1, m);
  piece.b = 0;
  RollMark(piece);
}

int32_t FactoryMgr::RandomID(int32_t min, int32_t max) {
  if (max == kGem) {
    if (Random::Range(0, 99) < 3) return kGem;
    return Random::Range(min, kGem);
  }
  return Random::Range(min, max + 1);
}

void FactoryMgr::RollMark(DiceInfo& piece) {
  const int32_t r = Random::Range(0, 1000);
  const int32_t maxId = GameCenter::MaxID;
  auto free = [](SUPER_DICE m) { return !GlobalData::HasMark(m); };
  SUPER_DICE mark = SUPER_DICE::NONE;
  // The four ranges are disjoint; each kind is checked on its own, so every one can come.
  if (r >= 500 && r <= 700 && Index >= 10 && free(SUPER_DICE::STAR)) {
    mark = SUPER_DICE::STAR;
  } else if (maxId >= 6 && Index >= 31 && r >= 100 && r <= 150 && free(SUPER_DICE::CHEST)) {
    mark = SUPER_DICE::CHEST;
  } else if (maxId >= 6 && Index >= 31 && r >= 300 && r <= 350 && free(SUPER_DICE::LUCKY)) {
    mark = SUPER_DICE::LUCKY;
  } else if (maxId >= kGem && Index >= 31 && r >= 400 && r <= 450 && free(SUPER_DICE::REVIVE)) {
    mark = SUPER_DICE::REVIVE;
  }
  // The mark counts as handed out once drawn, even if the piece is later replaced.
  if (mark != SUPER_DICE::NONE) GlobalData::SetHasMark(mark, true);
  piece.SuperID1 = piece.SuperID2 = 0;
  // The same roll picks the die: for a pair, a star from 501 goes to b and one from 500 to a.
  if (r % 2 == 1 && !piece.single) {
    piece.SuperID2 = static_cast<int32_t>(mark);
  } else {
    piece.SuperID1 = static_cast<int32_t>(mark);
  }
}

}  // namespace Dice
