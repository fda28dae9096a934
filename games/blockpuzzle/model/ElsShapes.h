// The block-puzzle vocabulary without any UI: cell statuses, the twenty piece kinds with their
// rotations, the deal weights, the score bonus and the stored form of a piece.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Els {

enum class ElsStatus : int32_t {
  NONE = 0,       // free
  FILL = 1,       // occupied
  HIGHLIGHT = 2,  // the dragged piece's preview
  READY_BOM = 3,  // clears if the piece is dropped here
  NOUSE = 4,      // outside the tutorial's play area
  READY = 5,
};
inline constexpr int32_t kStatusCount = 6;

struct CellPos {
  int32_t x = 0;
  int32_t y = 0;
  constexpr bool operator==(const CellPos&) const = default;
};

inline constexpr int32_t kPanelWidth = 10;
inline constexpr int32_t kPanelHeight = 10;
inline constexpr int32_t kKindCount = 20;  // PoolType Zfx1_1 ... Zfx010x111x010
inline constexpr int32_t kColorMax = 8;
inline constexpr int32_t kMaxCells = 9;      // the 3 x 3 square

// The kinds by their pool names, 0 ... 19.
enum ElsKind : int32_t {
  Zfx1_1, Zfx1x2, Zfx1x2_1, Zfx1x3, Zfx1x4, Zfx1x5, Zfx1x2_1_1, Zfx2x1_1_1, Zfx2x2, Zfx1x3_1_1,
  Zfx3x1_1_1, Zfx011x110, Zfx011x110s, Zfx3x3, Zfx_T, Zfx_T2, Zfx_100x111x001, Zfx_11x10x10x10,
  Zfx10x4, Zfx010x111x010,
};

std::string_view KindName(int32_t kind);
bool ValidKind(int32_t kind);
int32_t RotationCount(int32_t kind);
// The cells of one rotation relative to the anchor (the first entry), in the kind's order.
std::span<const CellPos> Cells(int32_t kind, int32_t rotation);

// The deal weight of a kind at a score (ElsGroupBase.RandomValue with n = 20).
int32_t Weight(int32_t kind, int32_t score);
// 10 x (0 + 1 + ... + lines).
constexpr int32_t Bonus(int32_t lines) { return lines <= 0 ? 0 : 5 * lines * (lines + 1); }

// A piece of the tray or the storage slot.
struct ElsPiece {
  int32_t kind = -1;  // -1: none
  int32_t color = 0;
  int32_t rotation = 0;
  bool Empty() const { return kind < 0; }
  std::span<const CellPos> Cells() const { return Els::Cells(kind, rotation); }
  constexpr bool operator==(const ElsPiece&) const = default;
};

// "ElsGroups_" + slot: 0 empty, else kind + 1 + colour x 256, plus rotation x 65536 so that a
// restart shows the piece as it was dealt (older values read as rotation 0).
int32_t EncodePiece(const ElsPiece& piece);
// Empty piece for 0; nullopt for a value whose kind, colour or rotation does not exist.
std::optional<ElsPiece> DecodePiece(int32_t value);

}  // namespace Els
