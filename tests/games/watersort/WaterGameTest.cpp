// The water game in the whole application: the first game with its guide, the tools with
// their counts and prices, completion and what it hands on, the playfield's taps and pour
// animation, the layout, the themes, and damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/app/StateDump.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/TableManagers.h"
#include "games/watersort/GameOverWnd.h"
#include "games/watersort/Guide.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/Component.h"
#include "progression/coins/ShopMgr.h"
#include "progression/coins/ShopWnd.h"
#include "progression/themes/ThemeMgr.h"
#include "tests/games/watersort/WaterWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using WaterSort::DefineUI;
using WaterSort::GameParams;
using WaterSort::SlotColors;

// Each test gets a new fixture and so its own booted application; levels, coins and counts set in
// one test start afresh in the next. The member w is built before the constructor body runs Boot.
// A failed boot is recorded as a non-fatal failure, so the test body still runs after it.
class WaterGame : public ::testing::Test {
 protected:
  WaterGame() { EXPECT_TRUE(w.Boot()); }
  // Reads the stored level, not GameParams::CurLv. A win writes the next level here while the
  // level-complete window is still up, so tests check the two at different moments. The default of
  // -1 keeps a missing key from passing as a level.
  int Lv() const { return PlayerPrefsMgr::GetInt("WaterSort._CurLv", -1); }
  // Looks the bottle up again on each call, so the same index stays usable after LoadBoard or
  // StartLevel puts another board on screen. The index is not checked and must lie within Defines.
  DefineUI* D(int i) { return w.Panel()->Defines[static_cast<size_t>(i)]; }
  // A missing layer, a window that was not created and a hidden window all count as closed.
  bool WindowOpen(const char* name) {
    auto* layer = UIRoot::inst->UIRoot_;
    auto* o = layer ? layer->GetChild(name) : nullptr;
    return o && o->Visible();
  }
  toolkit::Button* GameButton(const char* name) { return w.Game().GameWnd_->Wnd()->Get<toolkit::Button>(name); }
  // A missing label gives an empty text, so a search for a word in it fails as an ordinary
  // expectation instead of dereferencing null.
  std::string TipText() {
    auto* t = w.Game().GameWnd_->Wnd()->Find("_TipsLabel/title");
    return t ? std::string(t->Text()) : "";
  }
  WaterWorld w;
};

TEST_F(WaterGame, FreshInstallPlaysTheGuideThroughLevelsOneAndTwoAndGoesOn) {
  ASSERT_NE(w.Panel(), nullptr) << "the first launch opens the water game";
  EXPECT_EQ(GameParams::CurLv, 1);
  EXPECT_EQ(GameParams::FreeBackNum, 5);
  EXPECT_EQ(GameParams::FreeAddNum, 3);
  EXPECT_TRUE(w.Game().Guide_->OnGuide);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("WaterSortGuide", 0), 1);
  EXPECT_FALSE(GameButton("_BackBtn")->Visible()) << "tools are hidden during the guide";
  EXPECT_EQ(w.Panel()->GuideIndex, 0);
  EXPECT_NE(TipText().find("same color"), std::string::npos) << TipText();

  // Level 1: any tap means the forced bottle; the second tap pours into the arrowed one.
  w.Tap({700, 1270});
  EXPECT_EQ(w.Panel()->Select, D(0));
  EXPECT_EQ(w.Panel()->GuideIndex, 1);
  ASSERT_NE(D(1)->Arrow, nullptr);
  w.Tap({20, 20});
  EXPECT_TRUE(w.Panel()->GuideBlocked) << "the screen ignores touches until the guide's pour ends";
  EXPECT_EQ(D(1)->Poureding, 1);
  EXPECT_EQ(D(1)->Arrow, nullptr) << "the arrow leaves the bottle as the pour into it starts";
  w.Settle();
  EXPECT_FALSE(w.Panel()->GuideBlocked);
  EXPECT_TRUE(w.Game().IsWin());
  w.Seconds(1.2);
  EXPECT_TRUE(WindowOpen("GameOverWnd"));
  // The win itself stores the next level; the button clicked below only moves the player on to it.
  EXPECT_EQ(Lv(), 2);
  w.world->Frames(1);
  auto* next = w.Game().GameOverWnd_->Wnd()->Find("_NoThinkBtn");
  w.stage->Click(next);
  w.Seconds(0.6);

  // Level 2 teaches three more pours and ends the guide.
  ASSERT_NE(w.Panel(), nullptr);
  EXPECT_EQ(GameParams::CurLv, 2);
  // The guide decides which bottle a tap means, so one fixed point serves for both taps: the first
  // lifts the source and the second starts the pour. Settle has to finish a pour before the next
  // round, because the guide blocks touches while it runs.
  for (int pour = 0; pour < 3; ++pour) {
    EXPECT_GE(w.Panel()->GuideIndex, 0) << "pour " << pour;
    w.Tap({360, 640});
    w.Tap({360, 640});
    ASSERT_TRUE(w.Panel()->HavePoureding()) << "pour " << pour;
    for (const DefineUI* d : w.Panel()->Defines) EXPECT_EQ(d->Arrow, nullptr) << "pour " << pour;
    w.Settle();
  }
  EXPECT_FALSE(w.Game().Guide_->OnGuide);
  EXPECT_TRUE(w.Game().IsWin());
  w.Seconds(1.2);
  EXPECT_EQ(Lv(), 3);
  w.stage->Click(w.Game().GameOverWnd_->Wnd()->Find("_NoThinkBtn"));
  w.Seconds(0.6);
  EXPECT_EQ(GameParams::CurLv, 3);
  EXPECT_TRUE(GameButton("_BackBtn")->Visible());
  EXPECT_NE(TipText().find("top"), std::string::npos) << "level 3 keeps its tip: " << TipText();
  ASSERT_TRUE(w.Solve());
  EXPECT_NE(TipText().find("top"), std::string::npos) << "pours leave a level's lasting tip: " << TipText();
  w.Seconds(1.2);
  EXPECT_EQ(Lv(), 4);
}

