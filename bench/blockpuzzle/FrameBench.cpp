// One frame of Block Puzzle (the update of the whole application and the drawing on the software
// renderer at 720 x 1280) while a piece is dragged with its preview changing and two cleared lines
// burst; the median goes beside the 16.7 ms budget. Then the heap allocations of a steady frame:
// the piece held still over the board, and the board left alone.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "bench/support/FrameStats.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "tests/games/blockpuzzle/BlockWorld.h"

namespace {

using namespace Els;

struct Rig {
  sdl::SdlRasterizer raster;
  BlockWorld w{{}, &raster};
  sdl::OffscreenCanvas canvas{720, 1280, raster};
  engine::Vector2 from, over, away;

  Rig() {
    w.Boot();
    // Rows 8 and 9 wait for a square at (4, 8); rows 0 and 1 are full and burst on demand.
    std::vector<CellPos> cells;
    for (int x = 0; x < 10; ++x) {
      for (int y : {0, 1, 8, 9}) {
        if (y >= 8 && (x == 4 || x == 5)) continue;
        cells.push_back({x, y});
      }
    }
    PlayerPrefsMgr::SetString(ElsParams::kBoardKey, BlockWorld::BoardOf(cells));
    BlockWorld::Stored(0, {Zfx2x2, 3, 0});
    BlockWorld::Stored(1, {Zfx_T2, 5, 0});
    BlockWorld::Stored(2, {Zfx1x5, 6, 1});
    w.Enter();
    w.Seconds(0.5);
    ElsGroupUI* g = w.Wnd().GetGroup(0);
    from = w.Wnd().SlotGlobal(0);
    over = w.Wnd().CellGlobal(4, 8) - ElsGroupUI::TouchOffSetY - g->AnchorLocal();
    away = w.Wnd().CellGlobal(4, 5) - ElsGroupUI::TouchOffSetY - g->AnchorLocal();
    w.world->Player().FingerDown(from);
    Frame();
    w.world->Player().FingerMove((from + over) * 0.5f);
    Frame();
  }
  void Frame() {
    w.world->Frames(1);
    canvas.Draw(*w.stage);
  }
  // Rows 0 and 1 burst as a drop would make them.
  void Burst() {
    DropResult r;
    for (int x = 0; x < 10; ++x) {
      for (int y : {0, 1}) r.cleared.push_back({{x, y}, (x + y) % 8, y});
    }
    w.Wnd().PanelUI->Burst(r);
  }
};

void BM_FrameOfDragWithPreviewAndTwoLinesBursting(benchmark::State& state) {
  Rig rig;
  for (int i = 0; i < 30; ++i) rig.Frame();
  bench::FrameStats times;
  int frame = 0;
  for (auto _ : state) {
    if (frame % 30 == 0) {
      state.PauseTiming();
      rig.Burst();
      state.ResumeTiming();
    }
    // The anchor alternates between a cell that lights two rows and a plain one.
    rig.w.world->Player().FingerMove(frame % 2 ? rig.over : rig.away);
    times.Time([&] { rig.Frame(); });
    ++frame;
  }
  times.Report(state, "median_ms", rig.w.stage->LastDrawCalls());
  state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_FrameOfDragWithPreviewAndTwoLinesBursting)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_AllocationsOfASteadyFrame(benchmark::State& state) {
  Rig rig;
  const bool held = state.range(0) == 1;
  if (held) {
    rig.w.world->Player().FingerMove(rig.over);
  } else {
    rig.w.world->Player().FingerUp(rig.from);
  }
  if (state.range(0) == 2) Msg::Send(MsgID::Close1010);
  for (int i = 0; i < 120; ++i) rig.Frame();  // settle: the preview drawn, every text cached
  long long allocs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const long long before = bench::Allocations();
    rig.w.world->Frames(1);
    allocs += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.SetLabel(held ? "piece held over the board" : state.range(0) == 2 ? "main window, no game" : "board left alone");
}
BENCHMARK(BM_AllocationsOfASteadyFrame)->Arg(1)->Arg(0)->Arg(2)->Iterations(600);

}  // namespace
