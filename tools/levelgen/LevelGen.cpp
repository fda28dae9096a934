/*
 * Generates puzzle levels with proven shortest solutions and writes them as tab-separated tables.
 * PlanFor turns a level number into a target Par and a colour count; MakeLevel then draws random
 * boards, has the solver prove each one, and keeps the closest to the target. The two guide levels
 * use fixed boards but pass through the same solver and row builder. Output depends on the seed
 * and the level number, so changing the number or order of random draws changes the generated
 * levels.
 */
#include "tools/levelgen/LevelGen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "framework/core/Random.h"

namespace levelgen {

using WaterSort::SlotColors;

namespace {

// Our own draws, so a seed gives the same table with any standard library.
class Rng : public SplitMix64 {
 public:
  using SplitMix64::SplitMix64;
  // Uniform in [0, n).
  uint32_t Below(uint32_t n) {
    // The largest multiple of n that fits; draws at or above it are repeated, because a plain
    // remainder would slightly favour small results. For n = 10 the top six 64-bit values are
    // redrawn. n must not be zero.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t v = Next();
    while (v >= limit) v = Next();
    return static_cast<uint32_t>(v % n);
  }
  template <typename T>
  void Shuffle(std::vector<T>& v) {
    // Fisher-Yates from the back: each step swaps the last open place with a random open one,
    // itself included, so every order is equally likely.
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Below(static_cast<uint32_t>(i))]);
  }
};

// Median Par of fully shuffled boards with k colours and two empty bottles, measured with the
// solver on 200 boards each; index = colours.
constexpr double kMedianPar[kMaxColours + 1] = {0,    0,    0,    8.0,  11.0, 15.0, 18.0, 21.5, 25.0,
                                                28.0, 31.0, 34.5, 38.0, 41.0, 44.5, 47.5, 51.0, 55.0};

constexpr int32_t kFullColoursLevel = 1200;
constexpr double kFirstPar = 6.0;
constexpr double kFullColoursPar = 55.0;
constexpr double kLastPar = 58.0;
// The hardest Par a 17-colour board reaches with a reasonable number of draws.
constexpr double kHardCap = 60.0;
constexpr int32_t kCandidates = 48;
constexpr int32_t kHardCandidates = 96;

// A full shuffle of `colours` colours (picked from all 17) into full bottles, then the empties.
std::vector<SlotColors> RandomBoard(Rng& rng, int32_t colours) {
  std::vector<int32_t> palette(kMaxColours);
  // Colours are numbered from 1 because 0 marks an empty layer. Shuffling the whole palette makes
  // its first entries a random choice of colours.
  for (int32_t c = 0; c < kMaxColours; ++c) palette[static_cast<size_t>(c)] = c + 1;
  rng.Shuffle(palette);
  std::vector<int32_t> layers;
  for (int32_t c = 0; c < colours; ++c) {
    for (int32_t i = 0; i < WaterSort::kMaxLayer; ++i) layers.push_back(palette[static_cast<size_t>(c)]);
  }
  rng.Shuffle(layers);
  std::vector<SlotColors> board(static_cast<size_t>(colours + kEmptyBottles), SlotColors{});
  // With four layers, item 6 lands in bottle 1, layer 2. The bottles after the last item stay
  // empty.
  for (size_t i = 0; i < layers.size(); ++i) board[i / WaterSort::kMaxLayer][i % WaterSort::kMaxLayer] = layers[i];
  return board;
}

bool HasFinishedBottle(const std::vector<SlotColors>& board) {
  // Layer 0 is the top, so the first test skips empty bottles, whatever IsOver says of them.
  return std::any_of(board.begin(), board.end(), [](const SlotColors& b) { return b[0] != 0 && WaterSort::IsOver(b); });
}

// Fills in what follows from the board and its solution; colours, target, hard flag and candidate
// count are left to the caller.
LevelRow Row(int32_t id, const std::vector<SlotColors>& board, const WaterSort::SolveResult& r) {
  LevelRow row;
  row.id = id;
  row.count = static_cast<int32_t>(board.size());
  row.column = ColumnFor(row.count);
  row.par = r.Pours();
  row.desc = EncodeDesc(board);
  row.solution = r.pours;
  row.lowerBound = WaterSort::Solver::LowerBound(board);
  row.expanded = r.expanded;
  return row;
}

// A board whose proof needs more than this is skipped: it would be slow to check later too.
WaterSort::SolverOptions ExactOnly() {
  WaterSort::SolverOptions o;
  o.maxStates = 400'000;
  o.fallback = false;
  return o;
}

}  // namespace

Plan PlanFor(int32_t level) {
  Plan p;
  // Zero up to level 3 and one from the full-colours level on. The square root below makes the
  // target climb quickly at first and then flatten, from 6 at level 3 to 55 at level 1200; a
  // straight line takes over after that.
  const double t = std::clamp(static_cast<double>(level - 3) / (kFullColoursLevel - 3), 0.0, 1.0);
  p.target = level <= kFullColoursLevel
                 ? kFirstPar + (kFullColoursPar - kFirstPar) * std::sqrt(t)
                 : kFullColoursPar + (kLastPar - kFullColoursPar) * (level - kFullColoursLevel) /
                                         static_cast<double>(kLevelCount - kFullColoursLevel);
  p.hard = level >= 10 && level % 10 == 0;
  // Level 10 has a base target of about 9.75; a tenth of that is below 2, so 2 is added, giving
  // 11.75. At level 1200 the sum of 60.5 is cut to 60.
  if (p.hard) p.target = std::min(kHardCap, p.target + std::max(2.0, 0.1 * p.target));
  p.colours = 3;
  for (int32_t k = 3; k <= kMaxColours; ++k) {
    // Picks the colour count whose median Par is nearest: 11.75 is closest to 11.0, so four
    // colours. On a tie the smaller count stays.
    if (std::abs(kMedianPar[k] - p.target) < std::abs(kMedianPar[p.colours] - p.target)) p.colours = k;
  }
  return p;
}

