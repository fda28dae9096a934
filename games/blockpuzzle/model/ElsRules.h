// The rules around the board: the weighted choice of pieces, the refill of the tray, and the
// end-of-game test.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "games/blockpuzzle/model/ElsBoard.h"

namespace Els {

inline constexpr int32_t kBoxMax = 4;       // tray slots 0, 1, 2 and the storage slot 3
inline constexpr int32_t kStorageSlot = 3;
inline constexpr int32_t kMaxFailedChecks = 200;

// `ElsRandom`: a kind drawn by weight, a uniform colour and rotation. `uniform(n)` gives a
// uniform integer in [0, n).
class ElsRandom {
 public:
  using Uniform = std::function<int32_t(int32_t)>;
  explicit ElsRandom(Uniform uniform);

  ElsPiece Random(int32_t score);
  // A piece of that kind with a uniform colour, rotation 0.
  ElsPiece Get(int32_t kind);
  ElsPiece GetOne() { return Get(Zfx1_1); }
  // The sum of the weights at a score.
  static int32_t TotalWeight(int32_t score);

 private:
  Uniform uniform_;
  std::vector<int32_t> RandomList;
};

struct DealResult {
  std::array<ElsPiece, 3> pieces;
  int32_t failedChecks = 0;
};

// A new set for slots 0, 1, 2: the pieces of slots 0 and 1 must fit the board in their rotation,
// redrawn until they do; after 200 failed checks for the whole set the rest are taken as drawn.
DealResult DealSet(const ElsBoard& board, int32_t score, ElsRandom& random);

struct OverResult {
  bool over = false;
  uint8_t switchLight = 0;   // bit i: slot i's piece fits only in another rotation
  int32_t hintSlot = -1;     // the last tray piece that does not fit, for the storage hint
  bool trayAllStuck = false; // every tray piece is stuck (or the slot empty), at least one piece
  std::array<bool, kBoxMax> fits{};
};

// The end-of-game test over the four slots (pieces in their shown rotation). A piece counts as
// playable when it fits as shown or, while the player can still rotate (`canRotate`), in any of
// its rotations. The game is over when a tray slot holds a piece, no piece is playable, and the
// storage slot is occupied or the storage move is refused.
OverResult EvaluateOver(const ElsBoard& board, const std::array<ElsPiece, kBoxMax>& slots, bool pushAllowed,
                        bool canRotate);

}  // namespace Els
