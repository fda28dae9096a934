// The 10 x 10 board of Block Puzzle as data: which cells a piece may take, the lines a preview
// would fill, the drop with its clearing order, the tutorial boards and the saved form "ZfxDic".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/blockpuzzle/model/ElsShapes.h"

namespace Els {

struct ElsCell {
  ElsStatus status = ElsStatus::NONE;
  int32_t color = 0;
  int32_t preStatus = 0;    // 1 when the cell was filled before it showed READY_BOM
  bool ready2Fill = false;  // a dropped piece is landing here
  int32_t tips = 0;         // marked by the idle hint
};

// A cleared cell with the steps before it bursts: the Chebyshev distance to the placed piece.
struct ClearedCell {
  CellPos pos;
  int32_t color = 0;
  int32_t minDis = 0;
};

struct DropResult {
  int32_t cells = 0;
  int32_t lines = 0;
  int32_t bonus = 0;
  std::vector<ClearedCell> cleared;  // nearest the piece first
};

class ElsBoard {
 public:
  ElsBoard() { Reset(); }

  static bool Inside(int32_t x, int32_t y) { return x >= 0 && x < kPanelWidth && y >= 0 && y < kPanelHeight; }
  ElsCell& At(int32_t x, int32_t y) { return cells_[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
  const ElsCell& At(int32_t x, int32_t y) const { return cells_[static_cast<size_t>(x)][static_cast<size_t>(y)]; }

  // Every cell free, no hints, no marks.
  void Reset();
  // `_CanPush`: the cell may take a piece.
  bool CanPush(int32_t x, int32_t y) const;
  // The piece in this rotation fits with its anchor on (x, y).
  bool Fits(std::span<const CellPos> cells, int32_t x, int32_t y) const;
  bool Fits(const ElsPiece& p, int32_t x, int32_t y) const { return Fits(p.Cells(), x, y); }
  // `CheckCanPush`: some anchor (X-major) takes the piece in its rotation.
  bool FitsAnywhere(std::span<const CellPos> cells) const;
  bool FitsAnywhere(const ElsPiece& p) const { return FitsAnywhere(p.Cells()); }
  bool FitsAnyRotation(int32_t kind) const;
  // The number of anchors that take the piece; `last` gets the last one found (X-major).
  int32_t Placements(std::span<const CellPos> cells, CellPos* last = nullptr) const;

  // `GetBomBlock`: full columns then full rows, counting FILL and HIGHLIGHT as filled; the cells
  // of those lines (each once) are appended to `out`.
  int32_t GetBomBlock(std::vector<CellPos>& out) const;
  // The dragged piece's preview with its anchor on (x, y) (it must fit): its cells show
  // HIGHLIGHT in its colour and the cells of the lines it would fill READY_BOM, each remembering
  // in `preStatus` whether it was filled. The covered and the lit cells are appended to the two
  // lists; the number of lit lines is returned.
  int32_t ShowPreview(const ElsPiece& piece, int32_t x, int32_t y, std::vector<CellPos>& covered,
                      std::vector<CellPos>& lit);
  // Undoes a preview: the lit cells back to what they were, the covered cells free again.
  void UndoPreview(std::span<const CellPos> covered, std::span<const CellPos> lit);
  // Drops the piece with its anchor on (x, y) (it must fit): its cells become FILL, full lines
  // are found and their cells set free at once, ordered by their distance to the piece.
  DropResult Place(const ElsPiece& piece, int32_t x, int32_t y);

  // The saved form: {"keys": [x * 10 + y], "values": [colour * 256 + status + 1]} of the
  // filled cells.
  std::string SaveJson() const;
  // Loads a saved board. Only free and filled cells are kept; a text that is no such record, or
  // names a cell, colour or status that does not exist, gives one log line and a free board
  // (false). Empty text is a free board.
  bool LoadJson(std::string_view json);

  // The tutorial boards 1, 2 and 3: their pattern filled, every other cell NOUSE.
  void SetGuide(int32_t n);
  // The placement each tutorial board asks for (anchor and piece).
  static ElsPiece GuidePiece(int32_t n);
  static CellPos GuideAnchor(int32_t n);

  int32_t FilledCount() const;

 private:
  std::array<std::array<ElsCell, kPanelHeight>, kPanelWidth> cells_{};
};

}  // namespace Els
