/*
 * Keeps the grid of cells and answers where a piece fits, which lines it would fill and what
 * remains after a drop. Placement questions all end in Fits, which tests each offset of the piece
 * against the grid, while the preview and the drop both find full lines through GetBomBlock. A
 * preview writes into the same cells that Place uses, so it has to be undone with its own two
 * lists first: READY_BOM cells do not count as filled, and the lines they belong to would be
 * missed.
 */
#include "games/blockpuzzle/model/ElsBoard.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Els {

namespace {

bool Filled(ElsStatus s) { return s == ElsStatus::FILL || s == ElsStatus::HIGHLIGHT; }

}  // namespace

void ElsBoard::Reset() {
  for (auto& col : cells_) col.fill(ElsCell{});
}

// A cell covered by the preview stays open to the piece: it shows HIGHLIGHT, or READY_BOM with
// preStatus 0 when it lies in a lit line. A lit cell that was filled before has preStatus 1 and is
// refused.
bool ElsBoard::CanPush(int32_t x, int32_t y) const {
  const ElsCell& c = At(x, y);
  if (c.ready2Fill) return false;
  if (c.status == ElsStatus::NONE || c.status == ElsStatus::HIGHLIGHT) return true;
  return c.status == ElsStatus::READY_BOM && c.preStatus == 0;
}

bool ElsBoard::Fits(std::span<const CellPos> cells, int32_t x, int32_t y) const {
  // Without this test an empty piece would pass the loop unchecked and fit everywhere.
  if (cells.empty()) return false;
  for (const CellPos& c : cells) {
    const int32_t cx = x + c.x, cy = y + c.y;
    // Inside has to come first, because At indexes the grid without a bounds check.
    if (!Inside(cx, cy) || !CanPush(cx, cy)) return false;
  }
  return true;
}

// Trying only anchors on the board misses no placement, since the anchor is itself a cell of each
// catalogue shape.
bool ElsBoard::FitsAnywhere(std::span<const CellPos> cells) const {
  for (int32_t x = 0; x < kPanelWidth; ++x) {
    for (int32_t y = 0; y < kPanelHeight; ++y) {
      if (Fits(cells, x, y)) return true;
    }
  }
  return false;
}

bool ElsBoard::FitsAnyRotation(int32_t kind) const {
  for (int32_t r = 0; r < RotationCount(kind); ++r) {
    if (FitsAnywhere(Cells(kind, r))) return true;
  }
  return false;
}

int32_t ElsBoard::Placements(std::span<const CellPos> cells, CellPos* last) const {
  int32_t n = 0;
  for (int32_t x = 0; x < kPanelWidth; ++x) {
    for (int32_t y = 0; y < kPanelHeight; ++y) {
      if (!Fits(cells, x, y)) continue;
      ++n;
      // Overwritten at each hit, and left untouched when nothing fits, so read it only if the
      // count is above 0.
      if (last) *last = {x, y};
    }
  }
  return n;
}

