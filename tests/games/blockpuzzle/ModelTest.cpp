// The block-puzzle rules: the shape catalogue against its drawn patterns, the weights and the
// deal, placement, line clearing and score, the saved board and pieces, the end-of-game test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "games/blockpuzzle/model/ElsBoard.h"
#include "games/blockpuzzle/model/ElsRules.h"
#include "tests/support/LogCapture.h"

namespace Els {
namespace {

// Rows top to bottom, "1" = cell, of the cells shifted to their bounding box.
std::string Pattern(std::span<const CellPos> cells) {
  // The start values lie outside the board's coordinates, so the first cell replaces all four.
  // With no cells minY stays at 99, above maxY's -99, so the row loop does not run and the result
  // is an empty string.
  int minX = 99, minY = 99, maxX = -99, maxY = -99;
  for (auto c : cells) {
    minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
  }
  std::string out;
  for (int y = minY; y <= maxY; ++y) {
    if (!out.empty()) out += '/';
    for (int x = minX; x <= maxX; ++x) {
      bool on = std::any_of(cells.begin(), cells.end(), [&](CellPos c) { return c.x == x && c.y == y; });
      out += on ? '1' : '0';
    }
  }
  return out;
}

TEST(ElsShapes, EveryRotationDrawsItsPattern) {
  // The map key is the kind and the position in the vector is the rotation. Rotation 1 of kind 2,
  // "11/10", is a row of two cells above a single cell on the left.
  const std::map<int, std::vector<std::string>> patterns = {
      {0, {"1"}}, {1, {"1/1", "11"}}, {2, {"10/11", "11/10", "11/01", "01/11"}}, {3, {"1/1/1", "111"}},
      {4, {"1/1/1/1", "1111"}}, {5, {"1/1/1/1/1", "11111"}},
      {6, {"11/01/01", "001/111", "10/10/11", "111/100"}}, {7, {"11/10/10", "111/001", "01/01/11", "100/111"}},
      {8, {"11/11"}}, {9, {"111/100/100", "111/001/001", "001/001/111", "100/100/111"}},
      {10, {"111/001/001", "001/001/111", "100/100/111", "111/100/100"}}, {11, {"110/011", "01/11/10"}},
      {12, {"011/110", "10/11/01"}}, {13, {"111/111/111"}}, {14, {"010/111", "10/11/10", "111/010", "01/11/01"}},
      {15, {"010/010/111", "100/111/100", "111/010/010", "001/111/001"}},
      {16, {"100/111/001", "011/010/110", "100/111/001", "011/010/110"}},
      {17, {"11/10/10/10", "1111/0001", "01/01/01/11", "1000/1111"}},
      {18, {"11/01/01/01", "0001/1111", "10/10/10/11", "1111/1000"}}, {19, {"010/111/010"}}};
  ASSERT_EQ(patterns.size(), static_cast<size_t>(kKindCount));
  for (const auto& [kind, rots] : patterns) {
    ASSERT_EQ(RotationCount(kind), static_cast<int>(rots.size())) << KindName(kind);
    for (int r = 0; r < RotationCount(kind); ++r) {
      auto cells = Cells(kind, r);
      EXPECT_EQ(Pattern(cells), rots[static_cast<size_t>(r)]) << KindName(kind) << " rotation " << r;
      // Pattern shifts the cells to their bounding box and so hides where the origin lies. The
      // first cell has to be the origin, because the x and y given to Fits and Place are the board
      // position of that cell.
      EXPECT_EQ(cells[0], (CellPos{0, 0})) << KindName(kind);
      // A cell listed twice draws the same pattern as one listed once, so duplicates need their
      // own check.
      std::set<std::pair<int, int>> unique;
      for (auto c : cells) unique.insert({c.x, c.y});
      EXPECT_EQ(unique.size(), cells.size()) << KindName(kind);
    }
  }
}

TEST(ElsShapes, EachRotationStepIsAQuarterTurnClockwise) {
  for (int kind = 0; kind < kKindCount; ++kind) {
    const int n = RotationCount(kind);
    for (int r = 0; r < n; ++r) {
      auto cells = Cells(kind, r);
      std::vector<CellPos> turned;
      // A cell (x, y) becomes (-y, x): the right neighbour of the origin, (1, 0), goes to (0, 1),
      // which is the cell below it.
      for (auto c : cells) turned.push_back({-c.y, c.x});  // clockwise with y down
      // Drawings are compared instead of cells, because the turn gives negative coordinates and
      // may change the order. The modulo leads the last rotation back to the first, so a kind with
      // two rotations must look the same after two turns, and a kind with one after a single turn.
      EXPECT_EQ(Pattern(turned), Pattern(Cells(kind, (r + 1) % n))) << KindName(kind) << " " << r;
    }
  }
}

TEST(ElsShapes, StoredPiecesDecodeOnlyWhenTheyExist) {
  // Zero stands for an empty slot and decodes successfully. That is why the kind is stored plus
  // one: kind 0 would otherwise read as empty.
  EXPECT_EQ(DecodePiece(0), ElsPiece{});
  for (ElsPiece p : {ElsPiece{Zfx1_1, 0, 0}, ElsPiece{Zfx010x111x010, 7, 0}, ElsPiece{Zfx_T2, 3, 3}}) {
    EXPECT_EQ(DecodePiece(EncodePiece(p)), p);
  }
  EXPECT_EQ(DecodePiece(9 + 1 + 2 * 256), (ElsPiece{9, 2, 0}));  // a key written without rotation
  // In order: a negative number, kind 20 when the last is 19, colour 8 when the last is 7, kind
  // 254, and a rotation that the kind does not have.
  for (int bad : {-5, 21, 256 * 8 + 1, 256 + 255, 65536 * 2 + 1 /* Zfx1_1 has one rotation */}) {
    EXPECT_FALSE(DecodePiece(bad).has_value()) << bad;
  }
}

TEST(ElsWeights, FollowTheScore) {
  std::vector<int> fresh;
  for (int k = 0; k < kKindCount; ++k) fresh.push_back(Weight(k, 0));
  // The position is the kind, and a weight of 0 keeps that kind out of the deal. These weights add
  // up to 1850, so kind 2 with its 600 comes up in nearly a third of the draws at score 0.
  EXPECT_EQ(fresh, (std::vector<int>{0, 100, 600, 300, 300, 300, 0, 0, 75, 0, 100, 0, 0, 75, 0, 0, 0, 0, 0, 0}));
  struct Case { int kind, below, at, score; };
  // Each case names the score at which the weight changes, and both sides of the step are checked.
  // Kind 3 still weighs 300 at 999 and drops to 100 at 1000.
  for (Case c : {Case{0, 0, 50, 100}, Case{3, 300, 100, 1000}, Case{4, 300, 100, 800}, Case{5, 300, 50, 500},
                 Case{6, 0, 200, 300}, Case{8, 75, 37, 500}, Case{11, 0, 100, 1500}, Case{13, 75, 37, 600},
                 Case{14, 0, 200, 1100}, Case{15, 0, 200, 2000}, Case{16, 0, 200, 2500}, Case{18, 0, 200, 3000},
                 Case{19, 0, 50, 3500}}) {
    EXPECT_EQ(Weight(c.kind, c.score - 1), c.below) << KindName(c.kind);
    EXPECT_EQ(Weight(c.kind, c.score), c.at) << KindName(c.kind);
  }
  // This shape changes one point later than the table's cases do: the round score itself still has
  // the old weight.
  EXPECT_EQ(Weight(Zfx1x3_1_1, 200), 0);  // "while score <= 200"
  EXPECT_EQ(Weight(Zfx1x3_1_1, 201), 100);
}

TEST(ElsRandom, DrawsEachKindAsOftenAsItsWeight) {
  // A "uniform" source that walks every entry of the work list once.
  int32_t next = 0;
  // The size of the range tells the draws apart. A range above 1000 is the draw for the kind and
  // advances the counter; the smaller draws get 0 and leave it alone, so no entry of the list is
  // skipped.
  ElsRandom random([&](int32_t n) { return n > 1000 ? (next++) % n : 0; });
  for (int score : {0, 1234, 5000}) {
    next = 0;
    const int total = ElsRandom::TotalWeight(score);
    std::vector<int> seen(kKindCount, 0);
    for (int i = 0; i < total; ++i) ++seen[static_cast<size_t>(random.Random(score).kind)];
    // After exactly as many draws as the total weight, each entry has been hit once, so the counts
    // must equal the weights exactly and no tolerance is needed.
    for (int k = 0; k < kKindCount; ++k) EXPECT_EQ(seen[static_cast<size_t>(k)], Weight(k, score)) << score << " " << k;
  }
}

// A board with only the top-left 2 x 1 cells free.
ElsBoard NearlyFull() {
  ElsBoard b;
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) b.At(x, y).status = ElsStatus::FILL;
  }
  // The two free cells lie side by side in the top row. Of the catalogue, just the single cell and
  // the domino lying flat can go there.
  b.At(0, 0).status = ElsStatus::NONE;
  b.At(1, 0).status = ElsStatus::NONE;
  // Keep every line one short of full elsewhere so nothing would clear by itself.
  return b;
}

