// The committed level table: every record is a sound board, every level can be won, the guide
// levels follow the guide's pours, and the difficulty climbs without spikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/tables/LoadLocalTable.h"
#include "framework/tables/TableManagers.h"
#include "games/watersort/model/GameParams.h"
#include "games/watersort/model/Solver.h"
#include "games/watersort/model/WaterSortCtrl.h"
#include "tests/support/TestWorld.h"

namespace {

using WaterSort::GameParams;
using WaterSort::PourStep;
using WaterSort::SlotColors;
using WaterSort::Solver;
using WaterSort::WaterSortCtrl;
using Board = std::vector<SlotColors>;

constexpr int32_t kLevels = GameParams::kLevelCount;

class LevelTable : public ::testing::Test {
 protected:
  ~LevelTable() override { GameParams::CurLv = 1; }

  // The board the game builds for level `id`.
  Board BoardOf(int32_t id) {
    GameParams::CurLv = id;
    WaterSortCtrl ctrl;
    if (!ctrl.SetData(id)) return {};
    return ctrl.Group->GetSlots();
  }

  // Collects problems so that one bad table gives one readable failure.
  void Problem(int32_t id, const std::string& what) {
    if (problems.size() < 20) problems.push_back("level " + std::to_string(id) + ": " + what);
    ++problemCount;
  }
  std::string Problems() const {
    std::ostringstream s;
    s << problemCount << " problems";
    for (const auto& p : problems) s << "\n  " << p;
    return s.str();
  }

