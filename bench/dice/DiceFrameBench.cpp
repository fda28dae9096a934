// One frame of Dice Master (the update of the whole application and the drawing on the
// software renderer at 720 x 1280) in its busiest scene: a full desk whose last drop runs the
// longest chain, with the collect flights, the merge pulses and at its end the gem blast with
// its light, flares and fireworks; the median goes beside the 16.7 ms budget. And the heap
// allocations of a steady frame: the game on screen with nothing moving.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "bench/support/FrameStats.h"
#include "games/dice/DiceEffects.h"
#include "games/dice/DiceFlow.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "tests/games/dice/DiceWorld.h"

namespace {

struct Rig {
  sdl::SdlRasterizer raster;
  DiceWorld w{{}, &raster};
  sdl::OffscreenCanvas canvas{720, 1280, raster};

  Rig() { w.Enter(); }
  void Frame() {
    w.world->Frames(1);
    canvas.Draw(*w.stage);
  }
  bool Running() { return w.Mgr().Busy(); }
  // The desk of the longest chain, and the drop that starts it.
  void StartChain() {
    w.Board({". 1 1 2 2", "5 4 4 3 3", "5 6 6 7 7", "1 2 1 2 1", "2 1 2 1 2"});
    Dice::DiceFlow::Insert(Dice::Key(0, 0), 1, 0, true);
    for (int i = 0; i < 8; ++i) Frame();  // past the chain's first pause
  }
};

void BM_FrameOfALongChainWithItsEffects(benchmark::State& state) {
  Rig rig;
  for (int i = 0; i < 30; ++i) rig.Frame();  // warm the text and picture caches
  rig.StartChain();
  bench::FrameStats times;
  int effects = 0;
  for (auto _ : state) {
    if (!rig.Running()) {
      state.PauseTiming();
      rig.StartChain();
      state.ResumeTiming();
    }
    effects = std::max(effects, Dice::EffectLayer::Running());
    times.Time([&] { rig.Frame(); });
  }
  times.Report(state, "median_ms", rig.w.stage->LastDrawCalls());
  state.counters["budget_ms"] = 16.7;
  state.counters["effects_at_once"] = effects;
}
BENCHMARK(BM_FrameOfALongChainWithItsEffects)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_AllocationsOfASteadyFrame(benchmark::State& state) {
  Rig rig;
  rig.w.Board({"1 2 . 4 5", "3 . 5 6 1", "5 6 . 2 3", "2 . 4 1 .", "4 5 6 3 1"});
  // The banner, the shell's timers and every flight long done, every text drawn once.
  for (int i = 0; i < 12 * 60; ++i) rig.Frame();
  long long frames = 0;
  long long before = bench::Allocations();
  for (auto _ : state) {
    rig.Frame();
    ++frames;
  }
  long long after = bench::Allocations();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(after - before) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_AllocationsOfASteadyFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