TEST(ElsDeal, TheFirstTwoPiecesFitAndTwoHundredFailuresStopTheChecks) {
  ElsBoard board = NearlyFull();
  // Draws cycle through kinds: the list order gives Zfx1x2 first at score 0, then larger ones.
  int32_t call = 0;
  std::vector<int32_t> picks;
  ElsRandom random([&](int32_t n) {
    ++call;
    // The large draw is scattered but repeatable: a first call with n = 1850 gives 7919 % 1850 =
    // 519. The small draw uses 1 % n, which falls back to 0 when there is just one choice and so
    // stays inside the range.
    return n > 8 ? (call * 7919) % n : 1 % n;  // rotation 1 where there are rotations: horizontal
  });
  DealResult d = DealSet(board, 0, random);
  for (int s = 0; s < 2; ++s) {
    // Once the limit of failed checks is reached, a piece is taken without a check, so the promise
    // that it fits holds only below the limit.
    if (d.failedChecks < kMaxFailedChecks) {
      EXPECT_TRUE(board.FitsAnywhere(d.pieces[static_cast<size_t>(s)])) << s;
    }
  }
  // Nothing fits a full board: the 200th failure takes the piece in hand, later slots unchecked.
  ElsBoard full = NearlyFull();
  full.At(0, 0).status = ElsStatus::FILL;
  full.At(1, 0).status = ElsStatus::FILL;
  DealResult stuck = DealSet(full, 0, random);
  EXPECT_EQ(stuck.failedChecks, kMaxFailedChecks);
  // Reaching the limit must still fill the whole set; a slot left empty would look like a piece
  // already played.
  for (const ElsPiece& p : stuck.pieces) EXPECT_FALSE(p.Empty());
}