int32_t ColumnFor(int32_t count) {
  const int32_t rows = count <= 5 ? 1 : count <= 12 ? 2 : 3;
  // Three rows must still hold the extra bottle.
  const int32_t places = rows == 3 ? count + 1 : count;
  // Division rounded up: 12 bottles in two rows need 6 columns, while 13 in three rows count as 14
  // places and need 5.
  return std::min(kMaxColumn, (places + rows - 1) / rows);
}

std::string EncodeDesc(const std::vector<SlotColors>& board) {
  // Trailing empty bottles are left out of the text, so a reader needs the row's bottle count to
  // restore them. Guide level 2 has three bottles but encodes as "1,1,2,2|2,2,1,1".
  size_t used = board.size();
  while (used > 0 && WaterSort::Vacancy(board[used - 1]) == WaterSort::kMaxLayer) --used;
  std::string desc;
  for (size_t b = 0; b < used; ++b) {
    if (b > 0) desc += '|';
    for (int i = 0; i < WaterSort::kMaxLayer; ++i) {
      if (i > 0) desc += ',';
      desc += std::to_string(board[b][static_cast<size_t>(i)]);
    }
  }
  return desc;
}

std::vector<SlotColors> GuideBoard(int32_t id) {
  if (id == 1) return {{0, 0, 1, 1}, {0, 0, 1, 1}};
  if (id == 2) return {{1, 1, 2, 2}, {2, 2, 1, 1}, {0, 0, 0, 0}};
  throw std::invalid_argument("only levels 1 and 2 are guide levels");
}

std::vector<WaterSort::PourStep> GuidePours(int32_t id) {
  if (id == 1) return {{0, 1}};
  // The first pour moves colour 1 to the empty bottle, the second completes colour 2 in bottle 0,
  // and the third completes colour 1 in bottle 2.
  if (id == 2) return {{0, 2}, {1, 0}, {1, 2}};
  throw std::invalid_argument("only levels 1 and 2 are guide levels");
}

LevelRow GuideLevel(int32_t id) {
  const std::vector<SlotColors> board = GuideBoard(id);
  LevelRow row = Row(id, board, WaterSort::Solver::Solve(board, ExactOnly()));
  row.column = row.count;
  // Works because guide level 1 has one colour and guide level 2 has two.
  row.colours = id;
  row.target = row.par;
  return row;
}

LevelRow MakeLevel(int32_t id, uint64_t seed) {
  const Plan plan = PlanFor(id);
  // Each level gets its own random stream, so it can be generated alone or in any order with the
  // same result.
  Rng rng(seed ^ (static_cast<uint64_t>(id) * 0xD1B54A32D192ED03ull));
  const int32_t wanted = static_cast<int32_t>(std::lround(plan.target));
  const int32_t budget = plan.hard ? kHardCandidates : kCandidates;
  LevelRow best;
  int32_t bestGap = INT32_MAX;
  int32_t tried = 0;
  // Keep drawing past the budget until some board is accepted (a draw can be unsolvable).
  while (tried < budget || bestGap == INT32_MAX) {
    // Rejected draws count as well, so the reported candidate number includes them.
    ++tried;
    std::vector<SlotColors> board = RandomBoard(rng, plan.colours);
    if (HasFinishedBottle(board)) continue;
    // Only boards whose Par is proved go into the table.
    const WaterSort::SolveResult r = WaterSort::Solver::Solve(board, ExactOnly());
    if (!r.Solved() || !r.optimal) continue;
    const int32_t gap = std::abs(r.Pours() - wanted);
    // Strictly smaller, so of equally close boards the first one drawn is kept.
    if (gap < bestGap) {
      bestGap = gap;
      best = Row(id, board, r);
      if (gap == 0) break;
    }
  }
  best.colours = plan.colours;
  best.candidates = tried;
  best.target = plan.target;
  best.hard = plan.hard;
  return best;
}

std::string TableText(const std::vector<LevelRow>& rows) {
  std::string text = "关卡\t瓶子数\t布局\t每行瓶数\t最少步数\nID\tCount\tDesc\tColumn\tPar\n";
  for (const LevelRow& r : rows) {
    text += std::to_string(r.id) + '\t' + std::to_string(r.count) + '\t' + r.desc + '\t' + std::to_string(r.column) +
            '\t' + std::to_string(r.par) + '\n';
  }
  return text;
}

}  // namespace levelgen

namespace levelgen {

std::string SolutionText(const std::vector<LevelRow>& rows) {
  std::string text = "关卡\t倒法\nID\tSolution\n";
  for (const LevelRow& r : rows) {
    text += std::to_string(r.id) + '\t';
    for (size_t k = 0; k < r.solution.size(); ++k) {
      if (k > 0) text += ' ';
      // Bottles are numbered from 0, so the guide pours of level 2 would read "0-2 1-0 1-2".
      text += std::to_string(r.solution[k].from) + '-' + std::to_string(r.solution[k].to);
    }
    text += '\n';
  }
  return text;
}

}  // namespace levelgen
