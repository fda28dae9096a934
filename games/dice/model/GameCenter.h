// The merge rules of Dice Master on the desk's data: which group merges next, onto which
// cell, what it scores, the gem blast, the board survey the generator reads, and the reset of
// a new game. The timing of a chain (one merge every 0.5 s) belongs to the game's controller.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/dice/model/DiceCheck.h"
#include "games/dice/model/DiceTypes.h"

namespace Dice {

// What one merge did to the desk.
struct MergeResult {
  int32_t value = 0;        // the value of the merged group
  int32_t count = 0;        // dice in the group
  int32_t score = 0;        // what it scored
  Die target;               // the die that received the merge, as it was before
  std::vector<Die> merged;  // the other dice of the group, in collection order; they left the desk
  bool gem = false;         // a group of gems: the target left too and its neighbourhood blew up
  int32_t newValue = 0;     // the target's new value (faces only)
  std::vector<Die> blasted; // dice the gem blast removed
};

class GameCenter {
 public:
  static inline std::vector<int32_t> MatchDatas;  // the group being merged, in collection order
  static inline std::vector<int32_t> Datas;       // work list: the dice sorted by value
  static inline int32_t Index = 0;                // chain counter
  static inline int32_t Target = -1;              // key of the die that receives the merge

  // Board survey (RefreshGrid).
  static inline int32_t EmptyGrid = kCells;
  static inline int32_t DoubleEmptyGrid = 0;
  static inline int32_t MaxID = 1;
  static inline int32_t MinID = 999;
  static inline std::array<bool, kCells> HasSet{};

  // At least two of the die's four neighbours hold an unmatched die of the same value.
  static bool CheckMatch(int32_t id, int32_t x, int32_t y);
  // Marks and appends the rest of the die's connected group, depth first.
  static void FindPath(int32_t key);
  // The decision of a chain round: restarts the chain counter unless `once`, then looks for
  // the first die (by value, ascending) that starts a merge; true when one does (the group
  // is in MatchDatas and the counter has advanced).
  static bool FindMerge(bool once);
  // The cell that receives the merge of MatchDatas: the first whose die of the next value
  // would at once form a group, else the most recently set die.
  static int32_t ChooseTarget();
  // Merges the group of the last FindMerge: the others leave the desk, the score and the
  // collection bar rise, the target is upgraded, or, for gems, blows up its neighbourhood.
  static MergeResult Merge();

  // (dice in the group) x 2^(value - 1).
  static int32_t GetScore(int32_t id) { return static_cast<int32_t>(MatchDatas.size()) * (1 << (id - 1)); }
  // The chain sound of the current counter.
  static const char* ChainSound();

  // Counts empty cells, greedy disjoint places for a pair and the highest value.
  static void RefreshGrid();
  // A new game: score, revives, shuffles, marks, collection and the generator's counters.
  static void ResetData();
  // Everything of the model in memory back to an application's start (the store is not touched):
  // an empty desk, the counters, the generator's state and the tutorial in memory.
  static void ForgetAll();

 private:
  // The generator's counters and the survey as a new game has them.
  static void ResetCounters();
  static inline DiceProbe targetProbe_;
  static inline std::vector<int32_t> scratch_;
};

}  // namespace Dice