TEST_F(WaterGame, UndoTakesFreeUndosThenCoinsAndOpensTheShopWithoutEither) {
  w.StartLevel(12);
  BusSpy spy;
  // Plays the first step of a solution for the current board, so the pour is legal and leaves the
  // level solvable however often this is called. The ASSERT returns from the lambda alone; the
  // test goes on after a failure.
  auto pourSomething = [&] {
    auto r = WaterSort::Solver::Solve(w.Game().Ctrl->Group->GetSlots());
    ASSERT_TRUE(r.Solved());
    w.TapBottle(r.pours[0].from);
    w.TapBottle(r.pours[0].to);
    w.Settle();
  };
  auto before = w.Game().Ctrl->Group->GetSlots();
  pourSomething();
  w.stage->Click(GameButton("_BackBtn"));
  EXPECT_EQ(w.Game().Ctrl->Group->GetSlots(), before) << "one pour undone";
  EXPECT_EQ(GameParams::FreeBackNum, 4);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("WaterSort.BackKey", -1), 4);
  w.stage->Click(GameButton("_BackBtn"));
  EXPECT_TRUE(spy.Saw("PlayClipSound water-撤回") == true);
  EXPECT_EQ(GameParams::FreeBackNum, 4) << "nothing to undo costs nothing";

  // No free undo left and 200 coins: two undos at 75, then the shop.
  GameParams::FreeBackNum = 0;
  Msg::InComeCoins(100);
  w.Game().GameWnd_->OtherPanel_->RefashToolNum();
  // With no free undos left, the button's title is the number of undos the coins can buy: a new
  // install has 100 coins, 100 more make 200, and 200 / 75 rounds down to 2. FreeBackNum was
  // written directly, so RefashToolNum has to redraw the button first.
  EXPECT_EQ(GameButton("_BackBtn")->Title(), "2");
  for (int i = 0; i < 2; ++i) {
    pourSomething();
    w.stage->Click(GameButton("_BackBtn"));
  }
  // Two paid undos take 200 to 125 and then to 50, which is below the price of a third.
  EXPECT_EQ(Msg::GetCoins(), 50);
  EXPECT_EQ(w.Game().GameWnd_->Wnd()->Find("_BackBtn/_CoinTitle")->Text(), "75");
  EXPECT_EQ(GameButton("_BackBtn")->GetController("_Model")->SelectedIndex(), 1);
  // Forgets the earlier messages, so the count below belongs to this one refused undo. The refusal
  // opens the shop and leaves the 50 coins alone.
  spy.Clear();
  pourSomething();
  w.stage->Click(GameButton("_BackBtn"));
  EXPECT_EQ(spy.Count(MsgID::OpenShop), 1);
  EXPECT_EQ(Msg::GetCoins(), 50);
}

TEST_F(WaterGame, CompletionShowsTheLevelAdvancesAndAsksForInterstitialsAfterLevelFive) {
  struct Case {
    int lv;
    int interstitials;
  } cases[] = {{5, 0}, {6, 1}, {7, 1}};
  // The ad counter is static and is zeroed for each level, and the spy is new in each round, so a
  // count of 1 means once for this level. Level 5 is the last case without an interstitial; 6 is
  // the first with one.
  for (const auto& c : cases) {
    w.StartLevel(c.lv);
    TestAds::interstitials = 0;
    BusSpy spy;
    ASSERT_TRUE(w.Solve()) << c.lv;
    w.Seconds(1.1);
    EXPECT_EQ(TestAds::interstitials, c.interstitials) << c.lv;
    ASSERT_TRUE(WindowOpen("GameOverWnd")) << c.lv;
    auto* title = w.Game().GameOverWnd_->TitleLab ? w.Game().GameOverWnd_->TitleLab : w.Game().GameOverWnd_->Wnd()->Find("title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(std::string(title->Text()).find(std::to_string(c.lv)), std::string::npos) << title->Text();
    // The stored level is already one ahead here, while CurLv is checked only after the button has
    // started the next level.
    EXPECT_EQ(Lv(), c.lv + 1);
    EXPECT_TRUE(spy.Saw("CompleteTask 17 1 1"));
    EXPECT_TRUE(spy.Saw("UpLv 3"));
    EXPECT_TRUE(spy.Saw("UmengLvSuccess " + std::to_string(c.lv)));
    w.stage->Click(w.Game().GameOverWnd_->Wnd()->Find("_NoThinkBtn"));
    w.Seconds(0.6);
    EXPECT_EQ(GameParams::CurLv, c.lv + 1);
    EXPECT_EQ(spy.Count(MsgID::CompareScore), 1) << "the next level is the leaderboard score";
  }
}

TEST_F(WaterGame, TheWheelPaysItsSectorAndEveryFifteenthLevelOpensTheChest) {
  // Sector edges: -5 still belongs to sector 1, while 5.5 is already in sector 2. The sector at
  // angle 0 is worth 200 coins, the amount the wheel must pay at the end of this test.
  EXPECT_EQ(WaterSort::GameOverWnd::SectorOf(-5), 1);
  EXPECT_EQ(WaterSort::GameOverWnd::SectorOf(5.5f), 2);
  EXPECT_EQ(WaterSort::GameOverWnd::CoinNum[static_cast<size_t>(WaterSort::GameOverWnd::SectorOf(0))], 200);
  EXPECT_EQ(WaterSort::GameOverWnd::SectorOf(25), 4);

  w.StartLevel(20);
  // One short of fifteen, so this single win brings the count to 15, which opens the chest and
  // puts both the live and the stored count back to 0.
  GameParams::RewardLv = 14;
  ASSERT_TRUE(w.Solve());
  w.Seconds(1.2);
  EXPECT_TRUE(WindowOpen("WaterRewardWnd"));
  auto* layer = UIRoot::inst->UIRoot_;
  EXPECT_GT(layer->GetChildIndex(layer->GetChild("WaterRewardWnd")), layer->GetChildIndex(layer->GetChild("GameOverWnd")))
      << "the chest shows above the level-complete window";
  EXPECT_EQ(GameParams::RewardLv, 0);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("WaterSort._RewardLv", -1), 0);
  int coins = Msg::GetCoins();
  auto* chest = w.Game().GameOverWnd_->WaterRewardWnd_.get();
  chest->Claim();
  chest->Claim();  // a second claim is ignored
  w.Seconds(2.5);
  EXPECT_EQ(Msg::GetCoins(), coins + 100);
  EXPECT_FALSE(WindowOpen("WaterRewardWnd"));

  // A watched video on the wheel pays the sector the pointer stopped in.
  auto* over = w.Game().GameOverWnd_.get();
  // Sets the pointer to angle 0 and then kills the running tween, which would otherwise move it on
  // before the click. That fixes the sector, and so the payment of 200.
  over->OnAngle(0);
  over->Tweener.Kill();
  // Read again because the chest has paid 100 since the last reading.
  coins = Msg::GetCoins();
  w.stage->Click(over->Wnd()->Find("_StartBtn"));
  w.Seconds(3);
  EXPECT_EQ(Msg::GetCoins(), coins + 200);
  EXPECT_EQ(GameParams::CurLv, 21) << "closing the window starts the next level";
}

