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
#include "platform/toolkit/Stage.h"
#include "tests/app/AppWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Els;

// Stands in for the ad layer: a video is ready or not; every interstitial is answered at once.
class FakeAds final : public MessagerBase, public IMgr {
 public:
  static inline bool ready = true;
  static inline int interstitials = 0;
  void InitMgr() override {
    Bind(MsgID::HasVideo, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(ready); });
    Bind(MsgID::HasInterstitialVideo, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(false); });
    Bind(MsgID::ShowVideo, [](IMsg* m) -> IMsgRst* {
      if (auto* cb = dynamic_cast<MsgCallBackBool*>(m); cb && cb->Cb) cb->Cb(ready);
      return nullptr;
    });
    Bind(MsgID::ShowInterstitial, [](IMsg* m) -> IMsgRst* {
      ++interstitials;
      if (auto* cb = dynamic_cast<MsgCallBackBool*>(m); cb && cb->Cb) cb->Cb(true);
      return nullptr;
    });
  }
};

struct BlockWorld : AppWorld {
  explicit BlockWorld(const std::filesystem::path& prefs = {})
      : AppWorld(prefs, {}, [](AppComposition& c) {
          FakeAds::ready = true;
          FakeAds::interstitials = 0;
          c.mainManagers[4] = {"AdsCtrl", [] { return std::make_unique<FakeAds>(); }};
        }) {}
  Els1010& Game() { return *Els1010::inst; }
  ElsAddOneWnd& Wnd() { return *Game()._Wnd; }
  // Enters the game; `tutorial` false marks it as seen first.
  void Enter(bool tutorial = false) {
    if (!tutorial) PlayerPrefsMgr::SetInt(ElsParams::kGuideKey, 1);
    Msg::Send(MsgID::Start1010AddOne);
    Seconds(0.5);
  }
  // Drags the piece of `slot` so that its first cell lands on (x, y), and lets it settle.
  void Drop(int slot, int x, int y) {
    ElsGroupUI* g = Wnd().GetGroup(slot);
    ASSERT_NE(g, nullptr) << "slot " << slot;
    const engine::Vector2 from = Wnd().SlotGlobal(slot);
    const engine::Vector2 to = Wnd().CellGlobal(x, y) - ElsGroupUI::_TouchOffSetY - g->AnchorLocal();
    DragTo(from, to);
  }
  void DragTo(engine::Vector2 from, engine::Vector2 to) {
    world->Player().FingerDown(from);
    world->Frames(1);
    for (int i = 1; i <= 12; ++i) {
      world->Player().FingerMove(from + (to - from) * (static_cast<float>(i) / 12));
      world->Frames(1);
    }
    world->Player().FingerUp(to);
    world->Frames(1);
    Seconds(1.2);
  }
  bool Open(const char* name) {
    auto* o = UIRoot::inst->UIRoot_->GetChild(name);
    return o && o->Visible();
  }
  // The saved board of `cells` filled with colour 1, the rest free.
  static std::string BoardOf(const std::vector<CellPos>& cells) {
    ElsBoard b;
    for (CellPos c : cells) b.At(c.x, c.y) = {ElsStatus::FILL, 1};
    return b.SaveJson();
  }
  static void Stored(int slot, ElsPiece p) { PlayerPrefsMgr::SetInt(ElsParams::GroupKey(slot), EncodePiece(p)); }
  static int Key(int slot) { return PlayerPrefsMgr::GetInt(ElsParams::GroupKey(slot), -1); }
  void NoCoins() { Msg::UseCoin(Msg::GetCoins()); }
};

TEST(BlockGame, TheTutorialIsPlayedOnceAndLeavesNeitherItsBoardNorItsPiecesInTheStore) {
  TempDir keep;
  const auto prefs = keep / "prefs.db";
  {
    BlockWorld w(prefs);
    ASSERT_TRUE(w.Boot());
    w.Enter(true);
    ASSERT_TRUE(w.Game().GuideRunning());
    EXPECT_EQ(PlayerPrefsMgr::GetInt(ElsParams::kGuideKey, 0), 1) << "marked as seen at once";
    EXPECT_EQ(w.Game().Board.At(0, 0).status, ElsStatus::NOUSE);
    // Board 1: the square completes rows 4 and 5.
    w.Drop(1, 4, 4);
    EXPECT_EQ(w.Game().score, 4 + 30);
    for (int i = 0; i < 4; ++i) EXPECT_LE(BlockWorld::Key(i), 0) << "tutorial pieces are not stored";
    EXPECT_TRUE(PlayerPrefsMgr::GetString(ElsParams::kBoardKey).empty()) << "the tutorial board is not stored";
    // The player leaves in the middle of the tutorial.
  }
  BlockWorld w(prefs);
  ASSERT_TRUE(w.Boot());
  w.Enter(true);
  EXPECT_FALSE(w.Game().GuideRunning());
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) EXPECT_EQ(w.Game().Board.At(x, y).status, ElsStatus::NONE) << x << "," << y;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(w.Game()._Ctrl->_Groups[static_cast<size_t>(i)].Empty());
    EXPECT_EQ(BlockWorld::Key(i), EncodePiece(w.Game()._Ctrl->_Groups[static_cast<size_t>(i)])) << "a dealt set is stored";
  }
}

