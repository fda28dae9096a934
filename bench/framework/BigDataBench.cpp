// BigData beside unsigned __int128 for the operations Block Merge uses, on fair terms: the
// same independent values for both (arrays of random numbers of up to 37 digits, so neither
// side runs a dependent chain), and for text the two-halves conversion a careful __int128
// version would use, not a digit-by-digit loop.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/bignum/BigData.h"

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr size_t kValues = 1024;
constexpr u128 kRadix = 1000000000000000000ULL;

struct Values {
  std::vector<BigData> big;
  std::vector<u128> wide;
  Values() {
    std::mt19937_64 rng(7);
    for (size_t i = 0; i < kValues; ++i) {
      // Block values and scores: up to 36 digits, so a sum stays within 37.
      int64_t high = static_cast<int64_t>(rng() % 1000000000000000000ULL);
      int64_t low = static_cast<int64_t>(rng() % 1000000000000000000ULL);
      big.push_back(BigData::FromParts(high, low));
      wide.push_back(static_cast<u128>(high) * kRadix + static_cast<u128>(low));
    }
  }
};

const Values& Data() {
  static const Values v;
  return v;
}

void BM_BigAdd(benchmark::State& state) {
  const auto& a = Data().big;
  std::vector<BigData> out(kValues);
  for (auto _ : state) {
    for (size_t i = 0; i < kValues; ++i) out[i] = a[i] + a[kValues - 1 - i];
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_BigAdd);

void BM_U128Add(benchmark::State& state) {
  const auto& a = Data().wide;
  std::vector<u128> out(kValues);
  for (auto _ : state) {
    for (size_t i = 0; i < kValues; ++i) out[i] = a[i] + a[kValues - 1 - i];
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_U128Add);

void BM_BigCompare(benchmark::State& state) {
  const auto& a = Data().big;
  for (auto _ : state) {
    size_t less = 0;
    for (size_t i = 0; i < kValues; ++i) less += a[i] < a[kValues - 1 - i];
    benchmark::DoNotOptimize(less);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_BigCompare);

void BM_U128Compare(benchmark::State& state) {
  const auto& a = Data().wide;
  for (auto _ : state) {
    size_t less = 0;
    for (size_t i = 0; i < kValues; ++i) less += a[i] < a[kValues - 1 - i];
    benchmark::DoNotOptimize(less);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_U128Compare);

void BM_BigDouble(benchmark::State& state) {
  const auto& a = Data().big;
  std::vector<BigData> out(kValues);
  for (auto _ : state) {
    for (size_t i = 0; i < kValues; ++i) out[i] = a[i] * 2;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_BigDouble);

void BM_U128Double(benchmark::State& state) {
  const auto& a = Data().wide;
  std::vector<u128> out(kValues);
  for (auto _ : state) {
    for (size_t i = 0; i < kValues; ++i) out[i] = a[i] * 2;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_U128Double);

void BM_BigToText(benchmark::State& state) {
  const auto& a = Data().big;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a[i].ToLongNum(false));
    i = (i + 1) % kValues;
  }
}
BENCHMARK(BM_BigToText);

// The careful conversion: one division by 10^18 splits the value into halves that the
// 64-bit conversion writes, the low one padded to 18 digits.
std::string U128Text(u128 v) {
  char buf[48];
  size_t n = 0;
  auto high = static_cast<uint64_t>(v / kRadix), low = static_cast<uint64_t>(v % kRadix);
  char lowText[24];
  auto lowLen = static_cast<size_t>(std::to_chars(lowText, lowText + 24, low).ptr - lowText);
  if (high > 0) {
    n = static_cast<size_t>(std::to_chars(buf, buf + 24, high).ptr - buf);
    std::memset(buf + n, '0', 18 - lowLen);
    n += 18 - lowLen;
  }
  std::memcpy(buf + n, lowText, lowLen);
  return std::string(buf, n + lowLen);
}

void BM_U128ToText(benchmark::State& state) {
  const auto& a = Data().wide;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(U128Text(a[i]));
    i = (i + 1) % kValues;
  }
}
BENCHMARK(BM_U128ToText);

void BM_BigFromText(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const auto& b : Data().big) texts.push_back(b.ToLongNum(false));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BigData(texts[i]));
    i = (i + 1) % kValues;
  }
}
BENCHMARK(BM_BigFromText);

}  // namespace
