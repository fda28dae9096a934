// Block Puzzle in the whole application: the tutorial and what it leaves in the store, every
// deal stored, damaged stored state, drops with their praise, the storage slot and rotation
// charges, the end of a game only when nothing the player can have fits, the end offers and
// the period bests of the records window.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/ui/UIRoot.h"
#include "games/blockpuzzle/Els1010.h"
#include "games/blockpuzzle/ElsAddOneWnd.h"
#include "games/blockpuzzle/ElsParams.h"
#include "games/blockpuzzle/ElsWindows.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "tests/games/blockpuzzle/BlockWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Els;

// Two worlds run in turn on one preferences file: the first plays a single tutorial drop and is
// torn down, the second boots from whatever that run left behind.
TEST(BlockGame, TheTutorialIsPlayedOnceAndLeavesNeitherItsBoardNorItsPiecesInTheStore) {
  TempDir keep;
  const auto prefs = keep / "prefs.db";
  {
    // The inner scope ends the first world before the second one opens the same file, which makes
    // the second boot stand for a real restart.
    BlockWorld w(prefs);
    ASSERT_TRUE(w.Boot());
    w.Enter(true);
    ASSERT_TRUE(w.Game().GuideRunning());
    // Read while the tutorial is still running, so leaving halfway cannot bring it back.
    EXPECT_EQ(PlayerPrefsMgr::GetInt(ElsParams::kGuideKey, 0), 1) << "marked as seen at once";
    EXPECT_EQ(w.Game().Board.At(0, 0).status, ElsStatus::NOUSE);
    // Board 1: the square completes rows 4 and 5.
    w.Drop(1, 4, 4);
    // The square scores one point for each of its four cells, and the two rows it completes add
    // 30.
    EXPECT_EQ(w.Game().score, 4 + 30);
    // Key gives -1 for a slot never written and 0 for one written as empty, so the check accepts
    // both.
    for (int i = 0; i < 4; ++i) EXPECT_LE(BlockWorld::Key(i), 0) << "tutorial pieces are not stored";
    EXPECT_TRUE(PlayerPrefsMgr::GetString(ElsParams::kBoardKey).empty()) << "the tutorial board is not stored";
    // The player leaves in the middle of the tutorial.
  }
  BlockWorld w(prefs);
  ASSERT_TRUE(w.Boot());
  // Passing true leaves the guide key as it is, so what keeps the tutorial away here is the value
  // stored by the first run.
  w.Enter(true);
  EXPECT_FALSE(w.Game().GuideRunning());
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) EXPECT_EQ(w.Game().Board.At(x, y).status, ElsStatus::NONE) << x << "," << y;
  }
  for (int i = 0; i < 3; ++i) {
    // Checked before the comparison, since an empty slot matching an empty stored value would
    // prove nothing about the deal.
    EXPECT_FALSE(w.Game().Ctrl->Groups[static_cast<size_t>(i)].Empty());
    EXPECT_EQ(BlockWorld::Key(i), EncodePiece(w.Game().Ctrl->Groups[static_cast<size_t>(i)])) << "a dealt set is stored";
  }
}