TEST_F(WaterGame, FourRestartsOfferTheSkipAndSkippingCompletesTheLevel) {
  w.StartLevel(30);
  BusSpy spy;
  for (int i = 0; i < 4; ++i) {
    w.stage->Click(GameButton("_RefashBtn"));
    w.Seconds(0.1);
  }
  EXPECT_EQ(GameParams::WaterRestartNum, 4);
  // Four restarts only fill the counter. The fifth click is the one that logs the offer and shows
  // the skip button.
  EXPECT_FALSE(spy.Saw("UmengLog PassLevel 30"));
  w.stage->Click(GameButton("_RefashBtn"));
  w.Seconds(0.5);
  EXPECT_TRUE(spy.Saw("UmengLog PassLevel 30"));
  EXPECT_TRUE(GameButton("_SkipBtn")->Visible());
  int reward = GameParams::RewardLv;
  w.stage->Click(GameButton("_SkipBtn"));
  w.Seconds(0.2);
  // A skip moves both the live and the stored level to 31 and clears the restart count, but it
  // bypasses the level-complete window and the progress towards the chest.
  EXPECT_EQ(GameParams::CurLv, 31);
  EXPECT_EQ(Lv(), 31);
  EXPECT_EQ(GameParams::WaterRestartNum, 0);
  EXPECT_EQ(GameParams::RewardLv, reward) << "no reward progress for a skip";
  EXPECT_FALSE(WindowOpen("GameOverWnd"));
}

TEST_F(WaterGame, OneExtraBottlePerLevelFromFreeOnesOrAVideo) {
  w.StartLevel(15);
  const size_t n = w.Panel()->Defines.size();
  w.stage->Click(GameButton("_AddBtn"));
  EXPECT_EQ(w.Panel()->Defines.size(), n + 1);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("WaterSort.AddKey", -1), 2);
  EXPECT_EQ(GameButton("_AddBtn")->Title(), "2");
  // The second click in the same level is refused although two free bottles remain: the limit is
  // per level, and the tip explains it.
  w.stage->Click(GameButton("_AddBtn"));
  EXPECT_EQ(w.Panel()->Defines.size(), n + 1);
  EXPECT_NE(TipText().find("one"), std::string::npos) << TipText();

  // No free bottle and no video: nothing. With a video: the bottle, and the count stays 0.
  GameParams::FreeAddNum = 0;
  TestAds::ready = false;
  // Starting another level lifts the one-per-level limit, so the refusal that follows comes from
  // having neither a free bottle nor a video.
  w.StartLevel(16);
  const size_t m = w.Panel()->Defines.size();
  w.Game().GameWnd_->OtherPanel_->RefashToolNum();
  EXPECT_EQ(GameButton("_AddBtn")->GetController("_Model")->SelectedIndex(), 1);
  w.stage->Click(GameButton("_AddBtn"));
  EXPECT_EQ(w.Panel()->Defines.size(), m);
  EXPECT_EQ(TestAds::videos, 0);
  TestAds::ready = true;
  w.stage->Click(GameButton("_AddBtn"));
  EXPECT_EQ(w.Panel()->Defines.size(), m + 1);
  // The video pays for this bottle, so the free count must stay at 0 and not drop to -1.
  EXPECT_EQ(GameParams::FreeAddNum, 0);
}

