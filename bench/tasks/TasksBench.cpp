// Tasks and downloads in the whole application: one CompleteTask report through the bus to
// its stored tasks (with the heap allocations it makes once warm), opening the task window
// with every row listed, and a frame (update and drawing at 720 x 1280 on the software
// renderer) while a slow download trickles in, beside the same frame with no download.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "bench/support/AllocCounter.h"
#include "bench/support/FrameStats.h"
#include "framework/app/MgrCtrl.h"
#include "platform/devices/HttpClient.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRasterizer.h"
#include "progression/tasks/TaskMgr.h"
#include "progression/tasks/TaskWnd.h"
#include "services/moregame/DownloadJson.h"
#include "tests/app/AppWorld.h"
#include "tests/support/LocalHttpServer.h"

namespace {

TaskMgr& Tasks(AppWorld& app) { return *dynamic_cast<TaskMgr*>(app.world->Main().Root->MgrCtrl_->Data[3]); }

void BM_CompleteTaskReportToItsStoredTasks(benchmark::State& state) {
  AppWorld app;
  app.Boot();
  // Every level of the kind reached and toasted already: each report now walks the kind's
  // five rows and asks for their toasts, the heaviest steady case.
  Msg::Send(MsgID::CompleteTask, TaskType::Bom_Block, 20000, true);
  app.Seconds(12);
  for (int i = 0; i < 2000; ++i) {
    Msg::Send(MsgID::CompleteTask, TaskType::Bom_Block, 1, true);
    if (i % 64 == 0) MessageCenter::Inst->OnUpdate(16);
  }
  long long before = bench::Allocations();
  int64_t n = 0;
  for (auto _ : state) {
    Msg::Send(MsgID::CompleteTask, TaskType::Bom_Block, 1, true);
    // The bus recycles last frame's results on its tick; a frame carries a handful of reports.
    if (++n % 8 == 0) MessageCenter::Inst->OnUpdate(16);
  }
  state.counters["allocs_per_report"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(n);
  state.counters["rows"] = static_cast<double>(Tasks(app).DataMgr.Data.size());
}
BENCHMARK(BM_CompleteTaskReportToItsStoredTasks);

void BM_OpenTaskWindowWithEveryRow(benchmark::State& state) {
  AppWorld app;
  app.Boot();
  // Progress on every kind, so each tab lists one row per kind.
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 21, 102, 103, 104, 107, 108, 109, 110, 111}) {
    Msg::Send(MsgID::CompleteTask, static_cast<TaskType>(kind), 1, true);
  }
  app.Seconds(30);  // the toasts of the first levels go by
  TaskMgr& mgr = Tasks(app);
  size_t rows = 0;
  for (auto _ : state) {
    Msg::Send(MsgID::OpenTaskWnd, 1);
    rows = mgr.DataMgr.ShowData.size();
    mgr.TaskWnd_->ShowPage(0);
    rows += mgr.DataMgr.ShowData.size();
    mgr.TaskWnd_->OnClose();
    MessageCenter::Inst->OnUpdate(16);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenTaskWindowWithEveryRow)->Unit(benchmark::kMillisecond);

// A body that arrives 512 bytes every 40 ms, for about 4 s.
LocalHttpServer& Trickle() {
  static LocalHttpServer server([](httplib::Server& s, const std::atomic<bool>& stopping) {
    s.Get("/trickle", [&stopping](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("application/octet-stream", [&stopping](size_t, httplib::DataSink& sink) {
        std::string chunk(512, 'z');
        for (int i = 0; i < 100 && !stopping; ++i) {
          if (!sink.write(chunk.data(), chunk.size())) return false;
          LocalHttpServer::Stall(40, stopping);
        }
        sink.done();
        return true;
      });
    });
  });
  return server;
}

struct FrameRig {
  sdl::SdlRasterizer raster;
  AppWorld app{{}, {}, {}, &raster};
  sdl::OffscreenCanvas canvas{720, 1280, raster};
  FrameRig() {
    app.Boot();
    Msg::Send(MsgID::OpenMain);
    for (int i = 0; i < 120; ++i) Frame();  // warm the text and picture caches
  }
  void Frame() {
    app.world->Frames(1);
    canvas.Draw(*app.stage);
  }
};

void FrameBench(benchmark::State& state, bool download) {
  FrameRig rig;
  int started = 0;
  bool active = false;
  auto start = [&] {
    active = true;
    ++started;
    VqCommon::DownloadJson::Get(Trickle().Url("/trickle"), 1 << 20, 60000,
                                [&](const devices::HttpResponse&) { active = false; });
  };
  bench::FrameStats times;
  for (auto _ : state) {
    if (download && !active) start();
    times.Time([&] { rig.Frame(); });
  }
  devices::HttpClient::Get().CancelAll();
  times.Report(state, "median_ms", rig.app.stage->LastDrawCalls());
  state.counters["budget_ms"] = 16.7;
  state.counters["downloads"] = started;
}

void BM_FrameOfMainWindowWhileASlowDownloadRuns(benchmark::State& state) { FrameBench(state, true); }
void BM_FrameOfMainWindowWithoutDownload(benchmark::State& state) { FrameBench(state, false); }
BENCHMARK(BM_FrameOfMainWindowWhileASlowDownloadRuns)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FrameOfMainWindowWithoutDownload)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
