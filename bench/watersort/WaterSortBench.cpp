// The solver over the committed level table (all of it, and its slowest level), and the pour
// rule with and without the undo snapshot the game takes at every pour.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "framework/pools/PoolsMgr.h"
#include "framework/tables/LoadLocalTable.h"
#include "games/watersort/model/Solver.h"
#include "games/watersort/model/WaterSortCtrl.h"

namespace {

using WaterSort::SlotColors;
using WaterSort::Solver;
using Board = std::vector<SlotColors>;

// A level held as plain values. Its par is compared with the solver's pour count in one benchmark
// and caps the search in another.
struct Level {
  int32_t id = 0;
  int32_t par = 0;
  Board board;
};

// Every level of the committed table, decoded the way the game decodes it.
const std::vector<Level>& Levels3000() {
  // Built on the first call and kept for the rest of the run. The benchmarks ask for it before
  // their timed loops, so reading the file is not measured; an empty list makes them skip with an
  // error.
  static const std::vector<Level> levels = [] {
    std::ifstream in(std::string(WS_SOURCE_DIR) + "/resources/cfg/levels/lvdata.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Level> out;
    auto records = LoadLocalTable::ProcessText(Levels::Schema(), "levels/lvdata", text.str());
    if (!records) return out;
    WaterSort::BottleGroup* group = WaterSort::BottleGroup::Get();
    for (auto& r : *records) {
      auto& record = static_cast<::Levels&>(*r);
      // One group from the pool decodes the records in turn. A record it refuses is left out, so
      // the list can be shorter than the table.
      if (!group->SetData(&record)) continue;
      out.push_back({record.ID, record.Par, group->GetSlots()});
    }
    // Handed back only after the last GetSlots, since the loop reuses this same group for each
    // record.
    PoolsMgr::Reset(group);
    return out;
  }();
  return levels;
}

// Each iteration solves the whole table, with a clock around each single Solve, so one run yields
// both the mean and the slowest level.
void BM_SolveAllLevels(benchmark::State& state) {
  const auto& levels = Levels3000();
  if (levels.empty()) {
    state.SkipWithError("no level table");
    return;
  }
  double worstMs = 0, totalMs = 0;
  int32_t worstId = 0, optimal = 0, parMatches = 0;
  int64_t expanded = 0;
  for (auto _ : state) {
    // These start again on each pass, so the counters describe one pass whatever the number of
    // iterations. totalMs, worstMs and worstId are not reset and cover all the passes.
    optimal = parMatches = 0;
    expanded = 0;
    for (const Level& l : levels) {
      const auto t0 = std::chrono::steady_clock::now();
      const WaterSort::SolveResult r = Solver::Solve(l.board);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      totalMs += ms;
      if (ms > worstMs) {
        worstMs = ms;
        worstId = l.id;
      }
      optimal += r.optimal ? 1 : 0;
      parMatches += r.Pours() == l.par ? 1 : 0;
      expanded += r.expanded;
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["optimal"] = optimal;
  state.counters["par_matches"] = parMatches;
  // The divisor is the number of solves timed: 3 iterations over 100 levels would divide by 300.
  // The check for an empty table keeps it above zero.
  state.counters["mean_ms"] = totalMs / static_cast<double>(state.iterations() * levels.size());
  state.counters["worst_ms"] = worstMs;
  state.counters["worst_level"] = worstId;
  state.counters["expanded_per_level"] = static_cast<double>(expanded) / static_cast<double>(levels.size());
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// Searching for a solution within Par (exact, and weighted): what checking every level by
// search would cost, against replaying the stored solutions.
void BM_CheckAllLevelsWithinPar(benchmark::State& state) {
  const auto& levels = Levels3000();
  if (levels.empty()) {
    state.SkipWithError("no level table");
    return;
  }
  int32_t found = 0;
  double worstMs = 0;
  int32_t worstId = 0;
  for (auto _ : state) {
    found = 0;
    for (const Level& l : levels) {
      WaterSort::SolverOptions o;
      // The benchmark's argument is the weight, so the two registered runs use 1 and 4 and are
      // otherwise alike.
      o.weight = static_cast<int32_t>(state.range(0));
      // The cap differs from level to level. A level adds to `found` only if the solver reports it
      // solved under that cap, so a count below the table's size means some were not.
      o.maxPours = l.par;
      o.fallback = false;
      const auto t0 = std::chrono::steady_clock::now();
      found += Solver::Solve(l.board, o).Solved() ? 1 : 0;
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (ms > worstMs) {
        worstMs = ms;
        worstId = l.id;
      }
    }
  }
  state.counters["found"] = found;
  state.counters["worst_ms"] = worstMs;
  state.counters["worst_level"] = worstId;
}
BENCHMARK(BM_CheckAllLevelsWithinPar)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4)->Iterations(1);

// The level the exact search spends the most boards on.
const Level& HardestLevel() {
  // Finding the level costs a solve of the whole table, so the answer is kept for later calls. The
  // pointer stays valid because the list it points into is static and const.
  static const Level* hardest = [] {
    const Level* worst = nullptr;
    // Starting below zero lets the first level win even with a count of 0, so a list with levels
    // in it never gives null; callers must rule out an empty list first. On a tie the earlier
    // level stays.
    int64_t most = -1;
    for (const Level& l : Levels3000()) {
      const int64_t n = Solver::Solve(l.board).expanded;
      if (n > most) {
        most = n;
        worst = &l;
      }
    }
    return worst;
  }();
  return *hardest;
}

void BM_SolveHardestLevel(benchmark::State& state) {
  if (Levels3000().empty()) {
    state.SkipWithError("no level table");
    return;
  }
  // Fetched before the loop, which keeps the search through all the levels out of the measured
  // time.
  const Level& l = HardestLevel();
  WaterSort::SolveResult r;
  for (auto _ : state) {
    r = Solver::Solve(l.board);
    benchmark::DoNotOptimize(r);
  }
  state.counters["level"] = l.id;
  state.counters["pours"] = r.Pours();
  state.counters["expanded"] = static_cast<double>(r.expanded);
  state.counters["stored"] = static_cast<double>(r.stored);
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

// Every ordered pair of bottles of a 19-bottle level, judged and (when legal) poured on copies.
void BM_PourRule(benchmark::State& state) {
  if (Levels3000().empty()) {
    state.SkipWithError("no level table");
    return;
  }
  const Board& board = Levels3000().back().board;
  int64_t pairs = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < board.size(); ++i) {
      for (size_t j = 0; j < board.size(); ++j) {
        if (i == j) continue;
        // Fresh copies for each pair, so a legal pour cannot change the board that later pairs are
        // judged on. The copying is part of the measured time.
        SlotColors s = board[i], d = board[j];
        benchmark::DoNotOptimize(WaterSort::ApplyPour(s, d));
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(d);
        // Counts illegal pairs as well as legal ones: 19 bottles give 19 x 18 = 342 items per
        // iteration.
        ++pairs;
      }
    }
  }
  state.SetItemsProcessed(pairs);
}
BENCHMARK(BM_PourRule);

// One pour on the logical board with its undo snapshot, then the undo: the per-pour cost in play.
void BM_PourWithSnapshotAndUndo(benchmark::State& state) {
  if (Levels3000().empty()) {
    state.SkipWithError("no level table");
    return;
  }
  const Level& l = Levels3000().back();
  WaterSort::WaterSortCtrl ctrl;
  // The controller's board is filled by hand with bottles from the pool, one for each bottle of
  // the level and in the same order, so the solver's indices fit it.
  ctrl.Group->ClearBottles();
  for (const SlotColors& s : l.board) {
    WaterSort::Bottle* b = WaterSort::Bottle::Get();
    b->SetData(s);
    ctrl.Group->Bottles.push_back(b);
  }
  ctrl.Group->CfgCount = static_cast<int32_t>(l.board.size());
  // Solved once, outside the timing. The first pour of a solution starts from this very board, so
  // it can be played on it as it stands.
  const WaterSort::PourStep first = Solver::Solve(l.board).pours.front();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ctrl.Pour(first.from, first.to));
    benchmark::DoNotOptimize(ctrl.NeedTipAdd());
    // Takes the pour back, so the next iteration pours from the same position again; without it
    // the second pour would meet a changed board.
    ctrl.Back();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PourWithSnapshotAndUndo);

}  // namespace
