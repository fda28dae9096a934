/*
 * Draws pieces by weight, deals the three tray pieces against the current board and judges whether
 * the game can go on. DealSet takes its draws from ElsRandom and tests them with the board's
 * FitsAnywhere; EvaluateOver uses the same test on the four slots and changes nothing.
 */
#include "games/blockpuzzle/model/ElsRules.h"

namespace Els {

ElsRandom::ElsRandom(Uniform uniform) : uniform_(std::move(uniform)) { RandomList.reserve(4096); }

int32_t ElsRandom::TotalWeight(int32_t score) {
  int32_t sum = 0;
  for (int32_t k = 0; k < kKindCount; ++k) sum += Weight(k, score);
  return sum;
}

ElsPiece ElsRandom::Random(int32_t score) {
  RandomList.clear();
  // Each kind is entered as often as its weight, so a uniform index is a weighted draw. At score 0
  // the list has 1850 entries: 0 to 99 are Zfx1x2 and 100 to 699 Zfx1x2_1.
  for (int32_t k = 0; k < kKindCount; ++k) RandomList.insert(RandomList.end(), static_cast<size_t>(Weight(k, score)), k);
  ElsPiece p;
  p.kind = RandomList[static_cast<size_t>(uniform_(static_cast<int32_t>(RandomList.size())))];
  p.color = uniform_(kColorMax);
  p.rotation = uniform_(RotationCount(p.kind));
  return p;
}

ElsPiece ElsRandom::Get(int32_t kind) {
  ElsPiece p;
  p.kind = ValidKind(kind) ? kind : Zfx1_1;
  p.color = uniform_(kColorMax);
  p.rotation = 0;
  return p;
}

DealResult DealSet(const ElsBoard& board, int32_t score, ElsRandom& random) {
  DealResult r;
  for (int32_t slot = 0; slot < 3; ++slot) {
    ElsPiece p = random.Random(score);
    // Slot 2 is never checked, and slots 0 and 1 share one count: 150 failures on slot 0 leave 50
    // for slot 1. Each piece is tested alone on the present board.
    while (slot < 2 && r.failedChecks < kMaxFailedChecks && !board.FitsAnywhere(p)) {
      ++r.failedChecks;
      if (r.failedChecks >= kMaxFailedChecks) break;  // the piece in hand is taken unchecked
      p = random.Random(score);
    }
    r.pieces[static_cast<size_t>(slot)] = p;
  }
  return r;
}

OverResult EvaluateOver(const ElsBoard& board, const std::array<ElsPiece, kBoxMax>& slots, bool pushAllowed,
                        bool canRotate) {
  OverResult r;
  bool anyTray = false, anyPlayable = false, trayStuck = true;
  for (int32_t i = 0; i < kBoxMax; ++i) {
    const ElsPiece& p = slots[static_cast<size_t>(i)];
    if (p.Empty()) continue;
    if (i < 3) anyTray = true;
    const bool asShown = board.FitsAnywhere(p);
    const bool rotated = !asShown && RotationCount(p.kind) > 1 && board.FitsAnyRotation(p.kind);
    // Set even when canRotate is false; slots 0 and 2 together give 1 + 4 = 5.
    if (rotated) r.switchLight = static_cast<uint8_t>(r.switchLight | (1u << i));
    const bool playable = asShown || (rotated && canRotate);
    r.fits[static_cast<size_t>(i)] = asShown;
    anyPlayable = anyPlayable || playable;
    if (i < 3 && !asShown) r.hintSlot = i;
    if (i < 3 && asShown) trayStuck = false;
  }
  const bool storageTaken = !slots[kStorageSlot].Empty();
  r.trayAllStuck = anyTray && trayStuck;
  // A playable piece in storage keeps the game going, as does an empty storage slot while the move
  // there is allowed.
  r.over = anyTray && !anyPlayable && (storageTaken || !pushAllowed);
  return r;
}

}  // namespace Els