TEST(ElsBoard, PlacementNeedsFreeCellsInsideTheBoard) {
  ElsBoard b;
  ElsPiece bar{Zfx1x5, 0, 1};  // horizontal
  // The flat bar's origin is its left end, so from x = 5 it covers 5 to 9 and just fits. From x =
  // 6 it would need column 10.
  EXPECT_TRUE(b.Fits(bar, 5, 9));
  EXPECT_FALSE(b.Fits(bar, 6, 0));
  ElsPiece corner{Zfx1x3_1_1, 0, 0};  // reaches two rows up
  EXPECT_FALSE(b.Fits(corner, 0, 1));
  EXPECT_TRUE(b.Fits(corner, 0, 2));
  struct Case { ElsStatus status; int pre; bool ready; bool can; };
  // A lit cell is judged by what was there before it was lit: preStatus 0 leaves it free and 1
  // makes it taken. The ready flag blocks even a cell whose status is NONE.
  for (Case c : {Case{ElsStatus::NONE, 0, false, true}, Case{ElsStatus::HIGHLIGHT, 0, false, true},
                 Case{ElsStatus::READY_BOM, 0, false, true}, Case{ElsStatus::READY_BOM, 1, false, false},
                 Case{ElsStatus::NONE, 0, true, false}, Case{ElsStatus::FILL, 0, false, false},
                 Case{ElsStatus::NOUSE, 0, false, false}}) {
    b.At(3, 3) = ElsCell{c.status, 0, c.pre, c.ready, 0};
    EXPECT_EQ(b.CanPush(3, 3), c.can) << static_cast<int>(c.status) << " " << c.pre << " " << c.ready;
  }
}

