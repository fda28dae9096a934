// Dice Master in the whole application: the first game's tutorial, drops and chains, the
// end-of-game check with its revive offer and result, the score wheels, the tool the
// collection bar earns, the gem tutorial, the pause window's restart and the state dump.
#include <gtest/gtest.h>

#include "games/dice/DiceFlow.h"
#include "games/dice/DiceGuide.h"
#include "games/dice/DiceView.h"
#include "games/dice/model/DiceHistory.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/TextField.h"
#include "tests/games/dice/DiceWorld.h"

namespace {

using Dice::DiceFlow;
using Dice::FactoryMgr;
using Dice::GlobalData;
using Dice::Key;

class DiceGame : public ::testing::Test {
 protected:
  // The guide's page number: the tests below see 1 during the first game, 2 when the tool is
  // pointed out and 0 when no guide is shown.
  int GuidePage() { return w.Main()->GuideCtrl->SelectedIndex(); }
  int Dice() { return Dice::DiceDataMgr::Datas.Count(); }
  // A desk with no group and the cells (2, 2) and (3, 2) empty.
  void AlmostFull() {
    // The two gaps are meant for a 2 at (2, 2) and a 3 at (3, 2). Neither has an equal neighbour
    // there, so filling both merges nothing and leaves a full desk. Changing a digit here can
    // start a merge and break the end-of-game tests.
    w.Board({"1 2 3 4 5", "2 3 4 5 6", "3 4 . . 1", "4 5 6 1 2", "5 6 1 2 3"});
  }
  DiceWorld w;
};

TEST_F(DiceGame, TheFirstGameTeachesThreePiecesOnTheCellsItAllows) {
  w.Enter(true);
  ASSERT_NE(w.Main(), nullptr);
  EXPECT_TRUE(Dice::StaticTool::IsGuideA());
  EXPECT_FALSE(w.WindowOpen("GameStart")) << "no start banner in the first game";
  EXPECT_EQ(GuidePage(), 1);
  EXPECT_EQ(Dice::GuideManager::TextIndex, 2);

  // Piece 1, a single 1: a drop anywhere else flies back.
  w.DropAt(Key(0, 0));
  // Long enough for the refused piece to fly back, so that the next drag can pick it up again.
  w.Seconds(0.5);
  EXPECT_EQ(Dice(), 0);
  EXPECT_EQ(FactoryMgr::Index, 1);
  w.DropAt(Key(2, 1));
  w.Settle();
  EXPECT_EQ(DiceWorld::Value(Key(2, 1)), 1);

  // Piece 2, the pair (2, 1) side by side, on (1, 2) and (2, 2).
  ASSERT_FALSE(FactoryMgr::Current_()->single);
  w.DropAt(Key(1, 2));
  w.Settle();
  EXPECT_EQ(DiceWorld::Value(Key(1, 2)), 2);
  // The drop names the cell of the pair's first die and the second lands to its right. This 1 lies
  // below the first piece's 1, which makes a group of two and so no merge yet.
  EXPECT_EQ(DiceWorld::Value(Key(2, 2)), 1);
  EXPECT_EQ(PlayerPrefsMgr::GetString(Dice::DiceHistory::kKey), "") << "the tutorial's board is not kept";

  // Piece 3, the pair (1, 3): it cannot be dragged before it turns, and turns once only.
  w.DropAt(Key(3, 1));
  w.Seconds(0.5);
  // The drop was refused, so the cell is still empty; the piece has to be turned by a tap first.
  EXPECT_EQ(DiceWorld::Value(Key(3, 1)), 0);
  w.Tap(w.Main()->Factory->Cur.Center());
  w.Seconds(0.4);
  EXPECT_EQ(FactoryMgr::Current_()->type, 1);
  w.Tap(w.Main()->Factory->Cur.Center());
  w.Seconds(0.4);
  // The second tap must leave the type at 1, since another turn would take the 3 away from the
  // cell below the 1.
  EXPECT_EQ(FactoryMgr::Current_()->type, 1);
  w.DropAt(Key(3, 1));
  w.Settle();
  // The three 1s merged into a 2 on the latest of them.
  EXPECT_EQ(DiceWorld::Value(Key(3, 1)), 2);
  EXPECT_EQ(DiceWorld::Value(Key(3, 2)), 3);
  EXPECT_EQ(DiceWorld::Value(Key(2, 1)) + DiceWorld::Value(Key(2, 2)), 0);
  // Placed dice score their values: 1, then 2 + 1, then 1 + 3. The merge of three 1s adds 3, which
  // makes 11.
  EXPECT_EQ(GlobalData::Score(), 1 + 3 + 4 + 3);

  // Piece 4: the tutorial is over, remembered, and the board is kept from now on.
  EXPECT_FALSE(Dice::StaticTool::IsGuideA());
  EXPECT_EQ(PlayerPrefsMgr::GetInt(Dice::StaticTool::kGuideAKey), 1);
  EXPECT_EQ(GuidePage(), 0);
  EXPECT_EQ(Dice::GuideManager::TextIndex, 3);
  // The saved board was empty during the tutorial, so a value here shows that saving began when
  // the tutorial ended.
  EXPECT_NE(PlayerPrefsMgr::GetString(Dice::DiceHistory::kKey), "");
  w.Seconds(3.2);
  EXPECT_EQ(Dice::GuideManager::TextIndex, -1);
}

TEST_F(DiceGame, TwoDropsOnAFullDeskLeadToOneOfferAndOneReviveThatClearsNineCells) {
  w.Enter();
  AlmostFull();
  BusSpy spy;
  // Both last cells fill before any chain has looked at the desk.
  DiceFlow::Insert(Key(2, 2), 2, 0, true);
  // Both inserts pass true, unlike the later tests, which pass it for the second die alone. The
  // desk is full for both, yet the notice and the offer may each open once.
  DiceFlow::Insert(Key(3, 2), 3, 0, true);
  w.Seconds(1.0);
  EXPECT_TRUE(w.WindowOpen("NullStep"));
  w.Seconds(2.5);
  EXPECT_TRUE(w.WindowOpen("Continue"));
  EXPECT_EQ(spy.Count(MsgID::OpenDiceNullStep), 1);
  EXPECT_EQ(spy.Count(MsgID::OpenContinue), 1);
  // The revive is taken off the count by the time the offer is open, before a button is pressed,
  // and the stored number matches. A fresh game has 3.
  EXPECT_EQ(GlobalData::Life(), 2);
  EXPECT_EQ(PlayerPrefsMgr::GetInt(GlobalData::kFreeReviveKey), 2);
  EXPECT_EQ(FactoryMgr::SingleCount, 2) << "the next two decisions give singles";

  // A tap beside the card does not end the game: only the window's buttons close it.
  w.Tap({20, 1250});
  w.Seconds(0.6);
  ASSERT_TRUE(w.WindowOpen("Continue"));
  w.Click("Continue/_LookAdsBtn");
  w.Seconds(1.6);
  EXPECT_FALSE(w.WindowOpen("Continue"));
  // The revive removes nine of the 25 dice, which leaves 16 and room to play on.
  EXPECT_EQ(Dice(), 25 - 9);
  EXPECT_FALSE(GlobalData::CanTouch()) << "input waits while the dice fall";
  w.Seconds(2.2);
  EXPECT_TRUE(GlobalData::CanTouch());
  EXPECT_EQ(spy.Count(MsgID::OpenDiceNullStep), 1);
  // The save must hold the desk as it is after the revive. A save from before it would bring the
  // full desk back on the next entry.
  auto saved = Dice::DiceHistory::Decode(PlayerPrefsMgr::GetString(Dice::DiceHistory::kKey));
  EXPECT_EQ(saved.entries.size(), 16u);
}

TEST_F(DiceGame, AFullDeskLeftBeforeItsCheckWaitsForThePlayersReturn) {
  w.Enter();
  AlmostFull();
  DiceFlow::Insert(Key(2, 2), 2, 0, false);
  DiceFlow::Insert(Key(3, 2), 3, 0, true);
  Msg::Send(MsgID::DiceClose);
  // Three seconds is well past the one second in which the notice opens on the game's own window,
  // so its absence shows that the check was held back and not merely late.
  w.Seconds(3);
  EXPECT_TRUE(w.WindowOpen("MainWnd"));
  EXPECT_FALSE(w.WindowOpen("NullStep")) << "no notice over the main window";
  Msg::Send(MsgID::OpenDiceWnd);
  w.Seconds(1.2);
  EXPECT_TRUE(w.WindowOpen("NullStep"));
}

TEST_F(DiceGame, DecliningTheReviveEndsTheGameReportsTheScoreAndReplayStartsAFreshGame) {
  w.Enter();
  AlmostFull();
  Dice::DiceDataMgr::Place(Key(2, 2), 2, 0);
  // The die was placed straight into the data, so the desk's view has to be brought in line before
  // a drop is played on it.
  w.Main()->Desk->Sync();
  // Set after the direct placement, so whatever that did to the score does not matter. The one
  // real drop adds its value: 500 + 3 = 503.
  GlobalData::SetScore(500);
  w.Piece(3);
  BusSpy spy;
  w.DropAt(Key(3, 2));
  w.Seconds(3.5);
  ASSERT_TRUE(w.WindowOpen("Continue"));
  w.Click("Continue/_BtmPanel/_CloseBtn");
  w.Seconds(0.6);
  EXPECT_TRUE(w.Dump()["over"].get<bool>());
  EXPECT_EQ(Dice(), 0);
  // The finished game's save is erased, so entering again cannot resume a desk that has already
  // ended.
  EXPECT_EQ(PlayerPrefsMgr::GetString(Dice::DiceHistory::kKey), "");
  EXPECT_EQ(GlobalData::HigthScore(), 503);
  EXPECT_EQ(PlayerPrefsMgr::GetInt(GlobalData::kMaxScoreKey), 503);
  EXPECT_TRUE(spy.Saw("ReportScore  503")) << "the game's score, to the Dice Master board";

  w.Seconds(2.0);
  ASSERT_TRUE(w.WindowOpen("DiceResultWnd"));
  EXPECT_EQ(w.Find("DiceResultWnd/_History")->Text(), "503");
  // The windows come one after the other, and the waits follow that order: first the result, then
  // the best score on top of it. The upper one has to be closed before the replay button is
  // clicked.
  w.Seconds(1.2);
  EXPECT_TRUE(w.WindowOpen("HightScoreWnd")) << "a game that reached the best shows it";
  w.Seconds(1.5);
  w.Tap({360, 640});
  w.Seconds(0.6);
  EXPECT_FALSE(w.WindowOpen("HightScoreWnd"));
  w.Click("DiceResultWnd/_Replay");
  w.Seconds(1.0);
  EXPECT_FALSE(w.WindowOpen("DiceResultWnd"));
  EXPECT_EQ(TestAds::interstitials, 1);
  auto d = w.Dump();
  EXPECT_FALSE(d["over"].get<bool>());
  EXPECT_EQ(d["score"], 0);
  // A replay gives back the full number of revives and sets the score to 0, while the best score
  // stays.
  EXPECT_EQ(d["revives"], 3);
  EXPECT_EQ(d["best"], 503);
  EXPECT_EQ(GlobalData::FreeRocket, 100);
  EXPECT_TRUE(GlobalData::Start_);
}

TEST_F(DiceGame, TheRevivesCountdownRevivesThroughAnInterstitialVideoOrEndsTheGame) {
  struct Case {
    bool intersVideo;
    bool revived;
  } cases[] = {{false, false}, {true, true}};
  w.Enter();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intersVideo);
    TestAds::intersVideo = c.intersVideo;
    // With no rewarded video ready the button cannot be used, so the countdown alone decides.
    // Whether an interstitial video exists then makes the difference between a revive and the end.
    TestAds::ready = false;
    Msg::Send(MsgID::DiceRestart);
    w.Seconds(0.5);
    AlmostFull();
    DiceFlow::Insert(Key(2, 2), 2, 0, false);
    DiceFlow::Insert(Key(3, 2), 3, 0, true);
    w.Seconds(3.5);
    ASSERT_TRUE(w.WindowOpen("Continue"));
    EXPECT_EQ(w.Find("Continue/_Number")->Text(), "9");
    EXPECT_FALSE(w.Find("Continue/_LookAdsBtn")->Touchable()) << "no video to watch";
    w.Seconds(4.1);
    // The display started at 9 and loses one each second, so it shows 5 after about four. The next
    // wait brings the total to 9.6 seconds, past the end of the countdown.
    EXPECT_EQ(w.Find("Continue/_Number")->Text(), "5");
    w.Seconds(5.5);
    EXPECT_FALSE(w.WindowOpen("Continue"));
    EXPECT_EQ(DiceFlow::Over(), !c.revived);
    w.Seconds(1.2);
    EXPECT_EQ(Dice(), c.revived ? 16 : 0);
    w.Seconds(3);
    // The case without a revive ends in the result window, which is closed here so that the next
    // case starts on a clear game window.
    if (w.WindowOpen("DiceResultWnd")) w.Click("DiceResultWnd/_Replay");
    w.Seconds(1);
  }
}

