// Heap allocations and cache misses of steady frames in every scene of the water game, on the
// real rasteriser and the software canvas: an idle level, two pours in flight, the victory
// effects, the level-complete window and the shop window. Each scene first runs one second (its
// first pictures and texts are made then, and a window builds its components); the frames after
// it should allocate nothing and rasterise nothing. The rig first lets the application's own
// start-up pass (the silent sign-in two seconds in, the ad services' first answers), which
// belongs to no scene. With WS_TRACE_ALLOCS set, the call sites of counted allocations and the
// frames they fall in go to stderr.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "bench/watersort/WaterRig.h"

namespace {

using Rig = bench::WaterRig;
using bench::kBusiestLevel;

// Counts what `frame` costs over the benchmark's iterations; `steady` says whether the frame
// is one of the scene's steady state (frames that are not are run untimed and uncounted).
// The scene runs its first second (60 frames) the same way before anything is counted.
template <typename Frame, typename Steady, typename Renew>
void Count(benchmark::State& state, Rig& rig, Frame frame, Steady steady, Renew renew, int firstFrames = 60) {
  for (int i = 0; i < firstFrames; ++i) {
    if (!steady()) renew();
    frame();
  }
  long long allocs = 0, pictures = 0, texts = 0, frames = 0, allocating = 0;
  for (auto _ : state) {
    if (!steady()) {
      state.PauseTiming();
      renew();
      state.ResumeTiming();
    }
    long long a = bench::Allocations(), p = rig.raster.PicturesRasterised(), t = rig.raster.TextsRendered();
    bench::TraceAllocations(true);
    frame();
    bench::TraceAllocations(false);
    allocs += bench::Allocations() - a;
    if (bench::Allocations() != a) bench::NoteAllocatingFrame(frames, bench::Allocations() - a);
    allocating += bench::Allocations() != a;
    pictures += rig.raster.PicturesRasterised() - p;
    texts += rig.raster.TextsRendered() - t;
    ++frames;
  }
  bench::PrintAllocationSites();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
  state.counters["frames_allocating"] = static_cast<double>(allocating);
  state.counters["pictures_rasterised"] = static_cast<double>(pictures);
  state.counters["texts_rendered"] = static_cast<double>(texts);
}

void BM_IdleLevel(benchmark::State& state) {
  Rig rig;
  rig.PastStartUp();
  rig.w.StartLevel(kBusiestLevel);
  Count(state, rig, [&] { rig.Frame(); }, [] { return true; }, [] {});
}
BENCHMARK(BM_IdleLevel)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_TwoPoursInFlight(benchmark::State& state) {
  Rig rig;
  rig.PastStartUp();
  rig.w.StartLevel(kBusiestLevel);
  rig.StartPours();
  Count(state, rig, [&] { rig.Frame(); }, [&] { return rig.TwoPours(); }, [&] { rig.StartPours(); });
}
BENCHMARK(BM_TwoPoursInFlight)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_TwoPoursInFlight)->Unit(benchmark::kMillisecond)->Iterations(2400);

// Past the start-up, level 1 played to its winning pour; false (the benchmark skipped) when it cannot be.
bool WinLevelOne(benchmark::State& state, Rig& rig) {
  rig.PastStartUp();
  rig.w.StartLevel(1);
  rig.Frames(30);
  if (rig.w.Solve()) return true;
  state.SkipWithError("level 1 could not be solved");
  return false;
}

// From the winning pour. The level-complete window is asked to open one second after it, so
// the effects' first second is followed by the window's: the frames counted come after both.
void BM_VictoryEffects(benchmark::State& state) {
  Rig rig;
  if (!WinLevelOne(state, rig)) return;
  Count(state, rig, [&] { rig.Frame(); }, [] { return true; }, [] {}, 120);
}
BENCHMARK(BM_VictoryEffects)->Unit(benchmark::kMillisecond)->Iterations(300);

// From the moment the level-complete window is asked to open: its open animation, the coins'
// count-up and the window at rest.
void BM_LevelCompleteWindow(benchmark::State& state) {
  Rig rig;
  if (!WinLevelOne(state, rig)) return;
  for (int i = 0; i < 120 && !rig.w.Game().GameOverWnd_; ++i) rig.Frame();
  if (!rig.w.Game().GameOverWnd_) {
    state.SkipWithError("the level-complete window did not open");
    return;
  }
  Count(state, rig, [&] { rig.Frame(); }, [] { return true; }, [] {});
}
BENCHMARK(BM_LevelCompleteWindow)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_OpenShopWindow(benchmark::State& state) {
  Rig rig;
  rig.PastStartUp();
  rig.w.StartLevel(1);
  rig.Frames(30);
  Msg::Send(MsgID::OpenShop, 0);
  Count(state, rig, [&] { rig.Frame(); }, [] { return true; }, [] {});
}
BENCHMARK(BM_OpenShopWindow)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
