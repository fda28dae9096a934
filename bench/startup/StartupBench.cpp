// Cold start to the first frame: the game's windowed player run for one frame beside the
// bare SDL2 program that opens the same renderer, each started as a new process in turn
// (SDL's dummy video and audio drivers, so no display is needed). The ratio is the figure.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `argv` to its end; seconds of wall time, or a negative number when it failed.
double RunOnce(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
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

void BM_BareSdlProgram(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    double s = RunOnce({WS_BARE_SDL});
    if (s < 0) state.SkipWithError("the bare program failed");
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_BareSdlProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GameToFirstFrame(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    double s = RunOnce({WS_PROGRAM, "--frames", "1", "--data-dir", DataDir()});
    if (s < 0) state.SkipWithError("the game failed");
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_GameToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
