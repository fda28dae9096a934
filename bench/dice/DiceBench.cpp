// Dice Master's rules on the model: one merge resolution on a full desk laid out for the
// longest chain there is (1s up to a gem group that blows up, seven merges), and the drag
// preview for every empty cell of a crowded desk, as the preview runs it while a piece moves.
#include <benchmark/benchmark.h>

#include "games/dice/model/DiceCheck.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/GameCenter.h"
#include "tests/games/dice/DiceModelWorld.h"

namespace {

using Dice::Key;
using Rows = std::array<const char*, 5>;

// The drop at (0, 0) completes three 1s; each merge lands beside the pair of the next value, up
// to three gems: 1, 2, 3, 4, 5, 6 and the gem blast. Rows 3 and 4 fill the desk without a group.
constexpr Rows kChain = {". 1 1 2 2", "5 4 4 3 3", "5 6 6 7 7", "1 2 1 2 1", "2 1 2 1 2"};

// Twenty dice and five holes, none of them a group yet.
constexpr Rows kCrowded = {"1 2 . 4 5", "3 . 5 6 1", "5 6 . 2 3", "2 . 4 1 .", "4 5 6 3 1"};

void BM_ChainOnAFullDesk(benchmark::State& state) {
  DiceModelWorld rig;
  int merges = 0;
  long long rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.Board(kChain);
    rig.now += 1;
    Dice::DiceDataMgr::Place(Key(0, 0), 1, 0);
    state.ResumeTiming();
    merges = 0;
    bool once = false;
    while (Dice::GameCenter::FindMerge(once)) {
      benchmark::DoNotOptimize(Dice::GameCenter::Merge());
      ++merges;
      once = true;
      rig.now += 1;
    }
    ++rounds;
  }
  state.counters["merges"] = merges;
  // The time of one merge resolution (a round of the chain), in seconds.
  state.counters["per_merge"] = benchmark::Counter(static_cast<double>(rounds * merges),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainOnAFullDesk)->Unit(benchmark::kMicrosecond);

void BM_PreviewForEveryEmptyCell(benchmark::State& state) {
  DiceModelWorld rig;
  rig.Board(kCrowded);
  std::vector<int32_t> empty;
  for (int32_t key : Dice::AllKeys()) {
    if (Dice::DiceDataMgr::InDeskA(key)) empty.push_back(key);
  }
  long long previews = 0;
  for (auto _ : state) {
    for (int32_t a : empty) {
      // A single of each value, and a pair lying to the right where it fits.
      for (int v = 1; v <= 6; ++v) {
        Dice::DiceCheck::LoopAB(true, a, v, -1, 0);
        benchmark::DoNotOptimize(Dice::DiceCheck::ListA.data());
        ++previews;
      }
      int32_t b = a + 100;
      if (Dice::InDesk(b) && Dice::DiceDataMgr::InDeskA(b)) {
        Dice::DiceCheck::LoopAB(false, a, 2, b, 5);
        ++previews;
      }
    }
  }
  state.counters["empty_cells"] = static_cast<double>(empty.size());
  state.counters["previews"] = benchmark::Counter(static_cast<double>(previews), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreviewForEveryEmptyCell)->Unit(benchmark::kMicrosecond);

}  // namespace
