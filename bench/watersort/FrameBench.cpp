// One frame of the water game (the update of the whole application and the drawing on the
// software renderer at 720 x 1280) on the busiest level, 19 bottles, while two pours run at
// once; the median goes beside the 16.7 ms budget of 60 frames a second.
#include <benchmark/benchmark.h>

#include "bench/support/FrameStats.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "tests/games/watersort/WaterWorld.h"

namespace {

constexpr int32_t kBusiestLevel = 900;  // 19 bottles in rows of 7, 7 and 5

struct Rig {
  sdl::SdlRasterizer raster;
  WaterWorld w{{}, {}, &raster};
  sdl::OffscreenCanvas canvas{720, 1280, raster};

  Rig() {
    w.Boot();
    w.StartLevel(kBusiestLevel);
  }
  void Frame() {
    w.world->Frames(1);
    canvas.Draw(*w.stage);
  }
  // Both pours in the air: the sources 0 and 1 are busy.
  bool TwoPours() {
    auto* p = w.Panel();
    return p && p->Defines[0]->Poureding == -1 && p->Defines[1]->Poureding == -1 && p->Defines[0]->DrawLine_ &&
           p->Defines[1]->DrawLine_;
  }
  // Undoes the last pours and starts the two again: 0 into the empty 17, 1 into the empty 18.
  void StartPours() {
    w.Settle();
    while (w.Game().Back()) {
    }
    w.TapBottle(0);
    w.TapBottle(17);
    w.TapBottle(1);
    w.TapBottle(18);
    for (int i = 0; i < 60 && !TwoPours(); ++i) Frame();
  }
};

void BM_FrameOfBusiestLevelWithTwoPours(benchmark::State& state) {
  Rig rig;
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