TEST_F(DiceGame, TheScoreWheelsShowEveryDigitOfLargeScores) {
  w.Enter();
  Dice::DiceUI& ui = *w.Main()->UI;
  EXPECT_EQ(ui.WheelsShown(), 5);
  GlobalData::SetScore(123456);
  w.Seconds(2.5);
  EXPECT_EQ(ui.WheelsShown(), 6);
  std::string shown;
  // Wheel 0 holds the ones, so reading from the highest index down gives the digits in written
  // order.
  for (int i = ui.WheelsShown() - 1; i >= 0; --i) {
    auto* list = ui.Array[static_cast<size_t>(i)];
    EXPECT_TRUE(list->Visible());
    // A digit is 72 units high, so a wheel showing 4 is scrolled to 288. Rounding absorbs a small
    // remainder of the scroll.
    shown += std::to_string(static_cast<int>(std::lround(list->ScrollPos().y / 72)));
  }
  EXPECT_EQ(shown, "123456");
  // A ten-digit score close to the largest 32-bit value needs ten wheels, and the top one must
  // show 2.
  GlobalData::SetScore(2147483000);
  w.Seconds(4);
  EXPECT_EQ(ui.WheelsShown(), 10);
  EXPECT_EQ(std::lround(ui.Array[9]->ScrollPos().y / 72), 2);
  GlobalData::SetScore(42);
  // The reset goes back to five wheels at once, without waiting for a scroll, and hides the extra
  // ones. Five is the least shown, even for 42.
  ui.Reset();
  EXPECT_EQ(ui.WheelsShown(), 5);
  EXPECT_FALSE(ui.Array[5]->Visible());
}