// Random play through the playfield on the levels that first offer the extra bottle: pours that
// keep the level winnable, the add and undo buttons in any order. Whenever nothing moves the
// bottles on screen are the board the game plays, and that board stays winnable.
TEST_F(WaterGame, AfterAnyPoursAddsAndUndosTheShownBottlesAreTheBoard) {
  uint32_t x = 2024;
  // A xorshift generator with a fixed seed: the run is random in shape but repeats exactly, so a
  // failing step can be reproduced. The state never reaches 0 from a nonzero seed, and unsigned
  // overflow wraps. The argument n must not be 0, which is why an empty list of pours is skipped
  // before it is used.
  auto next = [&](uint32_t n) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x % n;
  };
  for (int32_t lv : {3, 4, 5}) {
    for (int run = 0; run < 4; ++run) {
      w.StartLevel(lv);
      // At most 16 undo clicks fit in one run, so 100 free undos cannot run out and send the click
      // to coins or the shop. Three free bottles likewise cover the one bottle a level allows.
      GameParams::FreeBackNum = 100;
      GameParams::FreeAddNum = 3;
      for (int step = 0; step < 16; ++step) {
        // Of the ten values, 0 to 5 pour, 6 and 7 undo, 8 and 9 add a bottle.
        const uint32_t r = next(10);
        std::string what;
        if (r < 6) {
          std::vector<WaterSort::PourStep> good;
          const auto now = w.Game().Ctrl->Group->GetSlots();
          // Tries each ordered pair of bottles on a copy of the board. A result of 0 from
          // ApplyPour means nothing moved. The pours that remain are kept only if the solver can
          // still finish the board after them, which is what entitles the test to demand a
          // solvable board after every step.
          for (int32_t i = 0; i < static_cast<int32_t>(now.size()); ++i) {
            for (int32_t j = 0; j < static_cast<int32_t>(now.size()); ++j) {
              auto b = now;
              if (i == j || WaterSort::ApplyPour(b[static_cast<size_t>(i)], b[static_cast<size_t>(j)]) == 0) continue;
              if (WaterSort::Solver::Solve(b).Solved()) good.push_back({i, j});
            }
          }
          if (good.empty()) continue;
          const auto p = good[next(static_cast<uint32_t>(good.size()))];
          w.TapBottle(p.from);
          w.TapBottle(p.to);
          w.Settle();
          what = "pour " + std::to_string(p.from) + "->" + std::to_string(p.to);
        } else if (r < 8) {
          w.stage->Click(GameButton("_BackBtn"));
          what = "undo";
        } else {
          w.stage->Click(GameButton("_AddBtn"));
          // Gives the new bottle time to arrive, since the screen is compared with the board only
          // at rest. Pours wait with Settle for the same reason.
          w.Seconds(0.9);
          what = "add";
        }
        SCOPED_TRACE("level " + std::to_string(lv) + " run " + std::to_string(run) + " step " +
                     std::to_string(step) + " " + what);
        // The comparison covers the number of bottles, their order and each slot. It is an ASSERT
        // because later steps pick bottles by board index and would tap the wrong ones once the
        // two differ.
        const auto board = w.Game().Ctrl->Group->GetSlots();
        std::vector<SlotColors> shown;
        for (const DefineUI* d : w.Panel()->Defines) shown.push_back(d->ShownColors());
        ASSERT_EQ(shown, board);
        ASSERT_TRUE(WaterSort::Solver::Solve(board).Solved());
        // A won level ends the run, as the steps after it would no longer play on this board.
        if (w.Game().IsWin()) break;
      }
    }
  }
}

TEST_F(WaterGame, TapsPickTheNearestBottleAndPoursFollowTheRule) {
  w.StartLevel(40);
  GameParams::SelectBottleType();
  // 0: [_, _, 1, 2]  1: [_, _, 1, 3]  2: [_, _, 1, 1]  3: full of 4 and 5  4: empty
  w.LoadBoard({{0, 0, 1, 2}, {0, 0, 1, 3}, {0, 0, 1, 1}, {4, 4, 5, 5}, {0, 0, 0, 0}}, 5);
  auto* p = w.Panel();

  // A far tap selects the nearest bottle.
  w.Tap({2, 1278});
  ASSERT_NE(p->Select, nullptr);
  float best = 1e9f;
  int nearest = -1;
  // Works out the expected bottle independently, from the straight-line distance between the tap
  // at (2, 1278) and each bottle's touch point. On a tie the lower index wins.
  for (int i = 0; i < 5; ++i) {
    auto t = w.TouchOf(i);
    float d = std::hypot(t.x - 2, t.y - 1278);
    if (d < best) best = d, nearest = i;
  }
  EXPECT_EQ(p->Select, D(nearest));
  // A tap on the selected bottle puts it down. The steps below rely on starting with nothing
  // selected, since a tap with a selection may pour.
  w.TapBottle(nearest);  // put down again
  w.Seconds(0.3);
  EXPECT_EQ(p->Select, nullptr);

  // A full bottle tapped with another selected: the selection moves to it.
  w.TapBottle(0);
  w.TapBottle(3);
  EXPECT_EQ(p->Select, D(3));
  w.TapBottle(3);
  w.Seconds(0.3);

  // Two pours into bottle 2 at once.
  BusSpy spy;
  // Both pours fit: bottle 2 has two free slots above its two 1s, and bottles 0 and 1 each have a
  // single 1 on top, so 2 + 1 + 1 fills it to exactly four.
  w.TapBottle(0);
  w.TapBottle(2);
  // Poureding counts the pours on their way into a bottle and is -1 on the bottle that pours. It
  // goes up at the tap, before the stream falls.
  EXPECT_EQ(D(2)->Poureding, 1);
  EXPECT_EQ(D(0)->Poureding, -1);
  w.TapBottle(2);  // a receiving bottle cannot be selected
  EXPECT_EQ(p->Select, nullptr);
  // A short delay puts the second pour behind the first while the first is still running, so the
  // bottle has two at once and they end at different times.
  w.Seconds(0.2);
  w.TapBottle(1);
  w.TapBottle(2);
  EXPECT_EQ(D(2)->Poureding, 2);
  // Both streams run: the filling layer grows at twice the speed.
  bool doubled = false;
  for (int f = 0; f < 40 && !doubled; ++f) {
    w.world->Frames(1);
    // PullWaterNum counts the streams actually running, which lags behind Poureding while a source
    // is still in flight.
    if (D(2)->PullWaterNum == 2) {
      const WaterSort::WaterUI* layer = nullptr;
      // Index 3 is the bottom slot, so searching downwards in index finds the lowest layer that is
      // not full, the one now rising.
      for (int i = 3; i >= 0; --i) {
        if (!D(2)->Waters[static_cast<size_t>(i)]->FullWater()) {
          layer = D(2)->Waters[static_cast<size_t>(i)];
          break;
        }
      }
      if (!layer) break;
      float before = layer->Imging ? layer->Imging->Height() : 0;
      // Steps the bottle by hand with a time of 16, so the growth can be compared with an exact
      // product: speed times WaterSp times 2 streams times 16. A step in which the layer does not
      // grow is passed over and the next frame is tried.
      D(2)->OnUpdate(16);
      float after = layer->Imging ? layer->Imging->Height() : 0;
      if (after > before) {
        EXPECT_NEAR(after - before, WaterSort::WaterUI::effect_normal_sp * DefineUI::WaterSp * 2 * 16, 0.01f);
        doubled = true;
      }
    }
  }
  EXPECT_TRUE(doubled) << "the two streams never ran together";
  // The first stream ends: sound and completion wait for the last.
  while (D(2)->Poureding == 2) w.world->Frames(1);
  // One pour has ended and one remains. The stream sound is shared by both, so stopping it now
  // would silence the second.
  EXPECT_EQ(spy.Count(MsgID::StopLoopSound), 0);
  EXPECT_FALSE(spy.Saw("PlayClipSound water-全满一杯"));
  while (D(2)->Poureding == 1) w.world->Frames(1);
  EXPECT_EQ(spy.Count(MsgID::StopLoopSound), 1);
  EXPECT_TRUE(spy.Saw("PlayClipSound water-全满一杯"));
  EXPECT_TRUE(spy.Saw("SetVibrator 15 170"));
  w.Settle();
  EXPECT_EQ(w.Game().Ctrl->Group->Bottles[2]->Waters, (SlotColors{1, 1, 1, 1}));
  EXPECT_EQ(w.Game().Ctrl->StepGroup.size(), 2u) << "one undo snapshot per pour";
}