TEST(BlockGame, DamagedStoredStateGivesOneLogLineEachAndAFreshStart) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  PlayerPrefsMgr::SetString(ElsParams::kBoardKey, "{not json");
  BlockWorld::Stored(0, {Zfx010x111x010, 4, 0});
  PlayerPrefsMgr::SetInt(ElsParams::GroupKey(1), 21);           // kind 20 is no piece
  PlayerPrefsMgr::SetInt(ElsParams::GroupKey(2), 9 * 256 + 3);  // colour 9 does not exist
  LogCapture log;
  w.Enter();
  EXPECT_EQ(log.CountContaining("ZfxDic"), 1);
  EXPECT_EQ(log.CountContaining("ElsGroups_1"), 1);
  EXPECT_EQ(log.CountContaining("ElsGroups_2"), 1);
  EXPECT_EQ(w.Game().Board.FilledCount(), 0);
  const auto& slots = w.Game()._Ctrl->_Groups;
  EXPECT_EQ(slots[0], (ElsPiece{Zfx010x111x010, 4, 0})) << "the sound slot is kept";
  EXPECT_TRUE(slots[1].Empty());
  EXPECT_TRUE(slots[2].Empty());
  EXPECT_EQ(BlockWorld::Key(1), 0);
  EXPECT_EQ(BlockWorld::Key(2), 0);
  EXPECT_TRUE(w.Open("1010AddOneWnd"));
}

TEST(BlockGame, DropsScoreCellsAndLinesAndPraiseFromTwoLines) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  // Row 9 and column 9 wait for their shared corner.
  std::vector<CellPos> cells;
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
  EXPECT_EQ(PlayerPrefsMgr::GetInt(ElsParams::kScoreKey, -1), 31);
  // One line: no praise.
  for (int x = 1; x < 10; ++x) w.Game().Board.At(x, 0) = {ElsStatus::FILL, 4};
  w.Wnd()._PanelUI->SyncAll();
  spy.Clear();
  w.Drop(1, 0, 0);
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
  BlockWorld::Stored(0, {Zfx3x3, 0, 0});
  w.Enter();
  const int coins = Msg::GetCoins();
  ASSERT_GE(coins, 5);
  w.DragTo(w.Wnd().SlotGlobal(0), w.Wnd().SlotGlobal(kStorageSlot) + engine::Vector2{0, 220});
  EXPECT_EQ(Msg::GetCoins(), coins - 5);
  EXPECT_EQ(w.Game()._Ctrl->_Groups[kStorageSlot], (ElsPiece{Zfx3x3, 0, 0}));
  EXPECT_EQ(BlockWorld::Key(kStorageSlot), EncodePiece({Zfx3x3, 0, 0}));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.Game()._Ctrl->_Groups[static_cast<size_t>(i)].Empty()) << i;
  // The slot is taken now: another piece goes back to its own slot.
  const ElsPiece second = w.Game()._Ctrl->_Groups[1];
  w.DragTo(w.Wnd().SlotGlobal(1), w.Wnd().SlotGlobal(kStorageSlot) + engine::Vector2{0, 220});
  EXPECT_EQ(w.Game()._Ctrl->_Groups[1], second);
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
  auto turn = [&](int slot, int times) {
    for (int i = 0; i < times; ++i) {
      w.stage->Click(static_cast<toolkit::Object*>(w.Wnd().rr[static_cast<size_t>(slot)]));
      w.Seconds(0.4);
    }
  };
  turn(0, 4);  // full circle
  EXPECT_EQ(w.Wnd().GetGroup(0)->_RotateIndex, 0);
  w.Drop(0, 1, 2);
  EXPECT_EQ(ElsParams::FreeRotateNum(), 3) << "back to its first rotation: free";
  turn(1, 1);
  EXPECT_EQ(ElsParams::FreeRotateNum(), 3) << "charged on placement, not on the tap";
  w.Drop(1, 5, 5);
  EXPECT_EQ(ElsParams::FreeRotateNum(), 2);
  // With no free rotation and no coins a tap opens the shop and leaves the piece.
  PlayerPrefsMgr::SetInt(ElsParams::kFreeRotateKey, 0);
  w.NoCoins();
  BlockWorld::Stored(0, {Zfx_T, 0, 0});
  BusSpy spy;
  w.Game()._Ctrl->_Groups[0] = {Zfx_T, 0, 0};
  w.Game().RefashGroupView();
  w.Seconds(0.5);
  w.stage->Click(static_cast<toolkit::Object*>(w.Wnd().rr[0]));
  w.Seconds(0.4);
  EXPECT_EQ(spy.Count(MsgID::OpenShop), 1);
  EXPECT_EQ(w.Wnd().GetGroup(0)->_RotateIndex, 0);
}

