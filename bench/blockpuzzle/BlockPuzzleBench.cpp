// The rules' hot paths: the end-of-game test for three pieces in all their rotations on a
// crowded board, the placement preview of a dragged piece for every cell, and the weighted deal.
#include <benchmark/benchmark.h>

#include <random>

#include "games/blockpuzzle/model/ElsBoard.h"
#include "games/blockpuzzle/model/ElsRules.h"

namespace {

using namespace Els;

// About three quarters filled, no line full, few places for anything but small pieces.
ElsBoard Crowded() {
  ElsBoard b;
  std::mt19937 rng(5);
  for (int x = 0; x < kPanelWidth; ++x) {
    for (int y = 0; y < kPanelHeight; ++y) {
      if (x == y || (rng() % 4) != 0) b.At(x, y) = {x == y ? ElsStatus::NONE : ElsStatus::FILL, 2};
    }
  }
  return b;
}

void BM_GameOverThreePiecesAllRotationsCrowdedBoard(benchmark::State& state) {
  const ElsBoard board = Crowded();
  // Large pieces that fit nowhere as shown: every rotation of each is tried.
  const std::array<ElsPiece, kBoxMax> slots = {ElsPiece{Zfx_T2, 1, 0}, ElsPiece{Zfx1x3_1_1, 2, 1},
                                               ElsPiece{Zfx10x4, 3, 2}, ElsPiece{}};
  for (auto _ : state) {
    OverResult r = EvaluateOver(board, slots, false, true);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_GameOverThreePiecesAllRotationsCrowdedBoard);

// What the drag does when the anchor reaches a new cell: the fit test, the covered cells marked,
// the lines that would clear found and lit, and everything undone again; for all 100 cells.
// Arg 0: an open board where the square fits almost everywhere and rows wait for it; arg 1: a
// crowded one where it fits rarely.
void BM_PreviewForEveryCell(benchmark::State& state) {
  ElsBoard board;
  for (int x = 0; x < kPanelWidth; ++x) {
    for (int y = 0; y < kPanelHeight; ++y) {
      const bool crowded = (x + y) % 3 != 0 && x != 4 && y != 4;
      const bool open = y >= 7 && x >= 3;  // rows 7 to 9 lack only their first three cells
      if (state.range(0) == 1 ? crowded : open) board.At(x, y) = {ElsStatus::FILL, 1};
    }
  }
  const ElsPiece piece{Zfx3x3, 0, 0};
  std::vector<CellPos> covered, lit;
  covered.reserve(kMaxCells);
  lit.reserve(40);
  for (auto _ : state) {
    int lines = 0;
    for (int x = 0; x < kPanelWidth; ++x) {
      for (int y = 0; y < kPanelHeight; ++y) {
        if (!board.Fits(piece, x, y)) continue;
        lines += board.ShowPreview(piece, x, y, covered, lit);
        board.UndoPreview(covered, lit);
        covered.clear();
        lit.clear();
      }
    }
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_PreviewForEveryCell)->Arg(0)->Arg(1);

void BM_WeightedDealOfThree(benchmark::State& state) {
  const ElsBoard board = Crowded();
  std::mt19937 rng(9);
  ElsRandom random([&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); });
  for (auto _ : state) {
    DealResult d = DealSet(board, static_cast<int32_t>(state.range(0)), random);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_WeightedDealOfThree)->Arg(0)->Arg(4000);

}  // namespace