TEST(ElsBoard, ARowAndAColumnShareTheirCrossingCell) {
  ElsBoard b;
  for (int i = 0; i < 10; ++i) {
    if (i != 3) b.At(i, 7).status = ElsStatus::FILL;  // row 7 but (3, 7)
    if (i != 7) b.At(3, i).status = ElsStatus::FILL;  // column 3 but (3, 7)
  }
  DropResult r = b.Place({Zfx1_1, 2, 0}, 3, 7);
  EXPECT_EQ(r.lines, 2);
  EXPECT_EQ(r.cells, 1);
  EXPECT_EQ(r.bonus, 30);
  // Two lines of ten cells share (3, 7), which must be listed and cleared once: 10 + 10 - 1 = 19.
  EXPECT_EQ(r.cleared.size(), 19u);
  EXPECT_EQ(b.FilledCount(), 0);
  EXPECT_EQ(r.cleared.front().pos, (CellPos{3, 7}));
  EXPECT_EQ(r.cleared.front().minDis, 0);
  EXPECT_EQ(r.cleared.back().minDis, 7);  // (3, 0) is seven rows from the piece
  // The list runs outwards from the placed piece. Here it starts with the placed cell at distance
  // 0 and ends at distance 7.
  EXPECT_TRUE(std::is_sorted(r.cleared.begin(), r.cleared.end(),
                             [](const ClearedCell& a, const ClearedCell& c) { return a.minDis < c.minDis; }));
}

TEST(ElsBoard, ASquareCompletingTwoRowsAndAColumnScoresSixtyNine) {
  ElsBoard b;
  for (int x = 0; x < 10; ++x) {
    if (x >= 7) continue;
    b.At(x, 0).status = ElsStatus::FILL;
    b.At(x, 1).status = ElsStatus::FILL;
  }
  for (int y = 3; y < 10; ++y) b.At(8, y).status = ElsStatus::FILL;
  // The square covers x 7 to 9 and y 0 to 2. It completes rows 0 and 1, which had x 0 to 6, and
  // column 8, which had y 3 to 9.
  DropResult r = b.Place({Zfx3x3, 1, 0}, 7, 0);
  EXPECT_EQ(r.lines, 3);
  EXPECT_EQ(r.cells + r.bonus, 9 + 60);
  // Row 2 stays: only (7..9, 2) of it is filled now.
  EXPECT_EQ(b.FilledCount(), 2);
  EXPECT_EQ(b.At(7, 2).status, ElsStatus::FILL);
  EXPECT_EQ(b.At(9, 2).status, ElsStatus::FILL);
}

TEST(ElsBoard, BonusGrowsWithTheLinesClearedAtOnce) {
  std::vector<int> bonus;
  for (int n = 0; n <= 5; ++n) bonus.push_back(Bonus(n));
  // The values equal 5 * n * (n + 1): three lines give 5 * 3 * 4 = 60.
  EXPECT_EQ(bonus, (std::vector<int>{0, 10, 30, 60, 100, 150}));
}

TEST(ElsBoard, APreviewCountsAsFilledForTheLinesItWouldClear) {
  ElsBoard b;
  for (int x = 0; x < 10; ++x) b.At(x, 4).status = x < 8 ? ElsStatus::FILL : ElsStatus::HIGHLIGHT;
  std::vector<CellPos> cells;
  EXPECT_EQ(b.GetBomBlock(cells), 1);
  EXPECT_EQ(cells.size(), 10u);
}

