// Heap allocations and cache misses of steady frames in every scene of the water game, on the
// real rasteriser and the software canvas: an idle level, two pours in flight, the victory
// effects and an open window. Each scene first runs one second (its first pictures and texts
// are made then); the frames after it should allocate nothing and rasterise nothing.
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
void Count(benchmark::State& state, Rig& rig, Frame frame, Steady steady, Renew renew) {
  for (int i = 0; i < 60; ++i) {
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
  rig.w.StartLevel(kBusiestLevel);
  Count(state, rig, [&] { rig.Frame(); }, [] { return true; }, [] {});
}
BENCHMARK(BM_IdleLevel)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_TwoPoursInFlight(benchmark::State& state) {
  Rig rig;
  rig.w.StartLevel(kBusiestLevel);
  rig.StartPours();
  Count(state, rig, [&] { rig.Frame(); }, [&] { return rig.TwoPours(); }, [&] { rig.StartPours(); });
}
BENCHMARK(BM_TwoPoursInFlight)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_TwoPoursInFlight)->Unit(benchmark::kMillisecond)->Iterations(2400);

void BM_VictoryEffects(benchmark::State& state) {
  Rig rig;
  rig.w.StartLevel(1);
  rig.Frames(30);
  if (!rig.w.Solve()) {
    state.SkipWithError("level 1 could not be solved");
    return;
  }
  Count(state, rig, [&] { rig.Frame(); }, [] { return true; }, [] {});
}
BENCHMARK(BM_VictoryEffects)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_OpenShopWindow(benchmark::State& state) {
  Rig rig;
  rig.w.StartLevel(1);
  rig.Frames(30);
  Msg::Send(MsgID::OpenShop, 0);
  Count(state, rig, [&] { rig.Frame(); }, [] { return true; }, [] {});
}
BENCHMARK(BM_OpenShopWindow)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