TEST_F(WaterGame, AFullBottleOfStyleZeroTiltsByTheTablesAngles) {
  w.StartLevel(40);
  // The angles below belong to style 0, so the test stops here if another style is selected.
  ASSERT_EQ(GameParams::SelectBottleType(), 0);
  w.LoadBoard({{1, 1, 2, 2}, {0, 0, 0, 0}, {2, 2, 1, 1}}, 3);
  w.TapBottle(0);
  w.TapBottle(1);
  // The flight ends where the stream starts; the drain ends where it stops.
  for (int f = 0; f < 60 && !D(0)->DrawLine_; ++f) w.world->Frames(1);
  // The sign of the rotation depends on the side the bottle pours to, so only its size is
  // compared. The loops stop on whole frames, hence the tolerance. Their frame limits turn a
  // stream that does not start or stop into a failed check instead of an endless wait.
  EXPECT_NEAR(std::abs(D(0)->Box->Rotation()), 36, 1.5);
  for (int f = 0; f < 120 && D(0)->DrawLine_; ++f) w.world->Frames(1);
  EXPECT_NEAR(std::abs(D(0)->Box->Rotation()), 78, 3);
  w.Settle();
  EXPECT_NEAR(D(0)->Box->Rotation(), 0, 0.01);
  // Slots run from the mouth to the bottom and 0 is empty. The two 1s on top of {1, 1, 2, 2} leave
  // together and land at the bottom of the empty bottle, giving {0, 0, 1, 1}.
  EXPECT_EQ(w.Game().Ctrl->Group->Bottles[1]->Waters, (SlotColors{0, 0, 1, 1}));
}

// Needs no booted application: the direction follows from the position fields set by hand in the
// helper, with the screen position telling first (0), right edge (1) and the others (2) apart.
TEST(PourDirection, EdgeBottlesPourInwardsAndOthersTowardsTheTarget) {
  auto at = [](int32_t screenPos, int32_t x, int32_t y, float px) {
    DefineUI d;
    d.ScreenPos = screenPos;
    d.TileX = x;
    d.TileY = y;
    d.StartXY = {px, 0};
    return d;
  };
  // Row of four: 0 (first), 2, 2, 1 (right edge) at x 100, 250, 400, 550; a second row below.
  DefineUI a = at(0, 0, 0, 100), b = at(2, 1, 0, 250), c = at(2, 2, 0, 400), e = at(1, 3, 0, 550);
  DefineUI a2 = at(0, 0, 1, 100), e2 = at(1, 3, 1, 550);
  struct Case {
    const DefineUI* s;
    const DefineUI* t;
    int32_t dir;
    const char* why;
  } cases[] = {
      {&e, &e2, 1, "right edge into right edge"},
      {&e, &c, 1, "right edge into its left neighbour"},
      {&a, &a2, -1, "first into first"},
      {&a, &b, -1, "first into the second of its row"},
      {&a, &c, 1, "first into the middle: towards it"},
      {&b, &a, -1, "towards a bottle on the left"},
      {&b, &c, 1, "towards a bottle on the right"},
      {&e, &a, -1, "right edge into the far left"},
  };
  // The edge cases override plain left and right. The right-edge bottle at 550 gives 1 for its
  // neighbour at 400 although that lies to the left, but -1 for the one at 100. The first bottle
  // gives -1 for the second at 250 and 1 for the one at 400.
  for (const auto& k : cases) EXPECT_EQ(DefineUI::DirOf(*k.s, *k.t), k.dir) << k.why;
}

