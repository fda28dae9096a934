// One shot with the longest chain a full board gives (twelve merges through two columns, with
// gravity between them), including the step records the view would play; and the big-number
// work on that path (doubling, adding to the score, comparing, the stored and the shown texts)
// beside unsigned __int128 doing the same.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "framework/bus/MessageCenter.h"
#include "games/blockmerge/model/Launch2048Ctrl.h"

namespace {

using namespace LaunchDrop2048;

__extension__ typedef unsigned __int128 u128;

// Column 0 doubles up from its bottom 2 into 128 at its top; column 1 (128 ... 4096) then slides
// into it block by block, each merging, for 8192. The other columns never match a neighbour.
constexpr std::array<std::array<int64_t, 5>, 6> kBoard = {{{64, 128, 2, 8, 2},
                                                           {32, 256, 4, 16, 4},
                                                           {16, 512, 2, 8, 2},
                                                           {8, 1024, 4, 16, 4},
                                                           {4, 2048, 2, 8, 2},
                                                           {2, 4096, 4, 16, 4}}};

struct Board {
  MessageCenter bus;
  Launch2048Ctrl ctrl;
  int64_t steps = 0;
  int64_t merges = 0;

  Board() { ctrl.Persist = false; }
  void Lay() {
    ctrl.Reset();
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 5; ++x) ctrl.Put(x, y, LaunchBox(BigData(kBoard[y][x])));
    }
    ctrl.CtrlBox = LaunchBox(BigData(2));
  }
  // The shot and its settling, each step group retired a tick after it was made, as the view does.
  void Shoot() {
    ctrl.Launch(0);
    while (ctrl.Status == LaunchCtrlStatus::STOP || !ctrl.StepGroup.empty()) {
      ctrl.OnUpdate(16);
      for (const LaunchStepGroup* g : ctrl.StepGroup) {
        for (const auto& s : g->Steps) merges += std::holds_alternative<MixStep>(s);
        steps += g->Count();
      }
      ctrl.DropSteps();
    }
  }
};

void BM_ShotWithTheLongestChain(benchmark::State& state) {
  Board b;
  b.Lay();
  b.Shoot();  // warm the pools
  b.steps = b.merges = 0;
  int64_t shots = 0;
  for (auto _ : state) {
    b.Lay();
    b.Shoot();
    ++shots;
  }
  state.counters["merges"] = static_cast<double>(b.merges) / static_cast<double>(shots);
  state.counters["steps"] = static_cast<double>(b.steps) / static_cast<double>(shots);
  state.counters["top"] = static_cast<double>(b.ctrl.At(0, 0)->Score.ToNum());
}
BENCHMARK(BM_ShotWithTheLongestChain)->Unit(benchmark::kMicrosecond);

// The digits of a u128, as LongNum writes a BigData.
std::string Digits(u128 v) {
  char buf[40];
  char* p = buf + sizeof buf;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v);
  return std::string(p, buf + sizeof buf);
}

std::string AddSign(const std::string& digits) { return BigData::AddSign(digits); }

// ToShortNum for a u128: the same suffix table, the kept digits with separators.
std::string Short(u128 v, int num) {
  static constexpr struct {
    int minD;
    const char* suffix;
    int cut;
  } kSteps[] = {{31, "tz", 33}, {28, "Oz", 30}, {25, "Oc", 27}, {22, "Sp", 24}, {19, "Sx", 21}, {16, "Qi", 18},
                {13, "Q", 15},  {10, "T", 12},  {7, "B", 9},    {4, "M", 6},    {1, "K", 3}};
  std::string digits = Digits(v);
  int d = static_cast<int>(digits.size()) - num;
  for (const auto& s : kSteps) {
    if (d >= s.minD) return AddSign(digits.substr(0, digits.size() - static_cast<size_t>(s.cut))) + s.suffix;
  }
  return AddSign(digits);
}

constexpr u128 kU128Max = static_cast<u128>(9223372036854775807ULL) * 1000000000000000000ULL + 999999999999999999ULL;

// One merge of the chain: the value doubles (refused past the top), the score grows by it, both
// are compared, the value is written as stored text and the score in its shown short form.
void BM_ChainNumbersBigData(benchmark::State& state) {
  const int from = static_cast<int>(state.range(0));
  BigData v(from, false), score;
  size_t chars = 0;
  for (auto _ : state) {
    auto d = v.CheckedMul(2);
    if (!d || *d > LaunchBox::kTopValue) d = BigData(from, false);
    v = *d;
    auto s = score.CheckedAdd(v);
    score = s ? *s : BigData();
    benchmark::DoNotOptimize(v < score);
    chars += v.ToLongNum(false).size() + score.ToShortNum(9).size();
  }
  benchmark::DoNotOptimize(chars);
}

void BM_ChainNumbersU128(benchmark::State& state) {
  const int from = static_cast<int>(state.range(0));
  const u128 top = static_cast<u128>(1) << BigData::kMaxExponent;
  u128 v = static_cast<u128>(1) << from, score = 0;
  size_t chars = 0;
  for (auto _ : state) {
    u128 d = v * 2;
    if (v > kU128Max / 2 || d > top) d = static_cast<u128>(1) << from;
    v = d;
    score = score > kU128Max - v ? 0 : score + v;
    benchmark::DoNotOptimize(v < score);
    chars += Digits(v).size() + Short(score, 9).size();
  }
  benchmark::DoNotOptimize(chars);
}
// From small blocks (one half of the number in use) and from large ones (both halves).
BENCHMARK(BM_ChainNumbersBigData)->Arg(1)->Arg(60);
BENCHMARK(BM_ChainNumbersU128)->Arg(1)->Arg(60);

}  // namespace
