// One frame of the water game (the update of the whole application and the drawing on the
// software renderer at 720 x 1280) on the busiest level, 19 bottles, while two pours run at
// once; the median goes beside the 16.7 ms budget of 60 frames a second.
#include <benchmark/benchmark.h>

#include "bench/support/FrameStats.h"
#include "bench/watersort/WaterRig.h"

namespace {

using Rig = bench::WaterRig;
using bench::kBusiestLevel;

void BM_FrameOfBusiestLevelWithTwoPours(benchmark::State& state) {
  Rig rig;
  rig.w.StartLevel(kBusiestLevel);
  for (int i = 0; i < 30; ++i) rig.Frame();  // warm the text and picture caches
  rig.StartPours();
  bench::FrameStats times;
  for (auto _ : state) {
    if (!rig.TwoPours()) {
      state.PauseTiming();
      rig.StartPours();
      state.ResumeTiming();
    }
    times.Time([&] { rig.Frame(); });
  }
  times.Report(state, "median_ms", rig.w.stage->LastDrawCalls());
  state.counters["budget_ms"] = 16.7;
  state.counters["bottles"] = static_cast<double>(rig.w.Panel()->Defines.size());
}
BENCHMARK(BM_FrameOfBusiestLevelWithTwoPours)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