int32_t ElsBoard::GetBomBlock(std::vector<CellPos>& out) const {
  // Marks the cells added during this call, so one full column crossing one full row gives 2 lines
  // but 19 cells.
  std::array<std::array<bool, kPanelHeight>, kPanelWidth> taken{};
  int32_t lines = 0;
  auto add = [&](int32_t x, int32_t y) {
    if (taken[static_cast<size_t>(x)][static_cast<size_t>(y)]) return;
    taken[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
    out.push_back({x, y});
  };
  for (int32_t x = 0; x < kPanelWidth; ++x) {
    bool full = true;
    for (int32_t y = 0; y < kPanelHeight && full; ++y) full = Filled(At(x, y).status);
    if (!full) continue;
    ++lines;
    for (int32_t y = 0; y < kPanelHeight; ++y) add(x, y);
  }
  for (int32_t y = 0; y < kPanelHeight; ++y) {
    bool full = true;
    for (int32_t x = 0; x < kPanelWidth && full; ++x) full = Filled(At(x, y).status);
    if (!full) continue;
    ++lines;
    for (int32_t x = 0; x < kPanelWidth; ++x) add(x, y);
  }
  return lines;
}

int32_t ElsBoard::ShowPreview(const ElsPiece& piece, int32_t x, int32_t y, std::vector<CellPos>& covered,
                              std::vector<CellPos>& lit) {
  for (const CellPos& c : piece.Cells()) {
    const CellPos at{x + c.x, y + c.y};
    ElsCell& cell = At(at.x, at.y);
    // The highlight has to be written before GetBomBlock runs, which then counts these cells as
    // filled.
    cell.status = ElsStatus::HIGHLIGHT;
    cell.color = piece.color;
    covered.push_back(at);
  }
  const int32_t lines = GetBomBlock(lit);
  // This walks the whole list, so lit must arrive empty: a cell already showing READY_BOM would
  // get preStatus 0, and the undo would free it although it was filled.
  for (const CellPos& c : lit) {
    ElsCell& cell = At(c.x, c.y);
    cell.preStatus = cell.status == ElsStatus::FILL ? 1 : 0;
    cell.status = ElsStatus::READY_BOM;
    if (cell.preStatus == 0) cell.color = piece.color;
  }
  return lines;
}

// Needs the lists of the matching ShowPreview. Filled cells get their status back and still have
// their colour, which the preview leaves alone.
void ElsBoard::UndoPreview(std::span<const CellPos> covered, std::span<const CellPos> lit) {
  for (const CellPos& c : lit) {
    ElsCell& cell = At(c.x, c.y);
    if (cell.status == ElsStatus::READY_BOM) cell.status = cell.preStatus ? ElsStatus::FILL : ElsStatus::NONE;
    cell.preStatus = 0;
  }
  for (const CellPos& c : covered) {
    ElsCell& cell = At(c.x, c.y);
    cell.status = ElsStatus::NONE;
    cell.ready2Fill = false;
  }
}

DropResult ElsBoard::Place(const ElsPiece& piece, int32_t x, int32_t y) {
  DropResult r;
  std::span<const CellPos> cells = piece.Cells();
  // A refused drop leaves the grid untouched and returns zero cells and zero lines.
  if (!Fits(cells, x, y)) return r;
  for (const CellPos& c : cells) {
    ElsCell& cell = At(x + c.x, y + c.y);
    cell.status = ElsStatus::FILL;
    cell.color = piece.color;
    cell.tips = 0;
    cell.ready2Fill = false;
  }
  r.cells = static_cast<int32_t>(cells.size());
  std::vector<CellPos> full;
  r.lines = GetBomBlock(full);
  r.bonus = Bonus(r.lines);
  r.cleared.reserve(full.size());
  for (const CellPos& f : full) {
    // The start value lies above any distance on the board, which is at most 9. A single cell
    // dropped on (3, 5) that completes column 3 gives 0 for itself, 1 for (3, 4) and (3, 6), and 5
    // for (3, 0).
    int32_t best = 1 << 20;
    for (const CellPos& c : cells) {
      best = std::min(best, std::max(std::abs(f.x - (x + c.x)), std::abs(f.y - (y + c.y))));
    }
    ElsCell& cell = At(f.x, f.y);
    // The colour has to be copied before the cell is wiped below.
    r.cleared.push_back({f, cell.color, best});
    cell = ElsCell{};
  }
  // A stable sort keeps cells at equal distance in the order GetBomBlock found them, columns
  // before rows.
  std::stable_sort(r.cleared.begin(), r.cleared.end(),
                   [](const ClearedCell& a, const ClearedCell& b) { return a.minDis < b.minDis; });
  return r;
}

std::string ElsBoard::SaveJson() const {
  nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
  for (int32_t x = 0; x < kPanelWidth; ++x) {
    for (int32_t y = 0; y < kPanelHeight; ++y) {
      const ElsCell& c = At(x, y);
      // The preview and the lines it lights are stored as what they cover: filled cells.
      ElsStatus s = c.status;
      if (s == ElsStatus::HIGHLIGHT) s = ElsStatus::FILL;
      if (s == ElsStatus::READY_BOM) s = c.preStatus ? ElsStatus::FILL : ElsStatus::NONE;
      if (s != ElsStatus::FILL) continue;
      keys.push_back(x * 10 + y);
      // A filled cell at (3, 7) with colour 2 is stored as key 37 and value 2 * 256 + 1 + 1 = 514.
      values.push_back(c.color * 256 + static_cast<int32_t>(s) + 1);
    }
  }
  return nlohmann::json{{"keys", keys}, {"values", values}}.dump();
}

bool ElsBoard::LoadJson(std::string_view json) {
  Reset();
  if (json.empty()) return true;
  // Resets again because cells read before the bad entry are already on the board.
  auto fail = [&](std::string_view why) {
    engine::log::Error("ZfxDic: {} ({}); the board starts empty", why, json.substr(0, 120));
    Reset();
    return false;
  };
  // With exceptions switched off, malformed text gives a discarded value, which fails the
  // is_object test below.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object() || !j.contains("keys") || !j.contains("values") || !j["keys"].is_array() ||
      !j["values"].is_array()) {
    return fail("not a saved board");
  }
  const auto& keys = j["keys"];
  const auto& values = j["values"];
  const size_t n = std::min(keys.size(), values.size());
  int32_t skipped = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!keys[i].is_number_integer() || !values[i].is_number_integer()) return fail("a cell that is not a number");
    const int64_t key = keys[i].get<int64_t>(), value = values[i].get<int64_t>();
    if (key < 0 || key >= kPanelWidth * kPanelHeight) return fail("a cell outside the board");
    if (value < 1) return fail("a cell without a status");
    // The reverse of SaveJson: 514 gives status 514 % 256 - 1 = 1 and colour 2. A value of 256
    // gives status -1 and is rejected.
    const int64_t status = value % 256 - 1;
    const int64_t color = value / 256 % 256;
    if (status < 0 || status >= kStatusCount) return fail("a status that does not exist");
    // The upper limit is needed because the colour is taken modulo 256: 65538 would otherwise pass
    // as colour 0.
    if (color >= kColorMax || value >= 256 * 256) return fail("a colour that does not exist");
    ElsCell& cell = At(static_cast<int32_t>(key / 10), static_cast<int32_t>(key % 10));
    if (status == static_cast<int64_t>(ElsStatus::FILL)) {
      cell.status = ElsStatus::FILL;
      cell.color = static_cast<int32_t>(color);
    } else if (status != static_cast<int64_t>(ElsStatus::NONE)) {
      ++skipped;  // a tutorial mark or a preview of an older save: the cell is free
    }
  }
  if (skipped > 0) engine::log::Warn("ZfxDic: {} cells that were neither free nor filled are left free", skipped);
  return true;
}

