// The saved board and the stored counters: what a game leaves in the store, what comes back,
// and what a damaged store gives (a log line and the valid part, never a crash).
#include <gtest/gtest.h>

#include "games/dice/model/DiceHistory.h"
#include "tests/games/dice/DiceModelWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

using Dice::DiceHistory;
using Dice::GlobalData;
using Dice::Key;

// Writes a dice board and its counters to the in-memory store, then loads them and compares desk,
// counters and log with what should survive. The board is one JSON text of parallel key and value
// lists, read by DiceHistory, while score, lives and the other counters have keys of their own,
// read by GlobalData. Tests either save through the model or put raw text and numbers straight
// into the store before loading.
class SavedBoard : public ::testing::Test {
 protected:
  DiceModelWorld w;
};

TEST_F(SavedBoard, AGameInProgressComesBackWithItsMarksAndCounters) {
  w.Board({"1 . . . .", ". 7 . . .", ". . . . .", ". . . . 6", ". . . . ."});
  // Placed directly because the board notation has no way to write a mark.
  Dice::DiceDataMgr::Place(Key(2, 2), 5, static_cast<int>(Dice::SUPER_DICE::LUCKY));
  Dice::DiceDataMgr::Place(Key(3, 3), Dice::kRowRocket, 0);
  DiceHistory::Save();
  // A key is x * 100 + y, so the 6 at (4,3) is 403. A value is mark * 10000 + die, so the marked 5
  // is 30005. The list runs by key, not by time: 403 was placed before 202. The rocket at 303 is
  // left out.
  EXPECT_EQ(PlayerPrefsMgr::GetString(DiceHistory::kKey),
            R"({"keys":[0,101,202,403],"values":[1,7,30005,6]})") << "tool pieces are not kept";
  // Set after the board was saved, so these two must reach the store by their own setters.
  GlobalData::SetScore(250);
  GlobalData::SetLife(1);

  // Drops the model's state but keeps the store, so what is checked below has to come from
  // loading.
  DiceModelWorld::Reset();
  GlobalData::Load();
  EXPECT_EQ(DiceHistory::LoadHistory(), DiceHistory::Restore::Restored);
  EXPECT_EQ(w.Text(), DiceModelWorld::Rows({"1 . . . .", ". 7 . . .", ". . 5 . .", ". . . . 6", ". . . . ."}));
  EXPECT_EQ(Dice::DiceDataMgr::TryGetValue(Key(2, 2))->SUPER_TYPE, static_cast<int>(Dice::SUPER_DICE::LUCKY));
  EXPECT_EQ(GlobalData::Score(), 250);
  EXPECT_EQ(GlobalData::Life(), 1);
  // The best score was not set by the test; it follows the score.
  EXPECT_EQ(GlobalData::HigthScore(), 250);
}

TEST_F(SavedBoard, AnEmptyOrFullSavedDeskStartsANewGame) {
  std::string full = R"({"keys":[)";
  std::string values;
  // Every entry is valid by itself, with dice running 1 to 6 and round again, so only the lack of
  // a free cell can turn this board down.
  for (int i = 0; i < 25; ++i) {
    full += std::to_string(Dice::KeyOfIndex(i)) + (i < 24 ? "," : "");
    values += std::to_string(1 + i % 6) + (i < 24 ? "," : "");
  }
  full += R"(],"values":[)" + values + "]}";
  for (const std::string& saved : {std::string(), std::string(R"({"keys":[],"values":[]})"), full}) {
    SCOPED_TRACE(saved);
    // Neither number is a new game's value, so the 0 and 3 expected below show a real reset.
    GlobalData::SetScore(90);
    GlobalData::SetLife(0);
    PlayerPrefsMgr::SetString(DiceHistory::kKey, saved);
    EXPECT_EQ(DiceHistory::LoadHistory(), DiceHistory::Restore::NewGame);
    EXPECT_TRUE(Dice::DiceDataMgr::Datas.Empty());
    EXPECT_EQ(GlobalData::Score(), 0);
    EXPECT_EQ(GlobalData::Life(), 3);
    EXPECT_EQ(PlayerPrefsMgr::GetString(DiceHistory::kKey), "");
  }
}

