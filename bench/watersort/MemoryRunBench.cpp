// Resident memory while the water game is played level after level on the headless player
// (its silent audio device included): 200 levels, each solved by the solver's pours, with the
// resident size and the live heap blocks reported every 20 levels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "bench/support/AllocCounter.h"
#include "tests/games/watersort/WaterWorld.h"

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Plays 200 levels, level `Pick(i)` as the i-th; reports the resident size every 20.
template <typename Pick>
void Play(benchmark::State& state, Pick pick) {
  for (auto _ : state) {
    WaterWorld w;
    w.Boot();
    long first = 0, at20 = 0, last = 0;
    int solved = 0;
    for (int lv = 1; lv <= 200; ++lv) {
      w.StartLevel(pick(lv));
      solved += w.Solve();
      w.Seconds(1.0);  // the level-complete window and its effects
      if (lv % 20 == 0) {
        long kb = ResidentKb();
        std::printf("level %3d: resident %ld KB, %lld live blocks\n", lv, kb, bench::LiveAllocations());
        if (lv == 20) at20 = kb;
        last = kb;
      }
      if (lv == 1) first = ResidentKb();
    }
    state.counters["levels_solved"] = solved;
    state.counters["rss_kb_level1"] = static_cast<double>(first);
    state.counters["rss_kb_level20"] = static_cast<double>(at20);
    state.counters["rss_kb_level200"] = static_cast<double>(last);
    state.counters["kb_per_level_after_20"] = static_cast<double>(last - at20) / 180.0;
  }
}
// Levels 1 to 200: the boards grow (more bottles, so the pools' high-water rises with them).
void BM_TwoHundredLevels(benchmark::State& state) {
  Play(state, [](int i) { return i; });
}
BENCHMARK(BM_TwoHundredLevels)->Unit(benchmark::kSecond)->Iterations(1);

// Levels 101 to 120 ten times: the same boards again, so anything that grows is kept per play.
void BM_TwentyLevelsTenTimes(benchmark::State& state) {
  Play(state, [](int i) { return 101 + i % 20; });
}
BENCHMARK(BM_TwentyLevelsTenTimes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
