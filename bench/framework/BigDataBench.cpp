// BigData beside unsigned __int128 for the operations Block Merge uses.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/bignum/BigData.h"

namespace {

__extension__ typedef unsigned __int128 u128;

void BM_BigAdd(benchmark::State& state) {
  BigData a(90, false), b(89, false);
  for (auto _ : state) {
    a = a + b;
    benchmark::DoNotOptimize(a);
    if (a.Value1 > 1000000000000000000LL) a = BigData(90, false);
  }
}
BENCHMARK(BM_BigAdd);

void BM_U128Add(benchmark::State& state) {
  u128 a = static_cast<u128>(1) << 90, b = static_cast<u128>(1) << 89;
  for (auto _ : state) {
    a = a + b;
    benchmark::DoNotOptimize(a);
    if (a > (static_cast<u128>(1) << 120)) a = static_cast<u128>(1) << 90;
  }
}
BENCHMARK(BM_U128Add);

void BM_BigDouble(benchmark::State& state) {
  BigData a(1);
  for (auto _ : state) {
    a = a * 2;
    benchmark::DoNotOptimize(a);
    if (a.Value1 > 1000000000000000000LL) a = BigData(1);
  }
}
BENCHMARK(BM_BigDouble);

void BM_U128Double(benchmark::State& state) {
  u128 a = 1;
  for (auto _ : state) {
    a = a * 2;
    benchmark::DoNotOptimize(a);
    if (a > (static_cast<u128>(1) << 120)) a = 1;
  }
}
BENCHMARK(BM_U128Double);

void BM_BigCompare(benchmark::State& state) {
  BigData a(100, false), b(99, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a < b);
    benchmark::DoNotOptimize(a == b);
  }
}
BENCHMARK(BM_BigCompare);

void BM_U128Compare(benchmark::State& state) {
  u128 a = static_cast<u128>(1) << 100, b = static_cast<u128>(1) << 99;
  benchmark::DoNotOptimize(a);
  benchmark::DoNotOptimize(b);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a < b);
    benchmark::DoNotOptimize(a == b);
  }
}
BENCHMARK(BM_U128Compare);

void BM_BigToLongNum(benchmark::State& state) {
  BigData a(100, false);
  for (auto _ : state) benchmark::DoNotOptimize(a.ToLongNum(false));
}
BENCHMARK(BM_BigToLongNum);

std::string U128Text(u128 v) {
  char buf[48];
  char* p = buf + sizeof buf;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v);
  return std::string(p, buf + sizeof buf);
}

void BM_U128ToText(benchmark::State& state) {
  u128 a = static_cast<u128>(1) << 100;
  benchmark::DoNotOptimize(a);
  for (auto _ : state) benchmark::DoNotOptimize(U128Text(a));
}
BENCHMARK(BM_U128ToText);

void BM_BigFromText(benchmark::State& state) {
  std::string text = BigData(100, false).ToLongNum(false);
  for (auto _ : state) benchmark::DoNotOptimize(BigData(text));
}
BENCHMARK(BM_BigFromText);

void BM_U128FromText(benchmark::State& state) {
  std::string text = BigData(100, false).ToLongNum(false);
  for (auto _ : state) {
    u128 v = 0;
    for (char c : text) v = v * 10 + static_cast<unsigned>(c - '0');
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_U128FromText);

}  // namespace
