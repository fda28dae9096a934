// Loading a 3000-row table, one flush of 100 dirty keys to the SQLite store, and opening a
// store of 500 keys with its checks (schema, version, quick integrity check).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/LoadLocalTable.h"
#include "framework/tables/TableRecords.h"
#include "platform/engine/SqlitePrefs.h"
#include "platform/headless/HeadlessPlayer.h"

namespace {

// Builds its inputs from a fixed seed and fixed key names, so repeated runs measure the same work.
// The table case parses generated text from memory, while each store case has its own directory
// under the system's temp path, emptied before use and removed afterwards. A row with 5 bottles
// gets three groups of four numbers, the groups split by '|', and the column value 5 / 2 + 1 = 3.
std::string LevelTable(int rows) {
  std::mt19937 rng(7);
  std::string text = "编号\t瓶数\t布局\t列数\nID\tCount\tDesc\tColumn\n";
  for (int id = 1; id <= rows; ++id) {
    int bottles = 5 + static_cast<int>(rng() % 10);
    std::string desc;
    for (int b = 0; b < bottles - 2; ++b) {
      if (b) desc += '|';
      for (int s = 0; s < 4; ++s) desc += (s ? "," : "") + std::to_string(1 + rng() % 17);
    }
    text += std::to_string(id) + "\t" + std::to_string(bottles) + "\t" + desc + "\t" + std::to_string(bottles / 2 + 1) + "\n";
  }
  return text;
}

void BM_LoadTable3000Rows(benchmark::State& state) {
  std::string text = LevelTable(3000);
  for (auto _ : state) {
    auto records = LoadLocalTable::ProcessText(Levels::Schema(), "levels/lvdata", text);
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadTable3000Rows)->Unit(benchmark::kMillisecond);

void BM_Flush100DirtyKeys(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "ws-bench-store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The backend must outlive the store, which gets its raw pointer, so it is declared first. The
    // enclosing block destroys both before the directory is removed.
    auto backend = engine::SqlitePrefs::Open(dir / "prefs.db");
    PlayerPrefsMgr store(backend.get());
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("key" + std::to_string(i));
    int v = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // A new v gives every key a value different from the last round's, here 25 strings and 75
      // ints. Setting them happens with the clock paused, leaving just the flush in the time.
      ++v;
      for (int i = 0; i < 100; ++i) {
        if (i % 4 == 0) PlayerPrefsMgr::SetString(keys[static_cast<size_t>(i)], std::to_string(v));
        else PlayerPrefsMgr::SetInt(keys[static_cast<size_t>(i)], v + i);
      }
      state.ResumeTiming();
      store.Flush();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Flush100DirtyKeys)->Unit(benchmark::kMicrosecond);

void BM_OpenStoreOf500Keys(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "ws-bench-open";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    auto backend = engine::SqlitePrefs::Open(dir / "prefs.db");
    // The 500 writes, 125 strings of 120 characters and 375 ints, share one Begin and Commit. The
    // block then drops this backend before the timed openings start.
    backend->Begin();
    for (int i = 0; i < 500; ++i) {
      if (i % 4 == 0) backend->SetString("key" + std::to_string(i), std::string(120, 'x'));
      else backend->SetInt("key" + std::to_string(i), i);
    }
    backend->Commit();
  }
  for (auto _ : state) {
    // The result is destroyed at the end of each pass, so its teardown counts in the measured time
    // too.
    auto opened = engine::SqlitePrefs::TryOpen(dir / "prefs.db");
    benchmark::DoNotOptimize(opened.prefs);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenStoreOf500Keys)->Unit(benchmark::kMillisecond);

}  // namespace
