// The solver: shortest solutions checked against a plain breadth-first search, proofs of
// unsolvable boards, and what it promises when it runs out of room.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "games/watersort/model/Solver.h"

namespace {

using WaterSort::PourStep;
using WaterSort::SlotColors;
using WaterSort::SolveStatus;
using WaterSort::Solver;
using Board = std::vector<SlotColors>;

// Fewest pours by brute force over every board reachable with the pour rule, bottles kept in
// place; -1 when no win is reachable.
int BreadthFirst(const Board& start) {
  // One char per slot, which is enough for the few colours searched here. Boards that differ only
  // in bottle order get different keys, so the search visits more boards but relies on no symmetry
  // argument.
  auto key = [](const Board& b) {
    std::string k;
    for (const SlotColors& s : b) k.append(s.begin(), s.end());
    return k;
  };
  // An empty bottle has to count as over too, or a board with spare bottles could never be won.
  auto won = [](const Board& b) {
    return std::all_of(b.begin(), b.end(), [](const SlotColors& s) { return WaterSort::IsOver(s); });
  };
  // Serves both as the visited set and as the number of pours needed to reach each board.
  std::unordered_map<std::string, int> depth{{key(start), 0}};
  std::deque<Board> queue{start};
  while (!queue.empty()) {
    Board b = queue.front();
    queue.pop_front();
    const int d = depth[key(b)];
    // Boards leave the queue in order of depth, so the first won board found has the fewest pours.
    if (won(b)) return d;
    for (size_t i = 0; i < b.size(); ++i) {
      for (size_t j = 0; j < b.size(); ++j) {
        if (i == j) continue;
        Board next = b;
        // The pour changes the copy, so b stays intact for the next pair. A result of 0 means
        // nothing could be poured.
        if (WaterSort::ApplyPour(next[i], next[j]) == 0) continue;
        // A board seen before is not queued again; its first depth is already the smallest, and
        // this is what makes the search end.
        if (depth.emplace(key(next), d + 1).second) queue.push_back(std::move(next));
      }
    }
  }
  // Every reachable board has been tried, so this is a proof and not a limit being hit.
  return -1;
}

// A well-formed board: `colours` colours of four layers dropped into `bottles` bottles at random,
// each layer landing on top of the liquid already there.
Board RandomBoard(uint32_t seed, int colours, int bottles) {
  // A fixed generator gives the same board for the same seed on every run. The + 1 keeps seed 0
  // from producing state 0, which the shifts below could never leave.
  uint32_t x = seed * 2654435761u + 1;
  auto next = [&](uint32_t n) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x % n;
  };
  std::vector<int32_t> layers;
  for (int c = 1; c <= colours; ++c) layers.insert(layers.end(), 4, c);
  // Shuffles from the back: each position swaps with a random one at or before it.
  for (size_t i = layers.size(); i > 1; --i) std::swap(layers[i - 1], layers[next(static_cast<uint32_t>(i))]);
  Board b(static_cast<size_t>(bottles), SlotColors{});
  std::vector<int> height(static_cast<size_t>(bottles), 0);
  for (int32_t c : layers) {
    // A full bottle passes the layer on to the next one, wrapping at the end. This needs bottles
    // >= colours; with fewer, the loop below would never find room.
    size_t k = next(static_cast<uint32_t>(bottles));
    while (height[k] == 4) k = (k + 1) % b.size();
    // Index 3 is the bottom, so the first layer lands in slot 3 and the next in slot 2, leaving no
    // gaps under liquid.
    b[k][static_cast<size_t>(3 - height[k]++)] = c;
  }
  return b;
}

TEST(SolverTest, FindsTheShortestSolutionOrProvesThereIsNone) {
  struct Shape {
    int colours, bottles, boards;
    bool eightOfColourOne;  // colour 3 repainted 1: two bottles of it to finish
  };
  int solvable = 0, unsolvable = 0;
  for (const Shape& shape : {Shape{2, 3, 12, false}, Shape{3, 4, 12, false}, Shape{3, 5, 12, false},
                             Shape{4, 5, 10, false}, Shape{3, 5, 10, true}}) {
    for (int n = 0; n < shape.boards; ++n) {
      // The seed depends on n and the bottle count only, so the repainted shape starts from the
      // same boards as the first ten of the plain 3-colour, 5-bottle shape.
      Board board = RandomBoard(static_cast<uint32_t>(n * 31 + shape.bottles), shape.colours, shape.bottles);
      if (shape.eightOfColourOne) {
        for (SlotColors& b : board) std::replace(b.begin(), b.end(), 3, 1);
      }
      SCOPED_TRACE(testing::Message() << shape.colours << " colours, " << shape.bottles << " bottles, board " << n
                                      << (shape.eightOfColourOne ? ", eight of colour 1" : ""));
      const int expected = BreadthFirst(board);
      const WaterSort::SolveResult r = Solver::Solve(board);
      if (expected < 0) {
        // Running out of states would be GaveUp; here the solver must have proved there is no win.
        EXPECT_EQ(r.status, SolveStatus::Unsolvable);
        ++unsolvable;
        continue;
      }
      ++solvable;
      ASSERT_EQ(r.status, SolveStatus::Solved);
      EXPECT_TRUE(r.optimal);
      EXPECT_EQ(r.Pours(), expected);
      // The bound may fall short of the true minimum but must never exceed it.
      EXPECT_LE(Solver::LowerBound(board), expected);
      EXPECT_TRUE(Solver::Verify(board, r.pours));
    }
  }
  // The sample must exercise both answers.
  EXPECT_GT(solvable, 10);
  EXPECT_GT(unsolvable, 0);
}