void ElsBoard::SetGuide(int32_t n) {
  Reset();
  // NOUSE cells refuse a piece and never complete a line, so only the gap freed below can take the
  // guide piece.
  for (auto& col : cells_) {
    for (ElsCell& c : col) c.status = ElsStatus::NOUSE;
  }
  auto fill = [&](int32_t x, int32_t y, int32_t color) {
    At(x, y).status = ElsStatus::FILL;
    At(x, y).color = color;
  };
  auto free = [&](int32_t x, int32_t y) { At(x, y).status = ElsStatus::NONE; };
  switch (n) {
    case 1:
      // Rows 4 and 5 with a 2 x 2 gap in columns 4 and 5.
      for (int32_t x = 0; x < kPanelWidth; ++x) {
        for (int32_t y = 4; y <= 5; ++y) {
          if (x == 4 || x == 5) free(x, y); else fill(x, y, 0);
        }
      }
      break;
    case 2:
      // Columns 4 ... 6 with the corner the rotated five-cell corner piece fills.
      for (int32_t x = 4; x <= 6; ++x) {
        for (int32_t y = 0; y < kPanelHeight; ++y) fill(x, y, 1);
      }
      // Freed after the columns are filled. The piece then completes all three columns: 3 lines
      // and 30 cells.
      for (CellPos c : {CellPos{4, 4}, CellPos{5, 4}, CellPos{6, 4}, CellPos{4, 5}, CellPos{4, 6}}) free(c.x, c.y);
      break;
    case 3:
      // Rows and columns 4 ... 6 with their 3 x 3 centre free.
      for (int32_t i = 0; i < kPanelWidth; ++i) {
        for (int32_t j = 4; j <= 6; ++j) {
          fill(i, j, 3);
          fill(j, i, 3);
        }
      }
      // The centre is freed last because the row and the column fills both cover it. Filling it
      // completes 6 lines with 30 + 30 - 9 = 51 cells.
      for (int32_t x = 4; x <= 6; ++x) {
        for (int32_t y = 4; y <= 6; ++y) free(x, y);
      }
      break;
    default:
      Reset();
      break;
  }
}

// Piece, anchor and the gap cut by SetGuide belong together, so a change to one needs the others
// changed too.
ElsPiece ElsBoard::GuidePiece(int32_t n) {
  switch (n) {
    case 1: return {Zfx2x2, 0, 0};
    case 2: return {Zfx1x3_1_1, 0, 0};  // rotation 0 of the corner: 111/100/100 from (4, 6)
    case 3: return {Zfx3x3, 0, 0};
    default: return {};
  }
}

CellPos ElsBoard::GuideAnchor(int32_t n) {
  switch (n) {
    case 1: return {4, 4};
    case 2: return {4, 6};
    case 3: return {4, 4};
    default: return {0, 0};
  }
}

// Counts settled cells only; while a preview is shown, the filled cells it lights are READY_BOM
// and drop out of the number.
int32_t ElsBoard::FilledCount() const {
  int32_t n = 0;
  for (const auto& col : cells_) {
    for (const ElsCell& c : col) n += c.status == ElsStatus::FILL ? 1 : 0;
  }
  return n;
}

}  // namespace Els
