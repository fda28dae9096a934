// A solver for water-sort boards: finds a pour sequence that wins a board with the bottles it
// starts with (no extra bottle), using exactly the pour rule of PourRule.h.
//
// Guarantee: with weight 1 the search is A* over boards taken up to the order of their bottles,
// with a consistent lower bound (see LowerBound), so a solution it reports as `optimal` has the
// fewest pours possible. The proof holds for well-formed boards (empty slots above the liquid);
// on any other board the answer is still a valid solution but not claimed to be the shortest.
// The search stops after `maxStates` stored boards; with `fallback` it then retries with
// weighted searches (f = g + w·h) that are much faster but only best effort. A weighted search
// with `maxPours` set is a cheap check that a board is won within a known number of pours.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "games/watersort/model/PourRule.h"

namespace WaterSort {

struct PourStep {
  int32_t from = 0;
  int32_t to = 0;
  bool operator==(const PourStep&) const = default;
};

struct SolverOptions {
  // Boards one search may store before it gives up (about 120 bytes each on a 19-bottle board).
  int64_t maxStates = 2'000'000;
  // 1 = shortest solution; larger values trade length for speed (f = g + weight·h).
  int32_t weight = 1;
  // When the search with `weight` gives up, retry with weights 3 and 12 (same state limit).
  bool fallback = true;
  // When above 0, only solutions of at most this many pours are searched for; boards that cannot
  // lead to one within it (by the lower bound) are never stored. Finding none then gives GaveUp.
  int32_t maxPours = 0;
};

enum class SolveStatus {
  Solved,
  Unsolvable,  // proved: every reachable board was searched (or the colour counts cannot fill bottles)
  GaveUp,      // the state limit was reached first, or no solution lies within `maxPours`
};

struct SolveResult {
  SolveStatus status = SolveStatus::GaveUp;
  // The pours are a shortest solution (the exact search finished on a well-formed board).
  bool optimal = false;
  std::vector<PourStep> pours;
  // Boards expanded, over every search that ran.
  int64_t expanded = 0;
  // Most boards stored by one search.
  int64_t stored = 0;

  bool Solved() const { return status == SolveStatus::Solved; }
  int32_t Pours() const { return static_cast<int32_t>(pours.size()); }
};

class Solver {
 public:
  // Boards of more than 64 bottles or 255 colours are not searched (GaveUp).
  static SolveResult Solve(std::span<const SlotColors> board, const SolverOptions& options = {});

  // Pours the board needs at least: (liquid segments − bottles the goal fills) plus, per colour,
  // the finished bottles of it that no bottle yet holds at its bottom. A pour lowers this by at
  // most one, so it never overestimates.
  static int32_t LowerBound(std::span<const SlotColors> board);

  // Plays the pours by the pour rule; true when each is legal and the board ends won.
  static bool Verify(std::span<const SlotColors> board, std::span<const PourStep> pours);

  // Every bottle's empty slots lie above its liquid.
  static bool IsWellFormed(std::span<const SlotColors> board);
};

}  // namespace WaterSort