TEST_F(DiceGame, AFullCollectionBarEarnsAToolAndTheRocketClearsItsRowForNothing) {
  w.Enter();
  // Every merged die goes to the bar, which counts up to it.
  w.Board({"3 3 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  w.Piece(3);
  w.DropAt(Key(2, 0));
  w.Settle();
  w.Seconds(0.5);
  // The bar counts merged dice, not points: three 3s add 3.
  EXPECT_EQ(GlobalData::CollectScore, 3);
  EXPECT_EQ(w.Find("DiceMain/_Collect/title")->Text(), "3/100");

  w.Board({"1 . . . .", ". . . . .", "2 3 . 4 5", ". . . . .", ". . 6 . ."});
  GlobalData::CollectScore = 100;
  // Writing the field tells no one, so the message is needed to make the window read the full bar
  // and show the tool button.
  Msg::Send(MsgID::DiceRefreshScore);
  w.Seconds(1.5);
  auto* super = w.Find("DiceMain/_Super");
  ASSERT_TRUE(super->Visible());
  EXPECT_EQ(GuidePage(), 2) << "the first full bar points at the tool";
  w.Click("DiceMain/_Super");
  w.Seconds(0.5);
  ASSERT_TRUE(w.WindowOpen("DiceGameTools"));
  EXPECT_EQ(GuidePage(), 0);
  w.Click("DiceGameTools/_Item2");
  w.Seconds(1.6);
  EXPECT_FALSE(w.WindowOpen("DiceGameTools"));
  EXPECT_EQ(PlayerPrefsMgr::GetInt(Dice::StaticTool::kGuideToolsKey), 1);
  EXPECT_EQ(GlobalData::CollectScore, 0);
  w.Settle();
  const Dice::DiceInfo* piece = FactoryMgr::Current_();
  ASSERT_EQ(piece->a, Dice::kRowRocket);
  EXPECT_TRUE(piece->IsSuper);
  const int score = GlobalData::Score();
  w.DropAt(Key(2, 2));
  w.Settle();
  // The rocket takes the four dice of row 2 and itself. The 1 in the top row and the 6 in the
  // bottom row remain.
  EXPECT_EQ(Dice(), 2) << "the row is gone, the others stay";
  EXPECT_EQ(DiceWorld::Value(Key(0, 0)), 1);
  // Neither the placed tool nor the dice it removes may score.
  EXPECT_EQ(GlobalData::Score(), score);

  // No free pick left and a video that fails: the bar stays full and the picker open.
  GlobalData::FreeRocket = 0;
  GlobalData::CollectScore = 100;
  TestAds::watch = false;
  Msg::Send(MsgID::OpenDiceTool);
  w.Seconds(0.5);
  // Page 1 of this controller is the state without a free pick, in which the item has to be paid
  // for with a video.
  EXPECT_EQ(dynamic_cast<toolkit::Component*>(w.Find("DiceGameTools/_Item1"))->GetController("_Free")->SelectedIndex(), 1);
  w.Click("DiceGameTools/_Item1");
  w.Seconds(1.5);
  EXPECT_TRUE(w.WindowOpen("DiceGameTools"));
  // The bar is emptied only by a pick that succeeds; a failed video must not cost the player the
  // collected dice.
  EXPECT_EQ(GlobalData::CollectScore, 100);
}

TEST_F(DiceGame, TheShuffleButtonChangesThePieceFiveTimesFreeThenForAVideo) {
  w.Enter();
  w.Piece(4);
  for (int i = 0; i < 5; ++i) {
    w.Click("DiceMain/_ShuaXin");
    w.Seconds(0.5);
    ASSERT_TRUE(w.WindowOpen("ShuffleShop")) << i;
    w.Piece(4);
    w.Click("ShuffleShop/_UseBtn");
    w.Settle();
    // The count falls from 5 to 0 over the loop, 4 - i being what is left after round i.
    EXPECT_EQ(GlobalData::ShuffleCount(), 4 - i);
    EXPECT_TRUE(FactoryMgr::HasCurrent());
  }
  EXPECT_EQ(PlayerPrefsMgr::GetInt(GlobalData::kShuffleCountKey), 0);
  w.Click("DiceMain/_ShuaXin");
  w.Seconds(0.5);
  // With no free shuffles left the use button is hidden, and the video is the way to a new piece.
  EXPECT_FALSE(w.Find("ShuffleShop/_UseBtn")->Visible());
  w.Click("ShuffleShop/_LookAdsBtn");
  w.Settle();
  EXPECT_FALSE(w.WindowOpen("ShuffleShop"));
  EXPECT_EQ(GlobalData::ShuffleBuy(), 1);
}

TEST_F(DiceGame, TheFirstGemStartsTheGemTutorialWithTwoGemsForItsNeighbours) {
  w.Enter();
  w.Board({"6 6 . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  w.Piece(6);
  w.DropAt(Key(2, 0));
  w.Settle();
  // Three 6s merge into the next value, 7, which is the gem, and it lands on the die dropped last.
  ASSERT_EQ(DiceWorld::Value(Key(2, 0)), Dice::kGem);
  EXPECT_EQ(PlayerPrefsMgr::GetInt(Dice::StaticTool::kMergeUp7Key), 1);
  EXPECT_TRUE(Dice::StaticTool::IsGuideB);
  ASSERT_EQ(FactoryMgr::Current_()->a, Dice::kGem);
  // The offered cells are the free ones to the right and left of the gem. The cell below it is
  // free as well but is not offered.
  EXPECT_EQ(Dice::DiceDataMgr::Empty_, (std::vector<int32_t>{Key(3, 0), Key(1, 0)}));
  w.DropAt(Key(2, 2));
  w.Seconds(0.6);
  EXPECT_EQ(DiceWorld::Value(Key(2, 2)), 0) << "the tutorial keeps the gem to the offered cells";
  w.DropAt(Key(3, 0));
  w.Settle();
  ASSERT_EQ(FactoryMgr::Current_()->a, Dice::kGem);
  // Read after the second gem has been placed, so the difference covers the last drop alone: 7 for
  // the gem itself and 3 * 64 = 192 for the merge.
  const int score = GlobalData::Score();
  w.DropAt(Key(1, 0));
  w.Settle();
  EXPECT_EQ(Dice(), 0) << "three gems blew up";
  EXPECT_EQ(GlobalData::Score() - score, 7 + 3 * 64);
  EXPECT_FALSE(Dice::StaticTool::IsGuideB);
  EXPECT_EQ(PlayerPrefsMgr::GetInt(Dice::StaticTool::kGuideEndKey), 1);
}

TEST_F(DiceGame, ThePauseWindowsRestartEndsTheRoundAndTheBackKeyPauses) {
  w.Enter();
  w.Board({"1 2 . . .", ". . . . .", ". . 3 . .", ". . . . .", ". . . . ."});
  GlobalData::SetScore(77);
  // The board was set up directly, so it is saved by hand. Without a save in place, the empty
  // string after the restart would prove nothing.
  Dice::DiceHistory::Save();
  w.world->Player().PressBack();
  w.Seconds(0.6);
  ASSERT_TRUE(w.WindowOpen("PauseWnd"));
  EXPECT_EQ(w.Mgr().Status(), GameCoreStatus::STOP);
  w.Click("PauseWnd/_RestartBtn");
  w.Seconds(0.8);
  EXPECT_EQ(Dice(), 0);
  EXPECT_EQ(GlobalData::Score(), 0);
  EXPECT_EQ(PlayerPrefsMgr::GetString(Dice::DiceHistory::kKey), "");
  w.Seconds(1.2);
  // The restart first clears the desk and starts play a little later, so the status is checked
  // after a further wait.
  EXPECT_EQ(w.Mgr().Status(), GameCoreStatus::PLAYER);
  EXPECT_TRUE(GlobalData::Start_);
  EXPECT_FALSE(DiceFlow::Over());

  // Home keeps a game in progress; entering again goes on with it.
  w.Board({"4 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . 5"});
  Dice::DiceHistory::Save();
  w.Click("DiceMain/_Pause");
  w.Seconds(0.6);
  w.Click("PauseWnd/_HomeBtn");
  w.Seconds(0.8);
  EXPECT_TRUE(w.WindowOpen("MainWnd"));
  EXPECT_FALSE(w.WindowOpen("DiceMain"));
  Msg::Send(MsgID::OpenDiceWnd);
  w.Seconds(0.5);
  EXPECT_EQ(DiceWorld::Value(Key(0, 0)), 4);
  EXPECT_EQ(DiceWorld::Value(Key(4, 4)), 5);
  // Two dice in all show that the saved desk came back without leftovers from the earlier round.
  EXPECT_EQ(Dice(), 2);
}

TEST_F(DiceGame, TheDumpHasTheDiceKeysAndTheDragItNames) {
  w.Enter();
  w.Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  w.Piece(2, 5, 2);
  auto d = w.Dump();
  std::vector<std::string> keys;
  for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
  // The JSON object iterates its keys in alphabetical order, so the expected list must be sorted
  // too. A new key in the dump has to be added here at its place.
  EXPECT_EQ(keys, (std::vector<std::string>{"best", "busy", "cells", "collect", "desk", "dragFrom", "over", "piece",
                                            "revives", "rotateAt", "score"}));
  EXPECT_EQ(d["desk"].size(), 25u);
  EXPECT_EQ(d["cells"].size(), 25u);
  EXPECT_EQ(d["piece"]["rotation"], 2);
  // Type 2 puts b on the left: a drag from "dragFrom" to a cell's centre drops b there and a right of it.
  engine::Vector2 from{d["dragFrom"][0].get<float>(), d["dragFrom"][1].get<float>()};
  // Cells are numbered row by row, y * 5 + x, so 2 * 5 + 1 = 11 is the target and 12 the cell to
  // its right.
  engine::Vector2 cell{d["cells"][11][0].get<float>(), d["cells"][11][1].get<float>()};  // Y 2, X 1
  w.world->Player().FingerDown(from);
  w.world->Frames(1);
  // The finger moves in ten steps with a frame after each, so the drag is handled as it goes. The
  // last step has a factor of 1 and ends exactly on the cell.
  for (int i = 1; i <= 10; ++i) {
    w.world->Player().FingerMove(from + (cell - from) * (static_cast<float>(i) / 10));
    w.world->Frames(1);
  }
  // The die that lands in cell A stays under the finger all the way.
  engine::Vector2 held = Dice::GlobalCenter(w.Main()->DragDrop->Agent->Find("_DiceA"));
  EXPECT_NEAR(held.x, cell.x, 1);
  EXPECT_NEAR(held.y, cell.y, 1);
  w.world->Player().FingerUp(cell);
  w.world->Frames(1);
  w.Settle();
  d = w.Dump();
  EXPECT_EQ(d["desk"][11], nlohmann::json::array({5, 0}));
  EXPECT_EQ(d["desk"][12], nlohmann::json::array({2, 0}));
  EXPECT_FALSE(d["busy"].get<bool>());
}

}  // namespace
