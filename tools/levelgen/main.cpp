// ws_levelgen: writes the water-sort level table (resources/cfg/levels/lvdata.txt) with levels
// 1 to 3000, each stored with its proved Par, and a shortest solution of each for the tests.
// Run by hand; both outputs are committed.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "tools/levelgen/LevelGen.h"

namespace {

// Redraws one line in place: the carriage return goes back to the line start and no newline
// follows, so the caller has to end the bar itself. The precision cuts the run of hash signs and
// the padded empty string fills the rest; 1500 of 3000 levels gives 1500 * 40 / 3000 = 20 of each.
void DrawProgress(int done, int total) {
  constexpr int kWidth = 40;
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::fprintf(stderr, "\r[%.*s%*s] %d/%d levels", filled, "########################################",
               kWidth - filled, "", done, total);
  std::fflush(stderr);
}

// Largest Par relative to the median of the five levels on either side.
void Summarise(const std::vector<levelgen::LevelRow>& rows) {
  double worstRatio = 0;
  int worstLevel = 0;
  // Index 3 (level 4) is the first whose window is sure to hold an earlier random level, so the
  // median is not taken of an empty list. With three rows or fewer the loop does not run and the
  // ratio stays 0.
  for (size_t i = 3; i < rows.size(); ++i) {
    std::vector<int> around;
    // The size is tested before subtracting because size_t would wrap below zero.
    for (size_t j = i >= 5 ? i - 5 : 0; j <= std::min(rows.size() - 1, i + 5); ++j) {
      if (j != i && rows[j].id >= 3) around.push_back(rows[j].par);
    }
    // A full sort is not needed for one middle value. With ten neighbours, index 5 is the sixth
    // smallest, the upper of the two middle ones.
    std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
    const double ratio = static_cast<double>(rows[i].par) / around[around.size() / 2];
    if (ratio > worstRatio) {
      worstRatio = ratio;
      worstLevel = rows[i].id;
    }
  }
  std::fprintf(stderr, "level  colours  count  column  par  target  bound  candidates\n");
  // The list must stay ascending, since the first id beyond a shortened table ends the loop.
  for (int id : {1, 2, 3, 4, 5, 9, 10, 11, 25, 50, 99, 100, 101, 200, 300, 500, 800, 1000, 1100, 1200, 1500, 2000, 2500, 2999, 3000}) {
    if (id > static_cast<int>(rows.size())) break;
    const auto& r = rows[static_cast<size_t>(id - 1)];
    std::fprintf(stderr, "%5d  %7d  %5d  %6d  %3d  %6.1f  %5d  %10d%s\n", r.id, r.colours, r.count, r.column, r.par,
                 r.target, r.lowerBound, r.candidates, r.hard ? "  (hard)" : "");
  }
  int off = 0;
  for (const auto& r : rows) off += r.id >= 3 && std::abs(r.par - r.target) > 1.0 ? 1 : 0;
  std::fprintf(stderr, "levels more than one pour off their target: %d\n", off);
  std::fprintf(stderr, "hardest against its neighbours: level %d, %.2f x their median\n", worstLevel, worstRatio);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the water-sort level table"};
  uint64_t seed = 1;
  int levels = levelgen::kLevelCount;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::filesystem::path out = std::filesystem::path(WS_RESOURCES_DIR) / "cfg" / "levels" / "lvdata.txt";
  std::filesystem::path solutions = WS_SOLUTIONS_FILE;
  app.add_option("--seed", seed, "generator seed (the committed table uses 1)");
  // The minimum is 2 because both guide rows are stored whatever the count.
  app.add_option("--levels", levels, "number of levels (3000 for the game)")->check(CLI::Range(2, levelgen::kLevelCount));
  app.add_option("--threads", threads, "worker threads")->check(CLI::Range(1u, 256u));
  app.add_option("--out", out, "table file to write");
  app.add_option("--solutions", solutions, "file for the solutions the level-table test replays");
  CLI11_PARSE(app, argc, argv);

  const auto start = std::chrono::steady_clock::now();
  // Sized in full before the threads start: each worker then writes its own element of a vector
  // that does not move, so the rows need no lock.
  std::vector<levelgen::LevelRow> rows(static_cast<size_t>(levels));
  rows[0] = levelgen::GuideLevel(1);
  rows[1] = levelgen::GuideLevel(2);
  // Each level draws from its own stream, so the table does not depend on the thread count.
  std::atomic<int> next{3}, done{2};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      // The atomic increment hands each id to one worker only. A slow level holds up just its own
      // thread while the others go on taking ids.
      for (int id = next++; id <= levels; id = next++) {
        rows[static_cast<size_t>(id - 1)] = levelgen::MakeLevel(id, seed);
        // Counted after the row is stored, so done reaches levels only when every row is there.
        ++done;
      }
    });
  }
  while (done.load() < levels) {
    DrawProgress(done.load(), levels);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  for (auto& w : workers) w.join();
  DrawProgress(levels, levels);
  std::fprintf(stderr, "\n");

  // The guide's scripted pours must finish levels 1 and 2, in the fewest pours.
  for (int id : {1, 2}) {
    // Checked before anything is written, so a mismatch leaves the existing files as they were.
    const auto pours = levelgen::GuidePours(id);
    if (!WaterSort::Solver::Verify(levelgen::GuideBoard(id), pours) ||
        rows[static_cast<size_t>(id - 1)].par != static_cast<int>(pours.size())) {
      std::fprintf(stderr, "level %d does not match the guide's pours\n", id);
      return 1;
    }
  }

  for (const auto& [path, text] : {std::pair{out, levelgen::TableText(rows)}, std::pair{solutions, levelgen::SolutionText(rows)}}) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  Summarise(rows);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "wrote %d levels to %s and their solutions to %s in %.1f s\n", levels, out.c_str(),
               solutions.c_str(), seconds);
  return 0;
}