TEST(SolverTest, BoardsThatCannotBeWon) {
  // In the first board both bottles are full, so no pour is possible. In the second, pours can
  // move the three layers about but never make the four a finished bottle needs.
  const std::pair<const char*, Board> cases[] = {
      {"no room to move", {{1, 2, 1, 2}, {2, 1, 2, 1}}},
      {"a colour that cannot fill a bottle", {{0, 1, 1, 1}, {0, 0, 0, 0}}},
  };
  for (const auto& [name, board] : cases) {
    SCOPED_TRACE(name);
    ASSERT_EQ(BreadthFirst(board), -1);
    const WaterSort::SolveResult r = Solver::Solve(board);
    EXPECT_EQ(r.status, SolveStatus::Unsolvable);
    EXPECT_TRUE(r.pours.empty());
  }
  // A board that is already won needs no pour.
  const WaterSort::SolveResult done = Solver::Solve(Board{{1, 1, 1, 1}, {0, 0, 0, 0}});
  EXPECT_TRUE(done.Solved());
  EXPECT_TRUE(done.optimal);
  EXPECT_TRUE(done.pours.empty());
}

TEST(SolverTest, OutOfRoomItGivesUpOrFallsBackToALongerSolution) {
  // Seventeen colours: far more boards than the limit allows the exact search.
  const Board board = RandomBoard(7, 17, 19);
  // With 200 states and no fallback the search must admit defeat, with no pours and without
  // calling the board unsolvable.
  WaterSort::SolverOptions exactOnly;
  exactOnly.maxStates = 200;
  exactOnly.fallback = false;
  const WaterSort::SolveResult gaveUp = Solver::Solve(board, exactOnly);
  if (gaveUp.Solved()) GTEST_SKIP() << "the board was easier than expected";
  EXPECT_EQ(gaveUp.status, SolveStatus::GaveUp);
  EXPECT_TRUE(gaveUp.pours.empty());

  // The fallback may return a longer solution, so it is checked only for being valid, not marked
  // optimal, and no shorter than the lower bound.
  WaterSort::SolverOptions withFallback = exactOnly;
  withFallback.maxStates = 20'000;
  withFallback.fallback = true;
  withFallback.weight = 2;
  const WaterSort::SolveResult rough = Solver::Solve(board, withFallback);
  ASSERT_TRUE(rough.Solved());
  EXPECT_FALSE(rough.optimal);
  EXPECT_TRUE(Solver::Verify(board, rough.pours));
  EXPECT_GE(rough.Pours(), Solver::LowerBound(board));
}

TEST(SolverTest, NoShortestClaimForBottlesWithGaps) {
  // The first bottle has an empty slot under its top layer. The four layers of colour 1 can still
  // be gathered in one bottle, so a solution exists, but it must not be called the shortest.
  const Board gapped{{1, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}};
  const WaterSort::SolveResult r = Solver::Solve(gapped);
  ASSERT_TRUE(r.Solved());
  EXPECT_FALSE(r.optimal);
  EXPECT_TRUE(Solver::Verify(gapped, r.pours));
}

TEST(SolverTest, VerifyRejectsIllegalOrUnfinishedSequences) {
  // The winning order moves the 1s to the empty bottle, leaving {0,0,2,2}, then the 2s from bottle
  // 1 on top of those, and last the remaining 1s into bottle 2.
  const Board board{{1, 1, 2, 2}, {2, 2, 1, 1}, {0, 0, 0, 0}};
  EXPECT_TRUE(Solver::Verify(board, std::vector<PourStep>{{0, 2}, {1, 0}, {1, 2}}));
  EXPECT_FALSE(Solver::Verify(board, std::vector<PourStep>{{0, 2}, {1, 0}}));          // not won
  EXPECT_FALSE(Solver::Verify(board, std::vector<PourStep>{{0, 1}, {1, 0}, {1, 2}}));  // 1 onto 2
  EXPECT_FALSE(Solver::Verify(board, std::vector<PourStep>{{0, 3}}));                  // no bottle 3
}

}  // namespace