TEST(BlockGame, DamagedStoredStateGivesOneLogLineEachAndAFreshStart) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  // The damage has to be in the store before Enter, which is when the board and the slots are
  // read.
  PlayerPrefsMgr::SetString(ElsParams::kBoardKey, "{not json");
  BlockWorld::Stored(0, {Zfx010x111x010, 4, 0});
  // A stored piece carries its kind plus one, so 21 means kind 20, and 0 is left over for an empty
  // slot.
  PlayerPrefsMgr::SetInt(ElsParams::GroupKey(1), 21);           // kind 20 is no piece
  PlayerPrefsMgr::SetInt(ElsParams::GroupKey(2), 9 * 256 + 3);  // colour 9 does not exist
  // Capturing starts after the boot, so the counts below cover just the entry into the game. A
  // count of exactly one also catches a value reported twice.
  LogCapture log;
  w.Enter();
  EXPECT_EQ(log.CountContaining("ZfxDic"), 1);
  EXPECT_EQ(log.CountContaining("ElsGroups_1"), 1);
  EXPECT_EQ(log.CountContaining("ElsGroups_2"), 1);
  EXPECT_EQ(w.Game().Board.FilledCount(), 0);
  const auto& slots = w.Game().Ctrl->Groups;
  // Slot 0 holds a valid piece beside two bad ones: a damaged neighbour must not cost the player
  // the whole tray.
  EXPECT_EQ(slots[0], (ElsPiece{Zfx010x111x010, 4, 0})) << "the sound slot is kept";
  EXPECT_TRUE(slots[1].Empty());
  EXPECT_TRUE(slots[2].Empty());
  // The bad numbers are overwritten with 0 in the store, not merely ignored in memory, so the next
  // start does not meet them again.
  EXPECT_EQ(BlockWorld::Key(1), 0);
  EXPECT_EQ(BlockWorld::Key(2), 0);
  EXPECT_TRUE(w.Open("1010AddOneWnd"));
}

TEST(BlockGame, DropsScoreCellsAndLinesAndPraiseFromTwoLines) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  // Row 9 and column 9 wait for their shared corner.
  std::vector<CellPos> cells;
  // Fills nine cells of row 9 and nine of column 9, leaving (9, 9) free. A single cell there
  // completes both lines and clears 10 + 10 - 1 = 19 cells.
  for (int i = 0; i < 9; ++i) {
    cells.push_back({i, 9});
    cells.push_back({9, i});
  }
  PlayerPrefsMgr::SetString(ElsParams::kBoardKey, BlockWorld::BoardOf(cells));
  BlockWorld::Stored(0, {Zfx1_1, 2, 0});
  BlockWorld::Stored(1, {Zfx1_1, 3, 0});
  BlockWorld::Stored(2, {Zfx2x2, 3, 0});
  w.Enter();
  BusSpy spy;
  w.Drop(0, 9, 9);  // a row and a column: their crossing cell clears once, the bonus is for two
  EXPECT_EQ(w.Game().score, 1 + 30);
  EXPECT_TRUE(spy.Saw("PlayClipSound 通用-good"));
  EXPECT_TRUE(spy.Saw("CompleteTask 107 19 1")) << "Bom_Block with the 19 cleared cells";
  EXPECT_EQ(w.Game().Board.FilledCount(), 0);
  EXPECT_EQ(PlayerPrefsMgr::GetString(ElsParams::kBoardKey), BlockWorld::BoardOf({})) << "saved after the drop";
  // The default of -1 separates a missing key from a stored score. The value is 1 for the cell
  // plus 30 for two lines.
  EXPECT_EQ(PlayerPrefsMgr::GetInt(ElsParams::kScoreKey, -1), 31);
  // One line: no praise.
  for (int x = 1; x < 10; ++x) w.Game().Board.At(x, 0) = {ElsStatus::FILL, 4};
  // The row above was written straight into the model, so the panel has to be brought in line with
  // it before a piece is dragged over it.
  w.Wnd().PanelUI->SyncAll();
  // Without this the praise from the first drop would still be on record and the check for its
  // absence would fail.
  spy.Clear();
  w.Drop(1, 0, 0);
  // One cell and one line add 1 + 10 to the 31 already scored, giving 42.
  EXPECT_EQ(w.Game().score, 31 + 1 + 10);
  EXPECT_FALSE(spy.Saw("PlayClipSound 通用-good"));
  EXPECT_TRUE(spy.Saw("PlayClipSound 1010-方块消除"));
  // A drop far from any free place returns the piece to its slot.
  w.DragTo(w.Wnd().SlotGlobal(2), {360, 140});
  EXPECT_NE(w.Wnd().GetGroup(2), nullptr);
  EXPECT_EQ(w.Game().score, 42);
}

