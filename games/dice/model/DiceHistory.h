// The saved board "_DICE_HISTORY": {"keys": [cell keys], "values": [value + 10000 x mark]}
// in map order. Reading keeps what is valid and says once what it dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Dice {

class DiceHistory {
 public:
  static constexpr const char* kKey = "_DICE_HISTORY";

  struct Entry {
    int32_t key = 0, value = 0, mark = 0;
  };
  struct Decoded {
    bool readable = false;       // a record with two integer lists
    std::vector<Entry> entries;  // the valid entries, in the saved order
    int32_t dropped = 0;         // entries left out
    std::string problems;        // what was wrong, for the log line
  };

  // The record of the desk as it is (faces and gems only; a tool piece is on its way out).
  static std::string Encode();
  // Parses a saved board: entries with a cell of the desk not seen before, a value 1 ... 7
  // and a mark that exists; lists of different lengths are paired up to the shorter one.
  static Decoded Decode(std::string_view text);

  // Writes the desk, except while the first tutorial runs.
  static void Save();
  static void Clear();

  enum class Restore { Tutorial, NewGame, Restored };
  // The board part of entering the game: during the first tutorial nothing is read; an empty,
  // unreadable, empty-once-checked or full saved board starts a new game (the record is
  // cleared and the game data reset); otherwise the valid entries go onto free cells.
  static Restore LoadHistory();
};

}  // namespace Dice