TEST_F(WaterGame, RowsAreBalancedCentredAndScaledToFitTheArea) {
  w.StartLevel(40);
  auto* p = w.Panel();
  // Rows as even as the level's Column allows: the lengths of rows 0, 1, 2 for a count and Column.
  struct Rows {
    int count, column;
    std::vector<int> lengths;
  } rows[] = {{6, 5, {3, 3}}, {7, 5, {4, 3}}, {9, 5, {5, 4}}, {10, 4, {4, 4, 2}}, {6, 3, {3, 3}}, {5, 5, {5}},
              {19, 7, {7, 7, 5}}};
  // The expected lengths agree with taking the fewest rows that Column allows and then rounding
  // the row length up. Ten with Column 4 need 3 rows, and 10 / 3 rounds up to 4, giving 4, 4, 2.
  // Seven with Column 5 need 2 rows of at most 4, giving 4, 3 and not 5, 2.
  for (const auto& r : rows) {
    w.LoadBoard(std::vector<SlotColors>(static_cast<size_t>(r.count), SlotColors{0, 0, 0, 0}), r.column);
    std::vector<int> lengths;
    // Counts bottles per row from TileY. This relies on Defines being in row order, so a new row
    // adds one entry at the end.
    for (const DefineUI* d : p->Defines) {
      if (static_cast<size_t>(d->TileY) >= lengths.size()) lengths.push_back(0);
      ++lengths.back();
    }
    EXPECT_EQ(lengths, r.lengths) << r.count << " bottles, Column " << r.column;
  }
  // Ten with Column 4: a short last row of 2, centred, its second bottle at the right edge.
  w.LoadBoard(std::vector<SlotColors>(10, SlotColors{0, 0, 0, 0}), 4);
  EXPECT_EQ(D(8)->TileY, 2);
  EXPECT_EQ(D(9)->ScreenPos, 1);
  EXPECT_EQ(D(8)->ScreenPos, 0);
  EXPECT_EQ(D(3)->ScreenPos, 1);
  EXPECT_EQ(D(1)->ScreenPos, 2);
  const float cx = p->CenterPos.x;
  EXPECT_NEAR((D(0)->StartXY.x + D(3)->StartXY.x) / 2, cx, 0.01);
  EXPECT_NEAR((D(8)->StartXY.x + D(9)->StartXY.x) / 2, cx, 0.01) << "the short row is centred too";
  EXPECT_NEAR(D(4)->StartXY.y - D(0)->StartXY.y, GameParams::BottleSize().y, 0.01);

  // Wide: eight in a row must fit the screen's width.
  w.LoadBoard(std::vector<SlotColors>(8, SlotColors{0, 0, 0, 0}), 8);
  EXPECT_LT(GameParams::ScaleSize, 1);
  EXPECT_LE(GameParams::BottleSize().x * 8, 720.5f);
  // Tall, and wide and tall at once: the pictures from the first row's top to the last row's
  // bottom fill "center" and are centred on it; the drain follows the bottle's whole scale.
  auto inCenter = [&](int count, int column, int rows) {
    w.LoadBoard(std::vector<SlotColors>(static_cast<size_t>(count), SlotColors{0, 0, 0, 0}), column);
    const float top = D(0)->StartXY.y;
    // Rows are BottleSize apart, but the last one ends where its picture ends, so RealBottleSize
    // gives the bottom edge.
    const float bottom = D(count - 1)->StartXY.y + GameParams::RealBottleSize().y;
    EXPECT_NEAR(bottom - top, p->Center->Height(), 0.5f) << count;
    EXPECT_NEAR((top + bottom) / 2, p->CenterPos.y, 0.5f) << count;
    EXPECT_EQ(D(count - 1)->TileY, rows - 1) << count;
    EXPECT_NEAR(D(0)->Box->Scale().x * WaterSort::BottleThemeData::Size[0].x, GameParams::RealBottleSize().x, 0.01);
    // The same ratio of shown to original width must appear in the box's scale and in ScaleSize.
    // If they parted, lengths scaled by ScaleSize would no longer match the drawn bottle.
    EXPECT_NEAR(GameParams::ScaleSize, GameParams::RealBottleSize().x / WaterSort::BottleThemeData::Size[0].x, 1e-4);
  };
  inCenter(24, 4, 6);
  // 56 bottles at 8 per row need 7 rows, so width and height both limit the scale here. The half
  // pixel in the width check is rounding room over 720.
  inCenter(56, 8, 7);
  EXPECT_LE(GameParams::BottleSize().x * 8, 720.5f);
}

// The real boards, as a player meets them: every bottle between the tip bubble and the tools.
TEST_F(WaterGame, NoTipCoversABottleAndNoBottleRunsIntoTheTools) {
  struct Case {
    int32_t lv;
    bool extra;
  } cases[] = {{2, false}, {3, true}, {4, true}, {10, false}, {50, false}, {100, false}, {900, false}, {3000, true}};
  for (const auto& c : cases) {
    w.StartLevel(c.lv);
    // The extra bottle changes the layout, so these levels are measured with it in place and after
    // it has arrived.
    if (c.extra) {
      w.stage->Click(GameButton("_AddBtn"));
      w.Seconds(0.9);
    }
    auto* view = w.Game().GameWnd_->Wnd();
    const auto tip = view->Find("_TipsLabel")->GlobalRect();
    // Finds the highest top edge among the tools; y grows downwards, so that is the smallest
    // value, starting from the screen's bottom at 1280. A badge can stick out above its button and
    // is included where there is one.
    float tools = 1280;
    for (const char* b : {"_LightBtn", "_RefashBtn", "_BackBtn", "_AddBtn"}) {
      tools = std::min(tools, GameButton(b)->GlobalRect().y);
      tools = std::min(tools, view->Find(std::string(b) + "/badge") ? view->Find(std::string(b) + "/badge")->GlobalRect().y
                                                                     : tools);
    }
    for (const DefineUI* d : w.Panel()->Defines) {
      const auto r = d->Box->GlobalRect();
      EXPECT_GE(r.y, tip.y + tip.h) << "level " << c.lv << ": the tip bubble covers bottle " << d->TileX << "," << d->TileY;
      EXPECT_LE(r.y + r.h, tools) << "level " << c.lv << ": a bottle runs into the tools";
    }
  }
}

