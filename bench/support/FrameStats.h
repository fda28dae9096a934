// Frame times of a benchmark loop, reported as the median and the 95th percentile.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class FrameStats {
 public:
  FrameStats() { ms_.reserve(100000); }

  // Runs one frame and keeps its time.
  template <typename Frame>
  void Time(Frame&& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const auto t1 = std::chrono::steady_clock::now();
    ms_.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }

  // The counters `median` and "p95_ms" in milliseconds, and "draw_calls" of the last frame.
  void Report(benchmark::State& state, const char* median, int drawCalls) {
    if (ms_.empty()) return;
    std::sort(ms_.begin(), ms_.end());
    state.counters[median] = ms_[ms_.size() / 2];
    state.counters["p95_ms"] = ms_[ms_.size() * 95 / 100];
    state.counters["draw_calls"] = drawCalls;
  }

 private:
  std::vector<double> ms_;
};

}  // namespace bench