// Only a horizontal domino fits, at (0, 0)-(1, 0); the tray holds an upright one. The other
// free cells stand alone and keep every line short of full.
struct StuckBoard {
  static void Write() {
    std::vector<CellPos> cells;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        const bool free = (y == 0 && x < 2) || (x == 5 && y == 1) || (x == y && x >= 2);
        if (!free) cells.push_back({x, y});
      }
    }
    PlayerPrefsMgr::SetString(ElsParams::kBoardKey, BlockWorld::BoardOf(cells));
    BlockWorld::Stored(0, {Zfx1x2, 2, 0});
    BlockWorld::Stored(kStorageSlot, {Zfx3x3, 5, 0});
  }
};

TEST(BlockGame, TheGameEndsOnlyWhenNoRotationThePlayerCanHaveFits) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  StuckBoard::Write();
  w.Enter();
  w.Seconds(3);
  EXPECT_FALSE(w.Game().ending_) << "the domino fits once turned, and a rotation is free";
  EXPECT_EQ(ElsAddOneWnd::_SwitchLightCtl & 1, 1) << "the rotate hint is lit";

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
  PlayerPrefsMgr::SetInt(ElsParams::kFreeRotateKey, 0);
  w.NoCoins();
  w.Enter();
  w.Game().score = 50;
  w.Game()._MaxScore = 100;  // exactly half the best: the continue, not the protection
  w.Seconds(6);
  ASSERT_TRUE(w.Open("101ContinueWnd"));
  EXPECT_FALSE(w.Open("ProtectionWnd"));
  BusSpy spy;
  w.stage->Click(w.Game()._ContinueWnd->Wnd()->Find("_ContinueAdsBtn"));
  w.Seconds(3.5);
  EXPECT_FALSE(w.Game().ending_);
  for (int i = 0; i < 3; ++i) {
    const ElsPiece p = w.Game()._Ctrl->_Groups[static_cast<size_t>(i)];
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
  w.Game()._MaxScore = 100;
  Msg::Send(MsgID::Over1010);
  w.Seconds(0.5);
  EXPECT_TRUE(w.Open("ProtectionWnd")) << "below half the best";
  w.Game()._ProtectionWnd->Close();
  w.Seconds(0.5);
  EXPECT_TRUE(w.Open("ElsOverWnd")) << "declined: the game-over window, no new best";

  // At half the best, with no video to watch, the continue counts down and ends the game.
  w.Game()._OverWnd->Close();
  w.Seconds(0.5);
  FakeAds::ready = false;
  w.Game()._IsContinued = false;
  w.Game().score = 50;
  Msg::Send(MsgID::Over1010);
  w.Seconds(0.5);
  ASSERT_TRUE(w.Open("101ContinueWnd"));
  w.Seconds(5);
  EXPECT_GT(w.Game()._ContinueWnd->RemainingMs(), 4000);
  w.Seconds(5.5);
  EXPECT_FALSE(w.Open("101ContinueWnd"));
  EXPECT_TRUE(w.Open("ElsOverWnd"));
}

TEST(BlockGame, EveryPeriodsBestRisesOnAnOrdinaryDayAndTheRecordsShowThem) {
  BlockWorld w;
  ASSERT_TRUE(w.Boot());
  w.Enter();
  w.Game()._MaxScore = 5000;  // an old all-time best far above today's game
  w.Game().AddScore(10, 30, 2);
  // 2026-12-22: day 356, month key 2026 x 100 + 12.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SuduLog Day2026356", 0), 40);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SuduLog Month202612", 0), 40);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SuduLog Year2026", 0), 40);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SuduLog Month20272", 0), 0) << "no key of the old year x 10 + month form";
  EXPECT_EQ(w.Game()._MaxScore, 5000);
  w.Game().OpenLogWnd();
  w.Seconds(0.5);
  ASSERT_TRUE(w.Open("ElsLogWnd"));
  auto* view = w.Game()._LogWnd->Wnd();
  for (const char* row : {"com1", "com2", "com3", "com4"}) {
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
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BlockWorld::Key(i), EncodePiece(w.Game()._Ctrl->_Groups[static_cast<size_t>(i)]));
  Msg::InComeCoins(200);
  const int rich = Msg::GetCoins();
  w.Game().OnSwitchAll();
  w.Seconds(0.6);
  EXPECT_EQ(Msg::GetCoins(), rich - 150);
  w.NoCoins();
  BusSpy spy;
  w.Game().OnSwitchAll();
  EXPECT_EQ(spy.Count(MsgID::OpenShop), 1);
}

}  // namespace