TEST_F(WaterGame, TheDumpGivesTheBoardWithTouchPointsThatTapTheBottles) {
  w.StartLevel(9);
  auto doc = StateDump::Build()["water"];
  EXPECT_EQ(doc["level"], 9);
  // The two lists run parallel to the bottles on screen. Their sizes are asserted first because
  // entries are then read by index: the point at touch[2] has to select bottle 2.
  ASSERT_EQ(doc["bottles"].size(), w.Panel()->Defines.size());
  ASSERT_EQ(doc["touch"].size(), doc["bottles"].size());
  EXPECT_EQ(doc["bottles"][0].size(), 4u);
  EXPECT_FALSE(doc["busy"]);
  auto t = doc["touch"][2];
  w.Tap({t[0].get<float>(), t[1].get<float>()});
  EXPECT_EQ(w.Panel()->Select, D(2));
}

TEST_F(WaterGame, ThemesSelectStoreAndReachTheBoard) {
  using WaterSort::BgThemeData;
  using WaterSort::BottleThemeData;
  EXPECT_EQ(BottleThemeData::SelectBottleType, 0);
  EXPECT_EQ(BgThemeData::SelectBgType, 0);
  EXPECT_EQ(BottleThemeData::BottleStatus.at(1), 999);
  EXPECT_EQ(BgThemeData::BgStatus.at(1), 999);
  // Level 1 is spaced wider.
  GameParams::CurLv = 1;
  GameParams::Reset();
  EXPECT_EQ(GameParams::OffSet().x, 180);
  w.StartLevel(8);
  EXPECT_EQ(GameParams::OffSet().x * 1, 50 * GameParams::ScaleSize);

  BusSpy spy;
  // The new style gets status 1 and the one it replaces drops to 0. The change is stored, logged
  // with both numbers, and reaches bottles already on screen without restarting the level.
  GameParams::SetBottleStatus(3);
  EXPECT_EQ(BottleThemeData::BottleStatus.at(0), 0);
  EXPECT_EQ(BottleThemeData::BottleStatus.at(3), 1);
  EXPECT_TRUE(spy.Saw("UmengLog Theme 0=>3"));
  EXPECT_TRUE(spy.Saw("CompleteTask 108 1 1"));
  EXPECT_EQ(w.Panel()->Defines[0]->BottleType, 3) << "the board takes the new style";
  EXPECT_NE(PlayerPrefsMgr::GetString("BottleStatus.Key").find("\"keys\""), std::string::npos);

  // Light switch and the light background.
  auto* light = GameButton("_LightBtn");
  w.stage->Click(light);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("BgLight", -1), 1);
  EXPECT_EQ(GameParams::BgThemeStr(), "s_bj_wansh");
  EXPECT_EQ(w.Panel()->Defines[0]->Box->GetController("_Model")->SelectedIndex(), 1);
  // Turns the switch back first, so the light state checked after SetBgStatus(1) comes from that
  // background and not from the switch.
  w.stage->Click(light);
  GameParams::SetBgStatus(1);
  EXPECT_EQ(GameParams::BgThemeStr(), "s_bj_2");
  EXPECT_TRUE(GameParams::BgLight());
  EXPECT_EQ(WaterSort::GameWnd::OldKey, "s_bj_2");

  // The purchase window refuses 400 with 399 coins and opens the shop's coin tab.
  auto& buy = WaterSort::ThemeMgr::inst->PurchaseWnd(WaterSort::ThemeKind::Bottle);
  // Adds the difference, so the balance is exactly 399 whatever it was, one short of the price.
  Msg::InComeCoins(399 - Msg::GetCoins());
  buy.OpenWith(4, 400, WaterSort::ThemeKind::Bottle, [] {});
  w.Seconds(0.5);
  spy.Clear();
  w.stage->Click(buy.Wnd()->Find("_BuyBtn"));
  EXPECT_TRUE(spy.Saw("OpenShop 0"));
  EXPECT_TRUE(buy.Exist());
  EXPECT_EQ(Msg::GetCoins(), 399);
  // One more coin makes exactly 400, which is enough and leaves 0. The window stayed open after
  // the refusal, so the same button can be clicked again.
  Msg::InComeCoins(1);
  w.stage->Click(buy.Wnd()->Find("_BuyBtn"));
  EXPECT_EQ(BottleThemeData::SelectBottleType, 4);
  EXPECT_EQ(Msg::GetCoins(), 0);
}

TEST_F(WaterGame, TheShopListsShowTheStatusesAndSellTheThemes) {
  Msg::Send(MsgID::OpenShop, 1);
  w.Seconds(0.5);
  auto* shop = dynamic_cast<ShopMgr*>(w.world->Main().Root->MgrCtrl_->Data[8])->ShopWnd_.get();
  ASSERT_TRUE(shop->Exist());
  EXPECT_EQ(shop->Tab->SelectedIndex(), 1);
  auto* bottles = shop->Wnd()->Get<toolkit::Component>("_DefineList");
  auto item = [&](int i) { return dynamic_cast<toolkit::Component*>(bottles->GetChildAt(i)); };
  // The pages of _Status as this test meets them: 0 selected, 1 owned but not selected, 2 to be
  // had for a video, 3 for sale at the price shown.
  EXPECT_EQ(item(0)->GetController("_Status")->SelectedIndex(), 0);
  EXPECT_EQ(item(1)->GetController("_Status")->SelectedIndex(), 2);
  EXPECT_EQ(item(2)->GetController("_Status")->SelectedIndex(), 3);
  EXPECT_EQ(item(2)->Find("_RewardCom")->Text(), "300");
  // 300 with 250 coins: the purchase window; with 300: selected, and the coins are spent.
  Msg::InComeCoins(150);
  w.stage->Click(item(2));
  w.Seconds(0.4);
  EXPECT_TRUE(WaterSort::ThemeMgr::inst->PurchaseWnd(WaterSort::ThemeKind::Bottle).Exist());
  WaterSort::ThemeMgr::inst->PurchaseWnd(WaterSort::ThemeKind::Bottle).Close();
  Msg::InComeCoins(50);
  w.stage->Click(item(2));
  EXPECT_EQ(WaterSort::BottleThemeData::SelectBottleType, 2);
  EXPECT_EQ(Msg::GetCoins(), 0);
  EXPECT_EQ(item(2)->GetController("_Status")->SelectedIndex(), 0);
  EXPECT_EQ(item(0)->GetController("_Status")->SelectedIndex(), 1);
  // The free one needs a watched video.
  TestAds::watch = false;
  w.stage->Click(item(1));
  EXPECT_EQ(WaterSort::BottleThemeData::SelectBottleType, 2);
  TestAds::watch = true;
  w.stage->Click(item(1));
  EXPECT_EQ(WaterSort::BottleThemeData::SelectBottleType, 1);
}

