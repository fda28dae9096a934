// Plays water-sort levels through the driver: the guide's forced bottles while the guide
// holds the screen, else the solver's pours on the board the dump shows.
#pragma once

#include <vector>

#include "games/watersort/model/Solver.h"
#include "tests/e2e/Session.h"

inline void TapBottle(Session& s, const nlohmann::json& water, int i) {
  auto t = water["touch"][static_cast<size_t>(i)];
  s.Ask("tap " + std::to_string(t[0].get<int>()) + " " + std::to_string(t[1].get<int>()));
}

// Waits until no bottle moves; answers the last dump.
inline nlohmann::json SettleWater(Session& s) {
  nlohmann::json d;
  for (int i = 0; i < 40; ++i) {
    s.Ask("wait 100");
    d = s.Dump();
    if (!d["water"]["busy"].get<bool>()) break;
  }
  return d;
}

// Plays the level on screen to its end: the guide's bottle while it holds the screen, else
// the solver's pours on the board the dump shows.
inline bool PlayLevel(Session& s) {
  nlohmann::json d = s.Dump();
  for (int guard = 0; guard < 100 && !d["water"]["won"].get<bool>(); ++guard) {
    auto& w = d["water"];
    if (w["forced"].get<int>() >= 0) {
      TapBottle(s, w, w["forced"].get<int>());
      d = s.Dump();
      TapBottle(s, d["water"], d["water"]["forced"].get<int>() >= 0 ? d["water"]["forced"].get<int>() : 0);
      d = SettleWater(s);
      continue;
    }
    std::vector<WaterSort::SlotColors> board;
    for (const auto& b : w["bottles"]) board.push_back(b.get<WaterSort::SlotColors>());
    auto r = WaterSort::Solver::Solve(board);
    if (!r.Solved() || r.pours.empty()) return false;
    TapBottle(s, w, r.pours[0].from);
    TapBottle(s, w, r.pours[0].to);
    d = SettleWater(s);
  }
  return d["water"]["won"].get<bool>();
}