TEST(BlockGame, TheStorageSlotCostsFiveCoinsAndTheLastTrayPieceMovedThereBringsANewSet) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  // Slots 1 and 2 stay empty on entry because one stored piece is enough to prevent a fresh deal.
  // This makes slot 0 the last piece of the tray.
  BlockWorld::Stored(0, {Zfx3x3, 0, 0});
  w.Enter();
  const int coins = Msg::GetCoins();
  ASSERT_GE(coins, 5);
  // A dragged piece is held at an offset from the finger, the one Drop takes off as TouchOffSetY,
  // so the finger is released 220 units further along y than the slot itself.
  w.DragTo(w.Wnd().SlotGlobal(0), w.Wnd().SlotGlobal(kStorageSlot) + engine::Vector2{0, 220});
  EXPECT_EQ(Msg::GetCoins(), coins - 5);
  EXPECT_EQ(w.Game().Ctrl->Groups[kStorageSlot], (ElsPiece{Zfx3x3, 0, 0}));
  EXPECT_EQ(BlockWorld::Key(kStorageSlot), EncodePiece({Zfx3x3, 0, 0}));
  // Moving the last piece into storage empties the tray just as a drop on the board would, so
  // three new pieces must follow.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.Game().Ctrl->Groups[static_cast<size_t>(i)].Empty()) << i;
  // The slot is taken now: another piece goes back to its own slot.
  const ElsPiece second = w.Game().Ctrl->Groups[1];
  w.DragTo(w.Wnd().SlotGlobal(1), w.Wnd().SlotGlobal(kStorageSlot) + engine::Vector2{0, 220});
  EXPECT_EQ(w.Game().Ctrl->Groups[1], second);
  // The refused move costs nothing: the balance still shows the single charge of five coins.
  EXPECT_EQ(Msg::GetCoins(), coins - 5);
}

TEST(BlockGame, ARotationIsChargedOnlyWhenThePieceIsPlacedTurned) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  BlockWorld::Stored(0, {Zfx_T, 0, 0});
  BlockWorld::Stored(1, {Zfx_T, 1, 0});
  BlockWorld::Stored(2, {Zfx1_1, 1, 0});
  w.Enter();
  ASSERT_EQ(ElsParams::FreeRotateNum(), 3);
  // Taps the rotate button of a slot the given number of times, waiting 0.4 seconds after each tap
  // so that one turn is done before the next begins.
  auto turn = [&](int slot, int times) {
    for (int i = 0; i < times; ++i) {
      w.stage->Click(static_cast<toolkit::Object*>(w.Wnd().rr[static_cast<size_t>(slot)]));
      w.Seconds(0.4);
    }
  };
  turn(0, 4);  // full circle
  // Four turns bring the index back to 0, the rotation the piece was dealt with, so placing it
  // next must not use up a free rotation.
  EXPECT_EQ(w.Wnd().GetGroup(0)->RotateIndex, 0);
  w.Drop(0, 1, 2);
  EXPECT_EQ(ElsParams::FreeRotateNum(), 3) << "back to its first rotation: free";
  turn(1, 1);
  EXPECT_EQ(ElsParams::FreeRotateNum(), 3) << "charged on placement, not on the tap";
  w.Drop(1, 5, 5);
  // The second piece lands one turn away from its dealt rotation, so the free count falls from 3
  // to 2.
  EXPECT_EQ(ElsParams::FreeRotateNum(), 2);
  // With no free rotation and no coins a tap opens the shop and leaves the piece.
  PlayerPrefsMgr::SetInt(ElsParams::kFreeRotateKey, 0);
  w.NoCoins();
  // Stored writes to the preferences alone. The running game keeps its own copy in Groups, so the
  // piece is set there too and the views are then rebuilt.
  BlockWorld::Stored(0, {Zfx_T, 0, 0});
  BusSpy spy;
  w.Game().Ctrl->Groups[0] = {Zfx_T, 0, 0};
  w.Game().RefashGroupView();
  w.Seconds(0.5);
  w.stage->Click(static_cast<toolkit::Object*>(w.Wnd().rr[0]));
  w.Seconds(0.4);
  EXPECT_EQ(spy.Count(MsgID::OpenShop), 1);
  EXPECT_EQ(w.Wnd().GetGroup(0)->RotateIndex, 0);
}

