// One frame of Block Merge (the update of the whole application and the drawing on the software
// renderer at 720 x 1280) while the busiest chain animates: a full board whose shot merges twelve
// times down two columns, with coins on the merged blocks flying to the counter. The median goes
// beside the 16.7 ms budget of 60 frames a second. And the heap allocations of a frame while the
// board stands still (there should be none).
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "bench/support/FrameStats.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "tests/games/blockmerge/MergeWorld.h"

namespace {

using namespace LaunchDrop2048;

const MergeWorld::Rows kChain = {{64, 128, 2, 8, 2},   {32, 256, 4, 16, 4},   {16, 512, 2, 8, 2},
                                 {8, 1024, 4, 16, 4},  {4, 2048, 2, 8, 2},    {2, 4096, 4, 16, 4}};

struct Rig {
  sdl::SdlRasterizer raster;
  MergeWorld w{{}, {}, &raster};
  sdl::OffscreenCanvas canvas{720, 1280, raster};

  Rig() { w.Enter(); }
  void Frame() {
    w.world->Frames(1);
    canvas.Draw(*w.stage);
  }
  // The full board, every block of the chain carrying coins, and the shot that sets it off.
  void Shoot() {
    w.Lay(kChain, 2);
    for (int y = 0; y < 6; ++y) {
      w.Ctrl().At(0, y)->CoinNum = 2;
      w.Ctrl().At(1, y)->CoinNum = 1;
    }
    Msg::Send(MsgID::StartLaunch2048);  // the views show the coins
    w.Seconds(0.3);
    w.CloseTap();
    w.Settle();
    w.Tap(w.Wnd().ColumnTaps()[0]);
  }
  bool Chaining() { return w.Game().Busy(); }
};

void BM_FrameOfTheLongestChain(benchmark::State& state) {
  Rig rig;
  for (int i = 0; i < 30; ++i) rig.Frame();  // warm the text and picture caches
  rig.Shoot();
  bench::FrameStats times;
  for (auto _ : state) {
    if (!rig.Chaining()) {
      state.PauseTiming();
      rig.Shoot();
      state.ResumeTiming();
    }
    times.Time([&] { rig.Frame(); });
  }
  times.Report(state, "median_ms", rig.w.stage->LastDrawCalls());
  state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_FrameOfTheLongestChain)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_AllocationsOfAStillFrame(benchmark::State& state) {
  Rig rig;
  rig.w.Lay(kChain, 16);  // full and still (the 16 would fit column 3): no merge, no shot, no offer
  for (int i = 0; i < 120; ++i) rig.Frame();
  long long allocs = 0;
  int64_t frames = 0;
  bench::FrameStats times;
  for (auto _ : state) {
    long long before = bench::Allocations();
    times.Time([&] { rig.Frame(); });
    allocs += bench::Allocations() - before;
    ++frames;
  }
  times.Report(state, "median_ms", rig.w.stage->LastDrawCalls());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsOfAStillFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
