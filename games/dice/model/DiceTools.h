// What the tool pieces, the gem blast and the two board clearings remove from the desk.
// Each answers the dice it took off, in map order, so the controller can show them go.
// Removing dice cannot make a group, so none of these starts a merge.
#pragma once

#include <cstdint>
#include <vector>

#include "games/dice/model/DiceTypes.h"

namespace Dice {

class DiceTools {
 public:
  // The bomb: the piece and the dice of its four orthogonal neighbours.
  static std::vector<Die> BoomXY(int32_t key);
  // A rocket leaves its cell first; false when it is no longer there (a bomb took it).
  static bool TakePiece(int32_t key, int32_t value);
  // Every die of the row of `key` (the row rocket) or of its column (the column rocket).
  static std::vector<Die> BoomX(int32_t key);
  static std::vector<Die> BoomY(int32_t key);
  // The gem blast: the eight cells around `key`.
  static std::vector<Die> BoomMax(int32_t key);
  // The end of a game: every die leaves at once (their keys, in map order), the saved board
  // empties and the generator's single-die countdown starts again.
  static std::vector<Die> DeleteAll();
  // A revive: the dice of nine distinct random cells (all 25 drawn from uniformly).
  static std::vector<Die> DeleteGrid();

 private:
  static void Take(int32_t key, std::vector<Die>& out);
};

}  // namespace Dice