// Only a horizontal domino fits, at (0, 0)-(1, 0); the tray holds an upright one. The other
// free cells stand alone and keep every line short of full.
struct StuckBoard {
  static void Write() {
    // Eleven cells stay free: (0, 0), (1, 0), (5, 1) and the diagonal from (2, 2) to (9, 9). Each
    // row and each column keeps a gap, so no line is full at the start, and diagonal neighbours
    // share no side, so no domino fits there.
    std::vector<CellPos> cells;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        const bool free = (y == 0 && x < 2) || (x == 5 && y == 1) || (x == y && x >= 2);
        if (!free) cells.push_back({x, y});
      }
    }
    PlayerPrefsMgr::SetString(ElsParams::kBoardKey, BlockWorld::BoardOf(cells));
    BlockWorld::Stored(0, {Zfx1x2, 2, 0});
    // The storage slot is filled with a piece that fits nowhere, so it neither saves the game nor
    // offers a free place to move the domino to.
    BlockWorld::Stored(kStorageSlot, {Zfx3x3, 5, 0});
  }
};

TEST(BlockGame, TheGameEndsOnlyWhenNoRotationThePlayerCanHaveFits) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  StuckBoard::Write();
  w.Enter();
  // Gives the game time to judge the position, so that ending_ being false means it decided to go
  // on and not that it had yet to look.
  w.Seconds(3);
  EXPECT_FALSE(w.Game().ending_) << "the domino fits once turned, and a rotation is free";
  EXPECT_EQ(ElsAddOneWnd::SwitchLightCtl & 1, 1) << "the rotate hint is lit";

  // Free rotations and coins must both be gone, since either would pay for the turn that makes the
  // domino fit. The refresh below makes the game judge the same board again.
  PlayerPrefsMgr::SetInt(ElsParams::kFreeRotateKey, 0);
  w.NoCoins();
  w.Game().RefashGroupView();
  w.Seconds(3);
  EXPECT_TRUE(w.Open("NoMoveWnd")) << "nothing the player can pay for fits";
  EXPECT_TRUE(w.Game().ending_);
}

TEST(BlockGame, AContinueGivesThreeSingleCellsThatAreStored) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  StuckBoard::Write();
  // Set before Enter, so the board is already lost when it is first judged.
  PlayerPrefsMgr::SetInt(ElsParams::kFreeRotateKey, 0);
  w.NoCoins();
  w.Enter();
  // Score and best are put in place before the wait, because they decide which offer appears when
  // the game ends.
  w.Game().score = 50;
  w.Game().MaxScore = 100;  // exactly half the best: the continue, not the protection
  w.Seconds(6);
  ASSERT_TRUE(w.Open("101ContinueWnd"));
  EXPECT_FALSE(w.Open("ProtectionWnd"));
  BusSpy spy;
  w.stage->Click(w.Game().ContinueWnd->Wnd()->Find("_ContinueAdsBtn"));
  w.Seconds(3.5);
  EXPECT_FALSE(w.Game().ending_);
  for (int i = 0; i < 3; ++i) {
    const ElsPiece p = w.Game().Ctrl->Groups[static_cast<size_t>(i)];
    EXPECT_EQ(p.kind, Zfx1_1) << i;
    EXPECT_EQ(BlockWorld::Key(i), EncodePiece(p)) << "a continue's cells survive a restart";
  }
  EXPECT_TRUE(spy.Saw("CompleteTask 15 1 1")) << "LJ_Continue";
  // A single cell fits: the game goes on (here it completes row 1).
  w.Drop(0, 5, 1);
  EXPECT_EQ(w.Game().score, 50 + 1 + 10);
}