  TestWorld world;
  std::vector<std::string> problems;
  int problemCount = 0;
};

TEST_F(LevelTable, EveryRecordIsASoundBoard) {
  ASSERT_EQ(LevelsManager::GetDatas().size(), static_cast<size_t>(kLevels));
  for (int32_t id = 1; id <= kLevels; ++id) {
    Levels* record = LevelsManager::GetSingleData(id);
    if (!record || !record->IsValidWater()) {
      Problem(id, "missing or not decodable");
      continue;
    }
    const Board board = BoardOf(id);
    std::map<int32_t, int> layers;
    int emptyBottles = 0;
    for (const SlotColors& b : board) {
      for (int32_t c : b) {
        if (c != 0) ++layers[c];
      }
      emptyBottles += WaterSort::Vacancy(b) == WaterSort::kMaxLayer ? 1 : 0;
      if (b[0] != 0 && WaterSort::IsOver(b)) Problem(id, "starts with a finished bottle");
    }
    for (auto [colour, n] : layers) {
      if (n != WaterSort::kMaxLayer) Problem(id, "colour " + std::to_string(colour) + " has " + std::to_string(n) + " layers");
      BottleColor* c = BottleColorManager::GetSingleData(colour);
      if (!c || !c->IsValidColor()) Problem(id, "colour " + std::to_string(colour) + " is not in the colour table");
    }
    if (!Solver::IsWellFormed(board)) Problem(id, "an empty slot below liquid");
    // With the extra bottle the board still fits in three rows of at most seven.
    const int32_t rows = (record->Count + 1 + record->Column - 1) / record->Column;
    if (record->Column < 1 || record->Column > 7 || rows > 3) Problem(id, "Column " + std::to_string(record->Column));
    if (id >= 3 && (emptyBottles != 2 || record->Count != static_cast<int32_t>(layers.size()) + 2)) {
      Problem(id, "not its colours plus two empty bottles");
    }
    if (record->Par < std::max(1, Solver::LowerBound(board))) Problem(id, "Par below the lower bound");
  }
  EXPECT_EQ(problemCount, 0) << Problems();
}

// The generator's solutions, one row per level ("from-to" pours, space-separated).
class LevelSolution : public TableBase {
 public:
  int32_t ID = 0;
  std::string Solution;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema() {
    static const TableSchema s = MakeSchema<LevelSolution>(
        "LevelSolution", {Field("ID", &LevelSolution::ID), Field("Solution", &LevelSolution::Solution)});
    return s;
  }
};

std::vector<PourStep> ParsePours(const std::string& text) {
  std::vector<PourStep> pours;
  std::istringstream in(text);
  std::string pour;
  while (in >> pour) {
    const size_t dash = pour.find('-');
    if (dash == std::string::npos) return {};
    pours.push_back({std::stoi(pour.substr(0, dash)), std::stoi(pour.substr(dash + 1))});
  }
  return pours;
}

// Solving all 3000 levels exactly takes minutes in a sanitizer build, so the check is split: the
// generator's stored solution of every level is replayed through the game's own board and must
// win it in exactly Par pours (so every level is winnable and Par is reachable), and a fixed
// sample is solved again exactly, which proves its Par is the fewest pours.
TEST_F(LevelTable, EveryLevelIsWonInParPoursAndParIsTheFewest) {
  std::ifstream in(std::filesystem::path(WS_SOURCE_DIR) / "tests/games/watersort/data/lvdata_solutions.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto records = LoadLocalTable::ProcessText(LevelSolution::Schema(), "lvdata_solutions", text.str());
  ASSERT_TRUE(records.has_value());
  std::map<int32_t, std::vector<PourStep>> solutions;
  for (const auto& r : *records) {
    const auto& s = static_cast<const LevelSolution&>(*r);
    solutions[s.ID] = ParsePours(s.Solution);
  }
  for (int32_t id = 1; id <= kLevels; ++id) {
    const int32_t par = LevelsManager::GetSingleData(id)->Par;
    const std::vector<PourStep>& pours = solutions[id];
    if (static_cast<int32_t>(pours.size()) != par) {
      Problem(id, "the stored solution has " + std::to_string(pours.size()) + " pours, Par is " + std::to_string(par));
      continue;
    }
    GameParams::CurLv = id;
    WaterSortCtrl ctrl;
    ctrl.SetData(id);
    bool legal = true, wonEarly = false;
    for (const PourStep& p : pours) {
      wonEarly = wonEarly || ctrl.IsWin();
      legal = legal && ctrl.Pour(p.from, p.to) > 0;
    }
    if (!legal || wonEarly || !ctrl.IsWin()) Problem(id, "the stored solution does not win the game's board");
    ctrl.Reset();
  }
  std::vector<int32_t> sample;
  for (int32_t id = 1; id <= 12; ++id) sample.push_back(id);
  for (int32_t id = 500; id <= kLevels; id += 500) sample.push_back(id - 1);
  for (int32_t id : sample) {
    const WaterSort::SolveResult exact = Solver::Solve(BoardOf(id));
    if (!exact.optimal || exact.Pours() != LevelsManager::GetSingleData(id)->Par) {
      Problem(id, "the exact search gives " + std::to_string(exact.Pours()) + " pours");
    }
  }
  EXPECT_EQ(problemCount, 0) << Problems();
}

TEST_F(LevelTable, GuideLevelsAreWonByTheGuidesPours) {
  struct Step {
    PourStep pour;
    int32_t colour;     // the colour the guide text names for this pour
    bool intoEmpty;     // "任何颜色都可以倒入空瓶"
  };
  const std::pair<int32_t, std::vector<Step>> guides[] = {
      {1, {{{0, 1}, 1, false}}},
      {2, {{{0, 2}, 1, true}, {{1, 0}, 2, false}, {{1, 2}, 1, false}}},
  };
  for (const auto& [level, steps] : guides) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    GameParams::CurLv = level;
    WaterSortCtrl ctrl;
    ASSERT_TRUE(ctrl.SetData(level));
    for (const Step& s : steps) {
      EXPECT_FALSE(ctrl.IsWin());
      const WaterSort::PourJudge judge = ctrl.Group->JudgePour(s.pour.from, s.pour.to);
      ASSERT_TRUE(judge.legal);
      EXPECT_EQ(judge.color, s.colour);
      int32_t layer = 0, num = 0;
      const int32_t targetTop = ctrl.Group->Bottles[s.pour.to]->GetTopColor(layer, num);
      EXPECT_EQ(targetTop, s.intoEmpty ? 0 : s.colour);
      ctrl.Pour(s.pour.from, s.pour.to);
    }
    EXPECT_TRUE(ctrl.IsWin());
    EXPECT_EQ(LevelsManager::GetSingleData(level)->Par, static_cast<int32_t>(steps.size()));
  }
}

TEST_F(LevelTable, DifficultyClimbsWithoutSpikes) {
  std::vector<int32_t> par(kLevels + 1), colours(kLevels + 1);
  for (int32_t id = 1; id <= kLevels; ++id) {
    par[id] = LevelsManager::GetSingleData(id)->Par;
    colours[id] = LevelsManager::GetSingleData(id)->Count - 2;
  }
  auto median = [](std::vector<int32_t> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  for (int32_t id = 4; id <= kLevels; ++id) {
    std::vector<int32_t> around;
    for (int32_t j = std::max(3, id - 5); j <= std::min(kLevels, id + 5); ++j) {
      if (j != id) around.push_back(par[j]);
    }
    // A harder level stands out by a pour or two, a tenth at most, never more.
    const int32_t m = median(around);
    if (par[id] > m + std::max(2, m / 5)) Problem(id, "Par " + std::to_string(par[id]) + " next to " + std::to_string(m));
  }
  // Blocks of 100 levels: the typical level never gets easier.
  int32_t previous = 0;
  for (int32_t from = 3; from + 99 <= kLevels; from += 100) {
    const int32_t m = median(std::vector<int32_t>(par.begin() + from, par.begin() + from + 100));
    if (m < previous) Problem(from, "the block median falls to " + std::to_string(m));
    previous = m;
  }
  EXPECT_EQ(problemCount, 0) << Problems();
  EXPECT_EQ(*std::max_element(colours.begin() + 3, colours.end()), 17);
  EXPECT_LE(colours[3], 4);
}

TEST_F(LevelTable, LevelsPast3000PlayTheRecordsOf2000To2999) {
  const std::pair<int32_t, int32_t> cases[] = {{3000, 3000}, {3001, 2001}, {4000, 2000}, {4001, 2001}};
  for (auto [level, key] : cases) {
    GameParams::CurLv = level;
    ASSERT_NE(GameParams::GetCurLvCfg(), nullptr);
    EXPECT_EQ(GameParams::GetCurLvCfg()->ID, key);
    WaterSortCtrl ctrl;
    EXPECT_TRUE(ctrl.SetData(level));
    EXPECT_EQ(ctrl.Group->GetSlots(), BoardOf(key));
  }
}

}  // namespace
