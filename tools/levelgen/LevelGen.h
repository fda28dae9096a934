// Level generation for the water-sort table: the two guide levels, then random boards chosen so
// that the fewest pours (the solver's Par) follow a smooth difficulty curve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/watersort/model/Bottle.h"
#include "games/watersort/model/GameParams.h"
#include "games/watersort/model/PourRule.h"
#include "games/watersort/model/Solver.h"

namespace levelgen {

inline constexpr int32_t kLevelCount = WaterSort::GameParams::kLevelCount;
inline constexpr int32_t kMaxColours = WaterSort::Bottle::kColorCount;
inline constexpr int32_t kEmptyBottles = 2;
// The widest row: with the widest bottle style (108 + 50 spacing) seven bottles scale to about
// 70 px on a 720-wide screen, still a comfortable touch target.
inline constexpr int32_t kMaxColumn = 7;

// What a level aims at: its Par and its number of colours.
struct Plan {
  double target = 0;
  int32_t colours = 0;
  bool hard = false;
};

struct LevelRow {
  int32_t id = 0;
  int32_t count = 0;
  int32_t column = 0;
  int32_t par = 0;
  std::string desc;
  // A shortest solution, bottle indices in board order.
  std::vector<WaterSort::PourStep> solution;
  // Diagnostics for the summary; not written to the table.
  int32_t colours = 0;
  int32_t lowerBound = 0;
  int64_t expanded = 0;
  int32_t candidates = 0;
  double target = 0;
  bool hard = false;
};

// The curve: from Par 6 at level 3 rising like a square root to Par 55 with 17 colours at level
// 1200, then slowly to 58 at level 3000. Every tenth level aims about 10 % higher.
Plan PlanFor(int32_t level);

// Bottles per row for a board of `count` bottles: one row up to 5, two rows up to 12, then
// three, with the rows as even as possible; the extra bottle never needs a fourth row.
int32_t ColumnFor(int32_t count);

// The layout text of a board, bottles "|"-separated, slots ","-separated top first; trailing
// empty bottles are left out (the level's Count supplies them).
std::string EncodeDesc(const std::vector<WaterSort::SlotColors>& board);

// Levels 1 and 2 are shaped for the guide: these pours (level 1: bottle 0 onto bottle 1, colour 1;
// level 2: bottle 0 into the empty bottle 2, then colour 2 from bottle 1 onto bottle 0, then
// colour 1 from bottle 1 onto bottle 2) finish them, and no shorter sequence does.
std::vector<WaterSort::SlotColors> GuideBoard(int32_t id);
std::vector<WaterSort::PourStep> GuidePours(int32_t id);
LevelRow GuideLevel(int32_t id);

// Level `id` (3 or more) from the generator stream of `seed`; deterministic for both.
LevelRow MakeLevel(int32_t id, uint64_t seed);

// The whole table text: display names, member names, one row per level.
std::string TableText(const std::vector<LevelRow>& rows);

// The solutions in the same table format, members "ID" and "Solution" (pours "from-to",
// space-separated). The level-table test replays them, which is far cheaper than solving.
std::string SolutionText(const std::vector<LevelRow>& rows);

}  // namespace levelgen