TEST(BlockGame, EndOffersFollowTheScoreAndAContinueWithoutVideoEndsTheGame) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  w.Enter();
  w.Game().score = 49;
  w.Game().MaxScore = 100;
  // Sending the end message directly spares the test a lost board, so the score and the best alone
  // choose the window.
  Msg::Send(MsgID::Over1010);
  w.Seconds(0.5);
  EXPECT_TRUE(w.Open("ProtectionWnd")) << "below half the best";
  w.Game().ProtectionWnd_->Close();
  w.Seconds(0.5);
  EXPECT_TRUE(w.Open("ElsOverWnd")) << "declined: the game-over window, no new best";

  // At half the best, with no video to watch, the continue counts down and ends the game.
  w.Game().OverWnd->Close();
  w.Seconds(0.5);
  // With no video ready the player cannot accept the offer, which leaves the countdown as the way
  // out.
  TestAds::ready = false;
  w.Game().IsContinued = false;
  w.Game().score = 50;
  Msg::Send(MsgID::Over1010);
  w.Seconds(0.5);
  ASSERT_TRUE(w.Open("101ContinueWnd"));
  w.Seconds(5);
  // About 5.5 seconds have passed and over 4 remain. A further 5.5 seconds bring the total to 11,
  // by which time the window must have closed by itself.
  EXPECT_GT(w.Game().ContinueWnd->RemainingMs(), 4000);
  w.Seconds(5.5);
  EXPECT_FALSE(w.Open("101ContinueWnd"));
  EXPECT_TRUE(w.Open("ElsOverWnd"));
}

TEST(BlockGame, EveryPeriodsBestRisesOnAnOrdinaryDayAndTheRecordsShowThem) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  w.Enter();
  w.Game().MaxScore = 5000;  // an old all-time best far above today's game
  // Ten points for cells and 30 for two lines make 40, far below the best of 5000. The period
  // bests must therefore rise without a new all-time best.
  w.Game().AddScore(10, 30, 2);
  // 2026-12-22: day 356, month key 2026 x 100 + 12.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SuduLog Day2026356", 0), 40);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SuduLog Month202612", 0), 40);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SuduLog Year2026", 0), 40);
  // 2026 x 10 + 12 and 2027 x 10 + 2 are both 20272, so that form would mix December with the
  // following February. Multiplying by 100 leaves room for two-digit months.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SuduLog Month20272", 0), 0) << "no key of the old year x 10 + month form";
  EXPECT_EQ(w.Game().MaxScore, 5000);
  w.Game().OpenLogWnd();
  w.Seconds(0.5);
  ASSERT_TRUE(w.Open("ElsLogWnd"));
  auto* view = w.Game().LogWnd->Wnd();
  for (const char* row : {"com1", "com2", "com3", "com4"}) {
    // Each row reads 40 and not 5000, so none of them is filled from MaxScore.
    EXPECT_EQ(std::string(view->Find(std::string(row) + "/_DescLab")->Text()), "40") << row;
  }
}

TEST(BlockGame, TheRefreshToolDealsStoredPiecesAndThenCostsCoins) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  w.Enter();
  const int coins = Msg::GetCoins();
  w.Game().OnSwitchAll();
  w.Seconds(0.6);
  EXPECT_EQ(ElsParams::FreeSwitchNum(), 0);
  EXPECT_EQ(Msg::GetCoins(), coins) << "the first refresh is free";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BlockWorld::Key(i), EncodePiece(w.Game().Ctrl->Groups[static_cast<size_t>(i)]));
  // Makes sure the 150 coins for the second refresh are there whatever the starting balance is.
  Msg::InComeCoins(200);
  const int rich = Msg::GetCoins();
  w.Game().OnSwitchAll();
  w.Seconds(0.6);
  EXPECT_EQ(Msg::GetCoins(), rich - 150);
  w.NoCoins();
  BusSpy spy;
  w.Game().OnSwitchAll();
  // With neither a free refresh nor coins left, the tool leads to the shop.
  EXPECT_EQ(spy.Count(MsgID::OpenShop), 1);
}

}  // namespace