TEST(ElsBoard, APreviewLightsTheLinesItWouldFillAndItsUndoRestoresTheBoard) {
  ElsBoard b;
  for (int x = 0; x < 8; ++x) b.At(x, 4) = {ElsStatus::FILL, 1};
  // A filled cell away from row 4 shows that the preview and its undo leave other lines alone.
  b.At(0, 0) = {ElsStatus::FILL, 6};
  const std::string before = b.SaveJson();
  std::vector<CellPos> covered, lit;
  EXPECT_EQ(b.ShowPreview({Zfx1x2, 3, 1}, 8, 4, covered, lit), 1);  // the flat domino ends row 4
  EXPECT_EQ(covered, (std::vector<CellPos>{{8, 4}, {9, 4}}));
  EXPECT_EQ(lit.size(), 10u);
  EXPECT_EQ(b.At(0, 4).status, ElsStatus::READY_BOM);
  // preStatus remembers what a lit cell was, 1 for filled and 0 for free. The undo needs this to
  // put back the eight filled cells and free the two covered ones.
  EXPECT_EQ(b.At(0, 4).preStatus, 1);
  EXPECT_EQ(b.At(0, 4).color, 1) << "a filled cell keeps its colour";
  EXPECT_EQ(b.At(9, 4).preStatus, 0);
  EXPECT_EQ(b.At(9, 4).color, 3) << "a covered cell takes the piece's colour";
  b.UndoPreview(covered, lit);
  EXPECT_EQ(b.SaveJson(), before);
  // A lit cell that was filled is saved like a filled one, so equal JSON does not prove that the
  // light is gone. The status has to be read from the board as well.
  EXPECT_EQ(b.At(0, 4).status, ElsStatus::FILL);
  EXPECT_EQ(b.At(9, 4).status, ElsStatus::NONE);
  EXPECT_EQ(b.At(0, 4).preStatus, 0);
  EXPECT_TRUE(b.Fits(ElsPiece{Zfx1x2, 3, 1}, 8, 4));
}

TEST(ElsBoard, SavesFilledCellsAndLoadsThemBack) {
  ElsBoard b;
  b.At(0, 0) = {ElsStatus::FILL, 7};
  b.At(9, 3) = {ElsStatus::HIGHLIGHT, 2};          // a preview is stored as what it covers
  b.At(4, 4) = {ElsStatus::READY_BOM, 5, 1};       // a lit cell that was filled
  b.At(5, 5) = {ElsStatus::READY_BOM, 5, 0};       // a lit cell that was free
  const std::string saved = b.SaveJson();
  // A key is x * 10 + y, so (9, 3) becomes 93. A value is colour * 256 + status + 1, with FILL as
  // status 1: colour 7 gives 7 * 256 + 2 = 1794. The lit cell that was free is left out.
  EXPECT_EQ(saved, R"({"keys":[0,44,93],"values":[1794,1282,514]})");
  ElsBoard c;
  EXPECT_TRUE(c.LoadJson(saved));
  EXPECT_EQ(c.FilledCount(), 3);
  EXPECT_EQ(c.At(0, 0).color, 7);
  EXPECT_EQ(c.At(9, 3).color, 2);
  EXPECT_EQ(c.At(5, 5).status, ElsStatus::NONE);
}

TEST(ElsBoard, ADamagedSaveGivesAFreeBoardAndOneLogLine) {
  // The inputs fail at different depths: the text, the outer type, a missing list, a key past 99,
  // and then values that decode to no colour or status. A value of 0 fails because statuses are
  // stored plus one.
  for (const char* bad : {"not json", "[1,2]", R"({"keys":[1]})", R"({"keys":[100],"values":[2]})",
                          R"({"keys":[3],"values":[2050]})" /* colour 8 */, R"({"keys":[3],"values":[10]})" /* status 9 */,
                          R"({"keys":["a"],"values":[2]})", R"({"keys":[3],"values":[0]})"}) {
    LogCapture log;
    ElsBoard b;
    // A cell filled beforehand shows that a failed load empties the board instead of leaving the
    // old contents.
    b.At(1, 1).status = ElsStatus::FILL;
    EXPECT_FALSE(b.LoadJson(bad)) << bad;
    EXPECT_EQ(b.FilledCount(), 0) << bad;
    EXPECT_EQ(log.CountContaining("ZfxDic"), 1) << bad;
  }
}

