// Plays Block Puzzle through the real program and its automation driver: the tutorial and then a
// game by drags computed from the dump, each drop checked against the rules (cells placed plus
// 10 x (1 + ... + n) for n lines cleared, full rows and columns emptied); then a restart of the
// program must bring back the same board, tray and score.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/Session.h"
#include "tests/support/TestWorld.h"

namespace {

// The program for these games: seeded, with the driver helpers of Block Puzzle.
class PuzzleSession : public Session {
 public:
  explicit PuzzleSession(const std::filesystem::path& data) : Session(data, {}, 11) {}

  nlohmann::json Game() {
    nlohmann::json doc = Dump();
    return doc.is_object() && doc.contains("blockPuzzle") ? doc["blockPuzzle"] : nlohmann::json();
  }
  // Waits until nothing lands, bursts or animates.
  nlohmann::json Settle() {
    nlohmann::json g;
    for (int i = 0; i < 60; ++i) {
      Ask("wait 100");
      g = Game();
      if (g.is_object() && !g["busy"].get<bool>()) return g;
    }
    return g;
  }
};

using Board = std::vector<std::vector<int>>;  // [row][col]: 0 free, 1 a block, 2 outside the play area

struct Move {
  int slot = -1;
  int row = 0, col = 0;
};

bool Fits(const Board& b, const nlohmann::json& piece, int row, int col) {
  for (const auto& c : piece["cells"]) {
    int r = row + c[0].get<int>(), k = col + c[1].get<int>();
    if (r < 0 || r > 9 || k < 0 || k > 9 || b[static_cast<size_t>(r)][static_cast<size_t>(k)] != 0) return false;
  }
  return true;
}

// The rules, written out: place, then empty every full row and column; the score gained.
int Drop(Board& b, const nlohmann::json& piece, int row, int col, int& lines) {
  int cells = 0;
  for (const auto& c : piece["cells"]) {
    b[static_cast<size_t>(row + c[0].get<int>())][static_cast<size_t>(col + c[1].get<int>())] = 1;
    ++cells;
  }
  std::vector<int> fullRows, fullCols;
  for (int i = 0; i < 10; ++i) {
    bool r = true, k = true;
    for (int j = 0; j < 10; ++j) {
      r = r && b[static_cast<size_t>(i)][static_cast<size_t>(j)] == 1;
      k = k && b[static_cast<size_t>(j)][static_cast<size_t>(i)] == 1;
    }
    if (r) fullRows.push_back(i);
    if (k) fullCols.push_back(i);
  }
  for (int r : fullRows) {
    for (int j = 0; j < 10; ++j) b[static_cast<size_t>(r)][static_cast<size_t>(j)] = 0;
  }
  for (int k : fullCols) {
    for (int j = 0; j < 10; ++j) b[static_cast<size_t>(j)][static_cast<size_t>(k)] = 0;
  }
  lines = static_cast<int>(fullRows.size() + fullCols.size());
  return cells + 5 * lines * (lines + 1);
}

Board Occupied(const nlohmann::json& g) {
  Board b(10, std::vector<int>(10, 0));
  for (int r = 0; r < 10; ++r) {
    // Colour + 1 for a block, -1 outside the tutorial's play area.
    for (int c = 0; c < 10; ++c) {
      const int v = g["board"][r][c].get<int>();
      b[static_cast<size_t>(r)][static_cast<size_t>(c)] = v > 0 ? 1 : (v < 0 ? 2 : 0);
    }
  }
  return b;
}

// The placement that clears most lines, then the first found.
std::optional<Move> Choose(const nlohmann::json& g, const Board& b) {
  std::optional<Move> best;
  int bestLines = -1;
  for (int s = 0; s < 4; ++s) {
    const nlohmann::json& piece = s < 3 ? g["tray"][s] : g["storage"];
    if (piece.is_null()) continue;
    for (int r = 0; r < 10; ++r) {
      for (int c = 0; c < 10; ++c) {
        if (!Fits(b, piece, r, c)) continue;
        Board copy = b;
        int lines = 0;
        Drop(copy, piece, r, c, lines);
        if (lines > bestLines) {
          bestLines = lines;
          best = Move{s, r, c};
        }
      }
    }
  }
  return best;
}

std::string DragFor(const nlohmann::json& g, const Move& m) {
  const nlohmann::json& piece = m.slot < 3 ? g["tray"][m.slot] : g["storage"];
  const auto& cell = g["cells"][m.row][m.col];
  const int tx = cell[0].get<int>() + piece["dropOffset"][0].get<int>();
  const int ty = cell[1].get<int>() + piece["dropOffset"][1].get<int>();
  return "drag " + std::to_string(piece["from"][0].get<int>()) + " " + std::to_string(piece["from"][1].get<int>()) + " " +
         std::to_string(tx) + " " + std::to_string(ty) + " 300";
}

TEST(BlockPuzzlePlay, TheTutorialAndAGamePlayedByDragsFollowTheRulesAndSurviveARestart) {
  TempDir dir;
  nlohmann::json before;
  {
    PuzzleSession s(dir.Path());
    ASSERT_TRUE(s.Ok());
    s.Ask("wait 4000");
    ASSERT_EQ(s.Ask("send Start1010AddOne"), "ok none");
    nlohmann::json g = s.Settle();
    ASSERT_TRUE(g.is_object()) << "no blockPuzzle section in the dump";
    ASSERT_EQ(g["cells"].size(), 10u);
    ASSERT_EQ(g["tray"].size(), 3u);

    int drops = 0, totalLines = 0, tutorialRotations = 0;
    for (int move = 0; move < 40 && drops < 16; ++move) {
      g = s.Settle();
      ASSERT_FALSE(g["busy"].get<bool>());
      if (g["over"].get<bool>()) break;
      Board b = Occupied(g);
      std::optional<Move> m = Choose(g, b);
      if (!m) {
        // The tutorial's second board needs the corner turned: its rotate button.
        ASSERT_LT(tutorialRotations, 3) << "nothing fits and rotating does not help";
        ++tutorialRotations;
        EXPECT_EQ(s.Ask("click 1010AddOneWnd/rr_1"), "ok click 1010AddOneWnd/rr_1");
        s.Ask("wait 600");
        continue;
      }
      const nlohmann::json& piece = m->slot < 3 ? g["tray"][m->slot] : g["storage"];
      int lines = 0;
      Board expected = b;
      const int gain = Drop(expected, piece, m->row, m->col, lines);
      const int score = g["score"].get<int>();
      EXPECT_EQ(s.Ask(DragFor(g, *m)), "ok drag");
      nlohmann::json after = s.Settle();
      ASSERT_EQ(after["score"].get<int>(), score + gain) << "move " << move << " lines " << lines;
      // The tutorial's first four drops are followed by its next board; later boards are the game's.
      if (drops >= 4) {
        EXPECT_EQ(Occupied(after), expected) << "move " << move;
      }
      ++drops;
      totalLines += lines;
    }
    EXPECT_EQ(tutorialRotations, 1) << "the tutorial turns the corner piece once";
    EXPECT_GE(drops, 10);
    EXPECT_GE(totalLines, 2 + 3 + 6) << "the tutorial's three boards alone clear eleven lines";

    before = s.Settle();
    EXPECT_GT(before["score"].get<int>(), 0);
    EXPECT_EQ(s.Ask("quit"), "ok quit");
  }
  {
    PuzzleSession s(dir.Path());
    ASSERT_TRUE(s.Ok());
    s.Ask("wait 4000");
    s.Ask("send Start1010AddOne");
    nlohmann::json g = s.Settle();
    EXPECT_EQ(g["board"], before["board"]);
    EXPECT_EQ(g["score"], before["score"]);
    EXPECT_EQ(g["best"], before["best"]);
    for (int i = 0; i < 3; ++i) {
      if (before["tray"][i].is_null()) {
        EXPECT_TRUE(g["tray"][i].is_null()) << i;
        continue;
      }
      EXPECT_EQ(g["tray"][i]["kind"], before["tray"][i]["kind"]) << i;
      EXPECT_EQ(g["tray"][i]["cells"], before["tray"][i]["cells"]) << i;
    }
    EXPECT_EQ(g["storage"].is_null(), before["storage"].is_null());
    s.Ask("quit");
  }
}

}  // namespace
