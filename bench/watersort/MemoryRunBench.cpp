// Resident memory while the water game is played level after level: 200 levels, each solved
// by the solver's pours, with the resident size and the live heap blocks reported every 20
// levels. On the headless player (its silent audio device included), and with the windowed
// player's own parts: every frame drawn by the SDL renderer and every sound through the SDL
// mixer, with a sound device (SDL's dummy one) and without one (a driver that cannot open);
// those two take about two and a half minutes each.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "bench/support/AllocCounter.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRasterizer.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/games/watersort/WaterWorld.h"

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The windowed player's drawing and sound on the tests' world: a dummy SDL window and its
// software renderer draw each frame as the player does, and the SDL mixer plays the sounds.
struct Windowed {
  sdl::SdlRasterizer raster;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<sdl::SdlRenderer> renderer;
  std::unique_ptr<WaterWorld> w;

  // Draws after the toolkit's update and presents, one frame a second: SDL's software
  // renderer takes tens of milliseconds a frame at 720 x 1280 (it stretches every picture
  // whose place is not a whole number of pixels), which would take the run past an hour, and
  // what the drawing keeps (the textures, the renderer's queue) does not depend on how often.
  struct Drawn final : engine::FrameListener {
    Windowed* rig = nullptr;
    int frame = 0;
    void OnInput(const engine::InputQueue& input) override { rig->w->stage->OnInput(input); }
    void OnLateUpdate(double dt) override {
      rig->w->stage->OnLateUpdate(dt);
      if (frame++ % 60 != 0) return;
      rig->w->stage->OnDraw();
      SDL_RenderPresent(rig->sdlRenderer);
    }
    void OnDraw() override {}
  } drawn;

  explicit Windowed(bool soundDevice) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", soundDevice ? "dummy" : "no-such-driver", 1);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The stage's own screen size, so the taps of the tests' world land where they aim.
    window = SDL_CreateWindow("memory", 0, 0, static_cast<int>(toolkit::Stage::kDesignWidth),
                              static_cast<int>(toolkit::Stage::kDesignHeight), 0);
    sdlRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    w = std::make_unique<WaterWorld>(std::filesystem::path{}, std::function<void()>{}, &raster);
    if (sdlRenderer) {
      renderer = std::make_unique<sdl::SdlRenderer>(sdlRenderer, raster);
      w->stage->SetRenderer(renderer.get());
    }
    drawn.rig = this;
    w->world->Player().SetFrameListener(&drawn);
    w->world->Player().SetAudio(std::make_unique<sdl::SdlAudio>());
  }
  ~Windowed() {
    w->world->Player().SetAudio(nullptr);
    w->world->Player().SetFrameListener(w->stage.get());
    w.reset();
    renderer.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
  }
  bool Ready() const { return renderer != nullptr; }
};

// Plays 200 levels on `w`, level `Pick(i)` as the i-th; reports the resident size every 20.
template <typename Pick>
void Play(benchmark::State& state, WaterWorld& w, Pick pick) {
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
int AllLevels(int i) { return i; }
int TwentyLevels(int i) { return 101 + i % 20; }

// Levels 1 to 200: the boards grow (more bottles, so the pools' high-water rises with them).
void BM_TwoHundredLevels(benchmark::State& state) {
  for (auto _ : state) {
    WaterWorld w;
    Play(state, w, AllLevels);
  }
}
BENCHMARK(BM_TwoHundredLevels)->Unit(benchmark::kSecond)->Iterations(1);

// Levels 101 to 120 ten times: the same boards again, so anything that grows is kept per play.
void BM_TwentyLevelsTenTimes(benchmark::State& state) {
  for (auto _ : state) {
    WaterWorld w;
    Play(state, w, TwentyLevels);
  }
}
BENCHMARK(BM_TwentyLevelsTenTimes)->Unit(benchmark::kSecond)->Iterations(1);

// The same twenty levels ten times, drawn and heard as the windowed player does; the
// argument says whether a sound device opens.
void BM_TwentyLevelsTenTimesDrawnAndHeard(benchmark::State& state) {
  for (auto _ : state) {
    Windowed rig(state.range(0) != 0);
    if (!rig.Ready()) {
      state.SkipWithError("no SDL renderer on the dummy video driver");
      break;
    }
    Play(state, *rig.w, TwentyLevels);
  }
  state.SetLabel(state.range(0) ? "with a sound device" : "without a sound device");
}
BENCHMARK(BM_TwentyLevelsTenTimesDrawnAndHeard)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