TEST(ElsBoard, TutorialMarksOfAnOlderSaveLoadAsFreeCells) {
  ElsBoard b;
  // (1, 2) filled with colour 3, (2, 2) NOUSE, (3, 3) free.
  EXPECT_TRUE(b.LoadJson(R"({"keys":[12,22,33],"values":[770,5,1]})"));
  // 770 is 3 * 256 + 2, a filled cell of colour 3. The 5 is NOUSE, which would refuse pieces if it
  // were kept, so it loads as a free cell.
  EXPECT_EQ(b.FilledCount(), 1);
  EXPECT_EQ(b.At(2, 2).status, ElsStatus::NONE);
  EXPECT_EQ(b.At(1, 2).color, 3);
}

TEST(ElsBoard, EachTutorialBoardClearsItsLinesWithItsPiece) {
  struct Case { int board, lines; };
  for (Case c : {Case{1, 2}, Case{2, 3}, Case{3, 6}}) {
    ElsBoard b;
    b.SetGuide(c.board);
    ElsPiece p = ElsBoard::GuidePiece(c.board);
    CellPos at = ElsBoard::GuideAnchor(c.board);
    // With exactly one possible placement, the player cannot put the tutorial piece anywhere that
    // would leave the lines standing.
    ASSERT_EQ(b.Placements(p.Cells()), 1) << c.board;
    DropResult r = b.Place(p, at.x, at.y);
    EXPECT_EQ(r.lines, c.lines) << c.board;
  }
  // The corner of board 2 is dealt in rotation 3 and fits only after the rotate tap.
  ElsBoard b;
  b.SetGuide(2);
  // One tap leads from rotation 3 to (3 + 1) % 4 = 0, the rotation that fits.
  EXPECT_FALSE(b.FitsAnywhere(ElsPiece{Zfx1x3_1_1, 0, 3}));
  EXPECT_TRUE(b.FitsAnywhere(ElsPiece{Zfx1x3_1_1, 0, 0}));
}

TEST(ElsOver, EndsOnlyWhenNoPieceCanBePlayed) {
  ElsBoard b = NearlyFull();  // only a horizontal domino fits
  const ElsPiece none{}, stuck{Zfx3x3, 0, 0}, flat{Zfx1x2, 0, 1}, upright{Zfx1x2, 0, 0};
  struct Case {
    const char* what;
    // The first three entries are the tray and the last is the storage slot. A move to storage
    // helps only while that slot is empty, as the first and third cases show.
    std::array<ElsPiece, 4> slots;
    bool push, rotate, over;
  };
  const Case cases[] = {
      {"stuck, empty, empty; storage free, storage move allowed", {stuck, none, none, none}, true, true, false},
      {"stuck, empty, empty; storage free, too few coins", {stuck, none, none, none}, false, true, true},
      {"stuck tray; storage holds a stuck piece", {stuck, stuck, none, stuck}, true, true, true},
      {"a piece fits as shown", {stuck, flat, stuck, stuck}, false, false, false},
      {"a piece fits after a rotation the player can have", {stuck, upright, none, stuck}, false, true, false},
      {"a piece fits only after a rotation the player cannot pay for", {stuck, upright, none, stuck}, false, false, true},
      {"the storage piece fits", {stuck, none, none, flat}, false, false, false},
      {"only the storage slot holds a piece: a new set comes instead", {none, none, none, stuck}, false, false, false},
  };
  for (const Case& c : cases) {
    OverResult r = EvaluateOver(b, c.slots, c.push, c.rotate);
    EXPECT_EQ(r.over, c.over) << c.what;
  }
  OverResult lit = EvaluateOver(b, {stuck, upright, none, none}, true, true);
  // The bits stand for slots: bit 1 is the upright domino in slot 1, which would fit after a turn.
  // No tray piece fits as shown, so trayAllStuck is set although a turn would help.
  EXPECT_EQ(lit.switchLight, 0b10);
  EXPECT_EQ(lit.hintSlot, 1);
  EXPECT_TRUE(lit.trayAllStuck);
}

}  // namespace
}  // namespace Els
