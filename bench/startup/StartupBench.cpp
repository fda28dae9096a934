// Cold start to the first frame: the game's windowed player beside the bare SDL2 program
// that opens the same renderer, each started as a new process in turn (SDL's dummy video
// and audio drivers, so no display is needed). Both print "first frame" once it is shown;
// the time to that line is the figure, and `whole_run_ms` adds the way out (the game
// flushes its store and closes everything after its one frame).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double firstFrame = -1;  // seconds to the "first frame" line
  double whole = -1;       // seconds to the exit
};

// Runs `argv` to its end, reading its standard output for the mark.
Timing RunOnce(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Timing t;
  if (rc != 0) {
    close(out[0]);
    return t;
  }
  std::string seen;
  char buf[256];
  ssize_t n = 0;
  while ((n = read(out[0], buf, sizeof buf)) > 0) {
    seen.append(buf, static_cast<size_t>(n));
    if (t.firstFrame < 0 && seen.find("first frame\n") != std::string::npos) {
      t.firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  t.whole = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return t;
}

void Prepare() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::string DataDir() {
  static std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("ws-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

void Measure(benchmark::State& state, const std::vector<std::string>& argv) {
  Prepare();
  double whole = 0;
  for (auto _ : state) {
    Timing t = RunOnce(argv);
    if (t.firstFrame < 0) {
      state.SkipWithError("the program failed or never showed a frame");
      break;
    }
    state.SetIterationTime(t.firstFrame);
    whole += t.whole;
  }
  if (state.iterations() > 0) {
    state.counters["whole_run_ms"] = whole * 1000 / static_cast<double>(state.iterations());
  }
}

// The game's run to its first frame, on a data folder of its own that the runs share.
std::vector<std::string> GameToFirstFrame() {
  return {WS_PROGRAM, "--frames", "1", "--mark-first-frame", "--data-dir", DataDir()};
}

void BM_BareSdlProgram(benchmark::State& state) { Measure(state, {WS_BARE_SDL}); }
BENCHMARK(BM_BareSdlProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GameToFirstFrame(benchmark::State& state) {
  Measure(state, GameToFirstFrame());
}
BENCHMARK(BM_GameToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Both programs in turn, so a machine that drifts (another load, a clock that changes)
// weighs on both alike: the medians and their ratio are the figure of the goal.
void BM_GameBesideBare(benchmark::State& state) {
  Prepare();
  std::vector<double> bare, game;
  for (auto _ : state) {
    Timing b = RunOnce({WS_BARE_SDL});
    Timing g = RunOnce(GameToFirstFrame());
    if (b.firstFrame < 0 || g.firstFrame < 0) {
      state.SkipWithError("a program failed or never showed a frame");
      break;
    }
    state.SetIterationTime(g.firstFrame);
    bare.push_back(b.firstFrame);
    game.push_back(g.firstFrame);
  }
  if (bare.empty()) return;
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  double b = median(bare), g = median(game);
  state.counters["bare_ms"] = b * 1000;
  state.counters["game_ms"] = g * 1000;
  state.counters["ratio"] = g / b;
}
BENCHMARK(BM_GameBesideBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