namespace {

// Every child, controller and transition the game looks up, in the generated package.
TEST(BlockPackage, HoldsEveryNameTheGameLooksUp) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  struct Need {
    // Children are paths with a slash between levels. A controller is named alone when it belongs
    // to the component itself, or as child:controller when it belongs to a child.
    const char* component;
    std::vector<const char*> children, controllers, transitions;
  };
  const Need needs[] = {
      {"elsunit", {}, {"Status", "color", "Tips"}, {"show"}},
      {"lightCom", {}, {}, {}},
      {"1010AddOneWnd",
       {"_GamePanel", "_GamePanel/_PanelImg", "_TouchPanel", "r0", "r1", "r2", "r3", "p1", "p2", "p3", "rr_0", "rr_1",
        "rr_2", "rr_3", "b_4", "good", "_PauseBtn", "_TaskBtn", "_CoinBtn", "_SwitchBtn", "_SwitchBtn/_NumLabel",
        "_ScoreLab", "_MaxScoreLab", "_GuideLab"},
       {"pushblock", "b_4:button", "_SwitchBtn:_Model", "rr_0:HaveNum", "rr_0:tip", "_TaskBtn:redstatus"},
       {"subcoin"}},
      {"NoMoveWnd", {"_Title", "panel", "_CloseBtn"}, {}, {"show"}},
      {"ElsBestWnd", {"_DescLab", "_NumLab", "context", "context/_DescLab", "context/_NumLab", "icon", "_BtmPanel/_CloseBtn"},
       {"ModelCtrl", "context:ModelCtrl"}, {"show"}},
      {"ProtectionWnd", {"_Desc0Lab", "_Desc1Lab", "_Desc2Lab", "_WatchBtn", "_BtmPanel/title", "_BtmPanel/_CloseBtn"}, {}, {}},
      {"101ContinueWnd", {"_DescLab", "bar", "_TimeLabel", "_ContinueAdsBtn", "_BtmPanel/_CloseBtn"}, {}, {}},
      {"ElsOverWnd",
       {"_TitleLab", "_ScoreLab", "_MaxScoreLab", "_CurScoreLab", "_LogBtn", "icon", "_PbhLabel1", "_PbhLabel2",
        "_PhbBtn", "_Buttons", "_Buttons/_StartBtn", "_Buttons/_StartBtn/bgimg", "_Buttons/_HomeBtn",
        "_Buttons/_LookAdsBtn", "_Buttons/_LookAdsBtn/_DescLab", "_Buttons/_LookAdsBtn/bgimg", "_BtmPanel/_CloseBtn"},
       {"_LogBtn:_Model"},
       {"show2"}},
      {"ElsLogWnd", {"com1/title", "com1/_DescLab", "com2/_DescLab", "com3/_DescLab", "com4/_DescLab", "_BtmPanel/title"}, {}, {}},
  };
  for (const Need& n : needs) {
    auto view = toolkit::Package::Create<toolkit::Component>("WaterSort", n.component);
    // A component that cannot be created stops the test, while a missing name below is just
    // recorded, so one run lists the gaps of a whole window.
    ASSERT_NE(view, nullptr) << n.component;
    for (const char* c : n.children) EXPECT_NE(view->Find(c), nullptr) << n.component << " lacks " << c;
    for (std::string_view c : n.controllers) {
      // For "rr_0:HaveNum" the part before the colon finds the child rr_0 and the rest is the
      // controller's name. Without a colon the view itself is the owner.
      const size_t colon = c.find(':');
      auto* owner = colon == std::string_view::npos ? view.get() : view->Get<toolkit::Component>(c.substr(0, colon));
      const std::string_view name = colon == std::string_view::npos ? c : c.substr(colon + 1);
      // The owner is tested first, so a missing child is reported as a failure and not
      // dereferenced.
      EXPECT_TRUE(owner && owner->GetController(name)) << n.component << " lacks " << c;
    }
    for (const char* t : n.transitions) EXPECT_NE(view->GetTransition(t), nullptr) << n.component << " lacks " << t;
  }
  // The cell's look follows its controllers: one block picture per colour, a veil for lit lines.
  auto unit = toolkit::Package::Create<toolkit::Component>("WaterSort", "elsunit");
  EXPECT_EQ(unit->GetController("Status")->PageCount(), 6);
  EXPECT_EQ(unit->GetController("color")->PageCount(), 8);
}

}  // namespace