TEST_F(SavedBoard, ADamagedSavedBoardKeepsItsValidPartWithOneLogLine) {
  // Each entry is judged alone, and a bad one does not take its neighbours with it. Keys 5 and 105
  // mean row 5 and key 500 means column 5, all off the desk, while key 1 is (0,1) and keeps its 4.
  // Of the marked values 60001 is dropped, but 50002 splits into mark 5 and die 2 and stays. In
  // lists of unequal length, a key without a value is ignored.
  struct Case {
    const char* name;
    const char* saved;
    std::array<const char*, 5> board;  // "" rows: a new game
  } cases[] = {
      {"not JSON", "{keys: [0", {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}},
      {"no lists", R"({"keys":3,"values":"x"})", {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}},
      {"lists of different lengths", R"({"keys":[0,100,200],"values":[2,3]})",
       {"2 3 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}},
      {"keys outside the desk", R"({"keys":[5,105,-1,500,99999999999,1],"values":[1,1,1,1,1,4]})",
       {". . . . .", "4 . . . .", ". . . . .", ". . . . .", ". . . . ."}},
      {"a repeated key keeps the first", R"({"keys":[1,1],"values":[2,6]})",
       {". . . . .", "2 . . . .", ". . . . .", ". . . . .", ". . . . ."}},
      {"values without a picture (8 to 15) and tools", R"({"keys":[0,1,2,3],"values":[8,15,101,3]})",
       {". . . . .", ". . . . .", ". . . . .", "3 . . . .", ". . . . ."}},
      {"marks that do not exist and negative numbers", R"({"keys":[0,1,2,3],"values":[60001,-5,-10003,50002]})",
       {". . . . .", ". . . . .", ". . . . .", "2 . . . .", ". . . . ."}},
      {"entries that are no integers", R"({"keys":[0,"1",2.5],"values":[3,3,3]})",
       {"3 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiceModelWorld::Reset();
    PlayerPrefsMgr::SetString(DiceHistory::kKey, c.saved);
    // Created anew for each case just before loading, so lines from earlier cases are not counted.
    LogCapture log;
    DiceHistory::LoadHistory();
    EXPECT_EQ(w.Text(), DiceModelWorld::Rows(c.board));
    // One line per board, however many entries are bad: the case with five keys off the desk still
    // logs once.
    EXPECT_EQ(log.CountContaining("saved board"), 1);
  }
}

TEST_F(SavedBoard, StoredCountersOutOfRangeAreClampedAndTheBestRisesWithTheScore) {
  PlayerPrefsMgr::SetInt(GlobalData::kScoreKey, -40);
  PlayerPrefsMgr::SetInt(GlobalData::kFreeReviveKey, 12);
  PlayerPrefsMgr::SetInt(GlobalData::kShuffleCountKey, -3);
  PlayerPrefsMgr::SetInt(GlobalData::kHasStarKey, 7);
  PlayerPrefsMgr::SetInt(GlobalData::kMaxScoreKey, -1);
  LogCapture log;
  GlobalData::Load();
  EXPECT_EQ(GlobalData::Score(), 0);
  EXPECT_EQ(GlobalData::Life(), 3);
  EXPECT_EQ(GlobalData::ShuffleCount(), 0);
  EXPECT_TRUE(GlobalData::HasMark(Dice::SUPER_DICE::STAR));
  EXPECT_EQ(GlobalData::HigthScore(), 0);
  // One line for each of the five bad counters stored above.
  EXPECT_EQ(log.CountContaining("out of range"), 5);
  EXPECT_EQ(PlayerPrefsMgr::GetInt(GlobalData::kFreeReviveKey), 3) << "the clamped value is stored";

  GlobalData::LeaderboardId = "board-dice";
  // Starts listening after Load, so the counts below cover just the two ScoreAdd calls.
  BusSpy spy;
  GlobalData::ScoreAdd(40);
  // The score goes from 40 to 30 while the best stays at 40, so this call refreshes the display
  // but reports nothing.
  GlobalData::ScoreAdd(-10);
  EXPECT_EQ(GlobalData::HigthScore(), 40);
  EXPECT_EQ(PlayerPrefsMgr::GetInt(GlobalData::kMaxScoreKey), 40);
  EXPECT_EQ(spy.Count(MsgID::ReportScore), 1) << "only a rise of the best is reported";
  EXPECT_TRUE(spy.Saw("ReportScore board-dice 40")) << spy.sent.front().text;
  EXPECT_EQ(spy.Count(MsgID::DiceRefreshScore), 2);
}

}  // namespace
