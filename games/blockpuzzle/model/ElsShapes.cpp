/*
 * Holds the fixed table of piece shapes, the weights that steer the deal by score, and the packing
 * of a piece into one integer. Lookups by kind and rotation go through Catalogue and answer bad
 * indices with an empty result, which the board code takes as a piece that fits nowhere. Position
 * in the table is the kind's number and position in its list is the rotation's number, so
 * reordering either changes the meaning of stored pieces.
 */
#include "games/blockpuzzle/model/ElsShapes.h"

#include <vector>

namespace Els {

namespace {

struct Kind {
  std::string_view name;
  std::vector<std::vector<CellPos>> rotations;
};

using R = std::vector<CellPos>;

const std::array<Kind, kKindCount>& Catalogue() {
  // Built once on first use and kept for the rest of the program, which lets Cells hand out spans
  // into it without copying.
  static const std::array<Kind, kKindCount> kinds = [] {
    std::array<Kind, kKindCount> k;
    // Indices have to follow the order of ElsKind. Each rotation starts with {0, 0}, the anchor,
    // and the other offsets are counted from it.
    k[0] = {"Zfx1_1", {R{{0, 0}}}};
    k[1] = {"Zfx1x2", {R{{0, 0}, {0, 1}}, R{{0, 0}, {1, 0}}}};
    k[2] = {"Zfx1x2_1",
            {R{{0, 0}, {0, 1}, {1, 1}}, R{{0, 0}, {0, -1}, {1, -1}}, R{{0, 0}, {1, 0}, {1, 1}},
             R{{0, 0}, {1, 0}, {1, -1}}}};
    k[3] = {"Zfx1x3", {R{{0, 0}, {0, 1}, {0, 2}}, R{{0, 0}, {1, 0}, {2, 0}}}};
    k[4] = {"Zfx1x4", {R{{0, 0}, {0, 1}, {0, 2}, {0, 3}}, R{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}};
    k[5] = {"Zfx1x5", {R{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, R{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}};
    k[6] = {"Zfx1x2_1_1",
            {R{{0, 0}, {1, 0}, {1, 1}, {1, 2}}, R{{0, 0}, {1, 0}, {2, 0}, {2, -1}}, R{{0, 0}, {0, 1}, {0, 2}, {1, 2}},
             R{{0, 0}, {0, -1}, {1, -1}, {2, -1}}}};
    // The mirror image of kind 6; no rotation turns one into the other, so both need an entry.
    k[7] = {"Zfx2x1_1_1",
            {R{{0, 0}, {0, -1}, {0, -2}, {1, -2}}, R{{0, 0}, {1, 0}, {2, 0}, {2, 1}},
             R{{0, 0}, {1, 0}, {1, -1}, {1, -2}}, R{{0, 0}, {0, 1}, {1, 1}, {2, 1}}}};
    k[8] = {"Zfx2x2", {R{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}};
    k[9] = {"Zfx1x3_1_1",
            {R{{0, 0}, {0, -1}, {0, -2}, {1, -2}, {2, -2}}, R{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
             R{{0, 0}, {1, 0}, {2, 0}, {2, -1}, {2, -2}}, R{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}}};
    const auto& r9 = k[9].rotations;
    // The same four shapes as kind 9, starting one step later: rotation 0 here is rotation 1
    // there, and rotation 3 is its rotation 0.
    k[10] = {"Zfx3x1_1_1", {r9[1], r9[2], r9[3], r9[0]}};
    // Two rotations are enough, because a half turn gives the same shape again.
    k[11] = {"Zfx011x110", {R{{0, 0}, {1, 0}, {1, 1}, {2, 1}}, R{{0, 0}, {0, -1}, {1, -1}, {1, -2}}}};
    k[12] = {"Zfx011x110s", {R{{0, 0}, {1, 0}, {1, -1}, {2, -1}}, R{{0, 0}, {0, 1}, {1, 1}, {1, 2}}}};
    k[13] = {"Zfx3x3", {R{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}}};
    k[14] = {"Zfx_T",
             {R{{0, 0}, {1, 0}, {1, -1}, {2, 0}}, R{{0, 0}, {0, 1}, {0, 2}, {1, 1}}, R{{0, 0}, {1, 0}, {2, 0}, {1, 1}},
              R{{0, 0}, {1, -1}, {1, 0}, {1, 1}}}};
    k[15] = {"Zfx_T2",
             {R{{0, 0}, {1, 0}, {1, -1}, {1, -2}, {2, 0}}, R{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}},
              R{{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}}, R{{0, 0}, {1, 0}, {2, -1}, {2, 0}, {2, 1}}}};
    // Offsets can be negative in both directions. Rotation 2 reaches from -2 to 0 in x and y, so
    // its anchor has to be at (2, 2) or beyond to stay on the board.
    k[16] = {"Zfx_100x111x001",
             {R{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}, R{{0, 0}, {-1, 0}, {-1, 1}, {-1, 2}, {-2, 2}},
              R{{0, 0}, {0, -1}, {-1, -1}, {-2, -1}, {-2, -2}}, R{{0, 0}, {1, 0}, {1, -1}, {1, -2}, {2, -2}}}};
    k[17] = {"Zfx_11x10x10x10",
             {R{{0, 0}, {0, -1}, {0, -2}, {0, -3}, {1, -3}}, R{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}},
              R{{0, 0}, {1, 0}, {1, -1}, {1, -2}, {1, -3}}, R{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}}};
    k[18] = {"Zfx10x4",
             {R{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}, R{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, -1}},
              R{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}, R{{0, 0}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}}};
    k[19] = {"Zfx010x111x010", {R{{0, 0}, {1, 0}, {1, -1}, {2, 0}, {1, 1}}}};
    return k;
  }();
  return kinds;
}

}  // namespace

bool ValidKind(int32_t kind) { return kind >= 0 && kind < kKindCount; }

std::string_view KindName(int32_t kind) { return ValidKind(kind) ? Catalogue()[kind].name : std::string_view("none"); }

// An unknown kind has 0 rotations, so loops over them do not run and DecodePiece rejects each
// rotation number.
int32_t RotationCount(int32_t kind) {
  return ValidKind(kind) ? static_cast<int32_t>(Catalogue()[kind].rotations.size()) : 0;
}

std::span<const CellPos> Cells(int32_t kind, int32_t rotation) {
  if (!ValidKind(kind)) return {};
  const auto& rots = Catalogue()[kind].rotations;
  if (rotation < 0 || rotation >= static_cast<int32_t>(rots.size())) return {};
  return rots[static_cast<size_t>(rotation)];
}

// Weights are relative shares, not percentages; they add up to 1850 at score 0 and to 2924 from
// 3500 on. Zfx1x2 has weight at every score, which keeps the list in ElsRandom::Random from being
// empty.
int32_t Weight(int32_t kind, int32_t score) {
  switch (kind) {
    case Zfx1_1: return score < 100 ? 0 : 50;
    case Zfx1x2: return 100;
    case Zfx1x2_1: return 600;
    case Zfx1x3: return score < 1000 ? 300 : 100;
    case Zfx1x4: return score < 800 ? 300 : 100;
    case Zfx1x5: return score < 500 ? 300 : 50;
    case Zfx1x2_1_1:
    case Zfx2x1_1_1: return score < 300 ? 0 : 200;
    case Zfx2x2: return score < 500 ? 75 : 37;
    // This limit includes its score: the weight is still 0 at 200 and becomes 100 at 201, while
    // the other limits switch at the score they name.
    case Zfx1x3_1_1: return score <= 200 ? 0 : 100;
    case Zfx3x1_1_1: return 100;
    case Zfx011x110:
    case Zfx011x110s: return score < 1500 ? 0 : 100;
    case Zfx3x3: return score < 600 ? 75 : 37;
    case Zfx_T: return score < 1100 ? 0 : 200;
    case Zfx_T2: return score < 2000 ? 0 : 200;
    case Zfx_100x111x001: return score < 2500 ? 0 : 200;
    case Zfx_11x10x10x10:
    case Zfx10x4: return score < 3000 ? 0 : 200;
    case Zfx010x111x010: return score < 3500 ? 0 : 50;
    default: return 0;
  }
}

int32_t EncodePiece(const ElsPiece& piece) {
  if (piece.Empty()) return 0;
  // The + 1 keeps kind 0 apart from the empty slot's 0. Kind 9 with colour 3 and rotation 2 gives
  // 10 + 768 + 131072 = 131850.
  return piece.kind + 1 + piece.color * 256 + piece.rotation * 65536;
}

std::optional<ElsPiece> DecodePiece(int32_t value) {
  if (value == 0) return ElsPiece{};
  if (value < 0) return std::nullopt;
  ElsPiece p;
  p.kind = value % 256 - 1;
  p.color = value / 256 % 256;
  p.rotation = value / 65536;
  // The rotation limit depends on the kind: 65545 means kind 8 with rotation 1, and that kind has
  // only rotation 0. A value such as 256 decodes to kind -1 and fails here too.
  if (!ValidKind(p.kind) || p.color >= kColorMax || p.rotation >= RotationCount(p.kind)) return std::nullopt;
  return p;
}

}  // namespace Els