TEST_F(WaterGame, DamagedLevelsAndStoredValuesFallBackSafely) {
  LogCapture log;
  // A damaged record and a level whose colour has no usable record: the next level plays.
  LevelsManager::GetSingleData(44)->Desc = "1,2,x|3";
  // Clearing the loaded flag makes the game parse the changed text; a record already marked as
  // loaded would keep its old board. LoadColor below needs the same treatment.
  LevelsManager::GetSingleData(44)->LoadWater = false;
  w.StartLevel(44);
  EXPECT_EQ(GameParams::CurLv, 45);
  EXPECT_EQ(Lv(), 45);
  EXPECT_TRUE(log.Contains("cannot be played"));
  EXPECT_NE(TipText().find("damaged"), std::string::npos) << TipText();
  BottleColorManager::GetSingleData(17)->Value = "not a colour";
  BottleColorManager::GetSingleData(17)->LoadColor = false;
  auto* rec = LevelsManager::GetSingleData(50);
  // The text itself is well formed. The level fails because it uses colour 17, whose record was
  // just made unreadable, so the check has to follow colours as well as syntax.
  rec->Desc = "17,17,17,1|1,1,1,17";
  rec->Count = 3;
  rec->LoadWater = false;
  w.StartLevel(50);
  EXPECT_GT(GameParams::CurLv, 50);
  ASSERT_NE(w.Panel(), nullptr);
  EXPECT_FALSE(w.Panel()->Defines.empty());

  // Stored values out of range are clamped; a theme map that is no JSON gives the defaults.
  PlayerPrefsMgr::SetInt("WaterSort._CurLv", -7);
  PlayerPrefsMgr::SetInt("WaterSort.BackKey", -2);
  PlayerPrefsMgr::SetString("BottleStatus.Key", "{not json");
  // This is valid JSON of the wrong shape, a list where a map is expected, and it must end in the
  // defaults just like the broken text above.
  PlayerPrefsMgr::SetString("BgStatus.Key", "[1,2,3]");
  // Reads the store again. The level -7 becomes 1 and the undo count -2 becomes 0, and the
  // corrected level is also written back, so the next start finds a usable one.
  GameParams::Init();
  EXPECT_EQ(GameParams::CurLv, 1);
  EXPECT_EQ(GameParams::FreeBackNum, 0);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("WaterSort._CurLv", 0), 1);
  EXPECT_EQ(WaterSort::BottleThemeData::BottleStatus, WaterSort::BottleThemeData::kDefaults);
  EXPECT_EQ(WaterSort::BgThemeData::BgStatus, WaterSort::BgThemeData::kDefaults);
  EXPECT_TRUE(log.Contains("out of range"));
  EXPECT_TRUE(log.Contains("default themes"));
  // The largest level must be playable too: the value is cut to kMaxLv, and a configuration has to
  // exist for it.
  PlayerPrefsMgr::SetInt("WaterSort._CurLv", 2000000000);
  GameParams::Init();
  EXPECT_EQ(GameParams::CurLv, GameParams::kMaxLv);
  EXPECT_NE(GameParams::GetCurLvCfg(), nullptr);
}

// Progress across launches, and the sign-in prompt's count in the first and in later launches.
TEST(WaterGameAcrossStarts, ProgressSurvivesARestartAndTheSignInPromptCounts) {
  // Declared outside both blocks, so the directory outlives both applications. The first is
  // destroyed at the end of its block before the second opens the same file.
  TempDir dir;
  const auto prefs = dir / "prefs.db";
  {
    WaterWorld w(prefs);
    ASSERT_TRUE(w.Boot());
    BusSpy spy;
    // Eleven steps take the level from 1 to 12, the value the second launch must find. One prompt
    // in total means the first ten steps sent none, or the count would be higher.
    for (int i = 0; i < 11; ++i) GameParams::UpdateLv();
    EXPECT_EQ(spy.Count(MsgID::OpenSignWnd), 1) << "the 11th level of the first day";
    GameParams::FreeAddNum = 1;
    GameParams::UseAdd();
    GameParams::SetBottleStatus(5);
    GameParams::SetBgStatus(2);
    PlayerPrefsMgr::SetInt("BgLight", 1);
    Msg::InComeCoins(23);
    // Writes the pending values to the file, which is all the second launch has to go on.
    w.world->Store().Flush();
  }
  {
    WaterWorld w(prefs);
    ASSERT_TRUE(w.Boot());
    EXPECT_EQ(GameParams::CurLv, 12);
    EXPECT_EQ(GameParams::FreeAddNum, 0);
    EXPECT_EQ(GameParams::SelectBottleType(), 5);
    EXPECT_EQ(WaterSort::BgThemeData::SelectBgType, 2);
    EXPECT_EQ(GameParams::LightBgIndex, 1);
    // The 100 coins of a new install plus the 23 earned; the starting coins are not given again.
    EXPECT_EQ(Msg::GetCoins(), 123);
    EXPECT_FALSE(w.Game().Guide_ && w.Game().Guide_->OnGuide);
    BusSpy spy;
    for (int i = 0; i < 5; ++i) GameParams::UpdateLv();
    EXPECT_EQ(spy.Count(MsgID::OpenSignWnd), 1) << "the 5th level of a later launch";
  }
}

}  // namespace
