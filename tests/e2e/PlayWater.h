// Plays water-sort levels through the driver: the guide's forced bottles while the guide
// holds the screen, else the solver's pours on the board the dump shows.
#pragma once

#include <vector>

#include "games/watersort/model/Solver.h"
#include "tests/e2e/Session.h"

// Plays the level on screen to its end: the guide's bottle while it holds the screen, else
// the solver's pours on the board the dump shows.
inline bool PlayLevel(Session& s) {
  nlohmann::json d = s.Dump();
  for (int guard = 0; guard < 100 && !d["water"]["won"].get<bool>(); ++guard) {
    auto& w = d["water"];
    if (w["forced"].get<int>() >= 0) {
      s.TapBottle(w, w["forced"].get<int>());
      d = s.Dump();
      s.TapBottle(d["water"], d["water"]["forced"].get<int>() >= 0 ? d["water"]["forced"].get<int>() : 0);
      d = s.Settle();
      continue;
    }
    std::vector<WaterSort::SlotColors> board;
    for (const auto& b : w["bottles"]) board.push_back(b.get<WaterSort::SlotColors>());
    auto r = WaterSort::Solver::Solve(board);
    if (!r.Solved() || r.pours.empty()) return false;
    s.TapBottle(w, r.pours[0].from);
    s.TapBottle(w, r.pours[0].to);
    d = s.Settle();
  }
  return d["water"]["won"].get<bool>();
}

