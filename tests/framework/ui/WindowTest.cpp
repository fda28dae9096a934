/*
 * Opens windows of a test package on a headless stage and follows them through opening, touches
 * and closing. A window that opens puts its view into the layer, joins UIRoot::inst->Data and
 * plays an opening transition if it has one; closing plays the matching one and then removes the
 * view. Time moves only when a test runs frames or seconds, so the waits after Open and Close are
 * part of the sequence. The fixture answers the windows' question for the coin balance, and a
 * separate test at the end covers translated texts.
 */
#include <gtest/gtest.h>

#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "framework/lang/LgeMgr.h"
#include "framework/lang/TextSetters.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/TextField.h"
#include "tests/framework/ui/UiWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

class Windows : public ::testing::Test {
 protected:
  Windows() {
    // Reads the member at the moment of the call, so a test can set coins before it opens a
    // window.
    shop.Bind(MsgID::GetCoin, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(coins); });
  }
  UiWorld ui;
  // Comes after ui, so it is built once the world is up and destroyed before the world goes.
  MessagerBase shop;
  int coins = 120;
};

TEST_F(Windows, OpeningMakesTheViewFullScreenInTheLayerWithItsParts) {
  TestWnd wnd("Full");
  wnd.Open();
  ASSERT_TRUE(wnd.Exist());
  toolkit::Component* view = wnd.Wnd();
  EXPECT_EQ(view->Parent(), UIRoot::inst->UIRoot_);
  auto rect = view->GlobalRect();
  EXPECT_FLOAT_EQ(rect.x, 0);
  EXPECT_FLOAT_EQ(rect.y, 0);
  EXPECT_FLOAT_EQ(rect.w, 720);
  EXPECT_FLOAT_EQ(rect.h, 1280);
  EXPECT_EQ(UIRoot::inst->Data, (std::vector<IUI*>{&wnd}));
  ASSERT_NE(wnd.CoinBtn, nullptr);
  EXPECT_EQ(wnd.CoinBtn->Title(), "120");
  EXPECT_EQ(wnd.CoinNum, 120);
  ASSERT_NE(wnd.CoinIcon, nullptr);
  EXPECT_NEAR(wnd.CoinBtnPos.x, 500 + 10 + 30, 0.01);
  EXPECT_NEAR(wnd.CoinBtnPos.y, 20 + 10 + 30, 0.01);
  EXPECT_NE(wnd.CloseBtn, nullptr);
  EXPECT_NE(wnd.TitleLab, nullptr);
  EXPECT_NE(wnd.BgIcon, nullptr);
  EXPECT_EQ(wnd.languageChanges, 1);  // OnOpen sets the texts
  // RandomNum is the index of the opening that was chosen, so this is the one transition that
  // should be running.
  auto* opened = wnd.Transition->OpenTrans[static_cast<size_t>(wnd.Transition->RandomNum)];
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->Playing());
}

TEST_F(Windows, ReopeningReplaysAndRaisesWithoutMakingAnythingNew) {
  TestWnd a("Full"), b("Plain");
  a.Open();
  b.Open();
  toolkit::Component* viewA = a.Wnd();
  a.Open();
  EXPECT_EQ(a.Wnd(), viewA);
  // The last child is drawn on top, so reopening has raised the view above that of b.
  EXPECT_EQ(UIRoot::inst->UIRoot_->GetChildAt(UIRoot::inst->UIRoot_->NumChildren() - 1), viewA);
  // The list keeps the order of creation: the banner follows b, whose view came last.
  EXPECT_EQ(UIRoot::inst->Data, (std::vector<IUI*>{&a, &b}));
  EXPECT_EQ(UIRoot::inst->GetLast(), &b);
  // Still 1 from the first opening: reopening does not set the texts again.
  EXPECT_EQ(a.languageChanges, 1);
}

TEST_F(Windows, OnlyUpInMeansUpInAndDownOutEveryTime) {
  TestWnd wnd("UpOnly");
  // Eight seeds, so that a random choice between two openings could hardly pass by luck.
  for (uint64_t seed = 0; seed < 8; ++seed) {
    Random::Seed(seed);
    wnd.Open();
    EXPECT_EQ(wnd.Transition->RandomNum, 0);
    EXPECT_TRUE(wnd.Wnd()->GetTransition("up_in")->Playing());
    // Long enough for the opening to end; the 0.3 seconds further down do the same for the
    // closing.
    ui.Seconds(0.4);
    wnd.Close();
    EXPECT_TRUE(wnd.Wnd()->GetTransition("down_out")->Playing());
    ui.Seconds(0.3);
    EXPECT_FALSE(wnd.Exist());
  }
  EXPECT_EQ(wnd.closes, 8);
}

TEST_F(Windows, BothOpeningsAreChosenAndTheClosingMatchesTheOpening) {
  TestWnd wnd("Full");
  std::set<int> seen;
  // Reseeding in each round varies the choice but keeps it repeatable; over sixteen seeds both
  // openings must turn up.
  for (uint64_t seed = 0; seed < 16; ++seed) {
    Random::Seed(seed);
    wnd.Open();
    int r = wnd.Transition->RandomNum;
    seen.insert(r);
    ui.Seconds(0.4);
    wnd.Close();
    // The closing is taken from the same index as the opening: 0 leaves downwards, 1 to the right.
    EXPECT_TRUE(wnd.Wnd()->GetTransition(r == 0 ? "down_out" : "right_out")->Playing());
    ui.Seconds(0.3);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(Windows, WithoutTransitionsOpensAtOnceAndClosesAtOnce) {
  TestWnd wnd("Plain");
  wnd.Open();
  EXPECT_TRUE(wnd.Exist());
  wnd.Close();
  // No frame has run since Close: without a closing transition the view goes within the call
  // itself.
  EXPECT_FALSE(wnd.Exist());
  EXPECT_EQ(wnd.closes, 1);
  EXPECT_TRUE(UIRoot::inst->Data.empty());
  wnd.Close();  // closing a closed window does nothing
  EXPECT_EQ(wnd.closes, 1);
  // Lets a few frames pass to show that nothing still reaches for the removed view.
  ui.Frames(2);
}

TEST_F(Windows, TwoQuickTapsOnTheCloseButtonCloseOnce) {
  TestWnd wnd("Full");
  wnd.Open();
  ui.Seconds(0.4);
  toolkit::Button* close = wnd.CloseBtn;
  ui.TapCentre(close);
  // The tap only starts this timer and the window closes later, which leaves a gap in which a
  // second tap could land.
  EXPECT_TRUE(wnd.CloseTwen.Active());
  ui.TapCentre(close);  // lands on the blocker now
  ui.Seconds(0.1);
  // Still open shortly after both taps; the count at the end shows that the second did not start
  // another close.
  EXPECT_TRUE(wnd.Exist());
  ui.Seconds(0.5);
  EXPECT_FALSE(wnd.Exist());
  EXPECT_EQ(wnd.closes, 1);
}

TEST_F(Windows, BlankAreaClosesOnlyWhenTheWindowAllowsIt) {
  TestWnd open("Plain");  // a window below, so the blank area is over something
  open.Open();
  for (bool allowed : {true, false}) {
    TestWnd wnd("Full", allowed);
    wnd.Open();
    ui.Seconds(0.4);
    ui.Tap({50, 200});  // outside the dialog box, on "_Blank"
    ui.Seconds(0.6);
    EXPECT_EQ(wnd.Exist(), !allowed);
    // A window that refused the blank tap is closed by hand, so that it has left the window list
    // before it goes out of scope at the end of the round.
    if (wnd.Exist()) {
      wnd.Close();
      ui.Seconds(0.5);
    }
  }
}

TEST_F(Windows, CoinCounterPulsesOnSpendingAndSmallGainsOnly) {
  // A loss pulses, and so does a gain below 10: 100 to 109 does, 100 to 110 does not, and 100 to
  // 90 does although it is also a step of ten.
  struct {
    int from, to;
    bool pulse;
  } cases[] = {{100, 105, true}, {100, 150, false}, {100, 90, true}, {100, 109, true}, {100, 110, false}};
  for (const auto& c : cases) {
    // Set before opening, because the counter takes its starting balance from the bus at that
    // point.
    coins = c.from;
    TestWnd wnd("Full");
    wnd.Open();
    ui.Seconds(0.4);
    // The message carries the new total, not the difference; the window works that out from the
    // CoinNum it holds.
    Msg::Send(MsgID::RefashCoin, c.to);
    EXPECT_EQ(wnd.CoinBtn->Title(), std::to_string(c.to));
    EXPECT_EQ(wnd.CoinNum, c.to);
    // Early enough to catch the icon while it is enlarged; 0.3 seconds later it must be back at
    // its normal size.
    ui.Seconds(0.05);
    EXPECT_EQ(wnd.CoinIcon->Scale().x > 1.2f, c.pulse) << c.from << " -> " << c.to;
    ui.Seconds(0.3);
    EXPECT_FLOAT_EQ(wnd.CoinIcon->Scale().x, 1.0f);
    wnd.Close();
    ui.Seconds(0.5);
  }
}

TEST_F(Windows, IdlePlayerGetsNoticesAfterThirtySecondsThenEveryTwoPointTwo) {
  BusSpy spy;
  int fingerStops = 0;
  UIRoot::StopFingerHint = [&] { ++fingerStops; };
  TestWnd wnd("Plain");
  wnd.Open();
  // The checks fall at 29.9, 30.1, 32.3 and 34.5 seconds, around notices due at 30, 32.2 and 34.4.
  ui.Seconds(29.9);
  EXPECT_EQ(spy.Count(MsgID::NoClicksForLongTime), 0);
  ui.Seconds(0.2);
  EXPECT_EQ(spy.Count(MsgID::NoClicksForLongTime), 1);
  ui.Seconds(2.2);
  EXPECT_EQ(spy.Count(MsgID::NoClicksForLongTime), 2);
  ui.Seconds(2.2);
  EXPECT_EQ(spy.Count(MsgID::NoClicksForLongTime), 3);
  ui.Tap({10, 10});
  // A tap is a press and a release, yet the hook runs once.
  EXPECT_EQ(fingerStops, 1);
  EXPECT_FALSE(UIRoot::inst->NoUseEvent);
  // The tap started the thirty seconds afresh, so 29 more bring no notice.
  ui.Seconds(29);
  EXPECT_EQ(spy.Count(MsgID::NoClicksForLongTime), 3);
}

TEST_F(Windows, BannerFollowsTheLastWindowAboutNineTimesASecond) {
  BusSpy spy;
  ui.Seconds(1);
  EXPECT_EQ(spy.Count(MsgID::AdsPos), 0);  // no window, no banner request
  TestWnd a("Plain"), b("Full");
  a.banner = 6;
  b.banner = 8;
  a.Open();
  // Forgets the requests seen so far, so that the count covers just the stretch that follows.
  spy.Clear();
  ui.Seconds(1.008);
  // Nine in 1.008 seconds is about one every 0.112 seconds.
  EXPECT_EQ(spy.Count(MsgID::AdsPos), 9);
  EXPECT_TRUE(spy.Saw("AdsPos 6"));
  b.Open();
  spy.Clear();
  ui.Seconds(0.5);
  // b was opened last, so its value replaces that of a entirely, although a is still open.
  EXPECT_TRUE(spy.Saw("AdsPos 8"));
  EXPECT_FALSE(spy.Saw("AdsPos 6"));
}

TEST_F(Windows, BlockerIsMadeOnceAndAbsorbsOrPassesTouches) {
  TestWnd wnd("Plain");
  wnd.Open();
  int clicks = 0;
  wnd.Wnd()->Find("action")->OnClick([&](toolkit::EventContext&) { ++clicks; });
  toolkit::Object* action = wnd.Wnd()->Find("action");
  ui.TapCentre(action);
  // Shows first that the button reacts, so that the missing click further down can only come from
  // the blocker.
  EXPECT_EQ(clicks, 1);
  wnd.DisTouch();
  toolkit::Component* blocker = wnd.Occlude;
  ASSERT_NE(blocker, nullptr);
  // The blocker must be the last child: only on top of the others does it catch the tap before the
  // button.
  EXPECT_EQ(wnd.Wnd()->GetChildAt(wnd.Wnd()->NumChildren() - 1), blocker);
  EXPECT_FALSE(wnd.IsCanTouch());
  ui.TapCentre(action);
  EXPECT_EQ(clicks, 1);
  wnd.CanTouch();
  EXPECT_TRUE(wnd.IsCanTouch());
  // Touches pass again, but the component is kept for the next time instead of being removed.
  EXPECT_EQ(wnd.Occlude, blocker);
  ui.TapCentre(action);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Windows, ClicksOnWindowsPlayTheButtonSound) {
  BusSpy spy;
  bool touched = false;
  UIRoot::OnTouched = [&] { touched = true; };
  TestWnd wnd("Plain");
  wnd.Open();
  wnd.Wnd()->Find("action")->OnClick([](toolkit::EventContext&) {});
  ui.TapCentre(wnd.Wnd()->Find("action"));
  // The sound is requested over the bus by its name in the sound table, not by a file path.
  EXPECT_TRUE(spy.Saw("PlayClipSound 通用按钮"));
  EXPECT_TRUE(touched);
}

TEST_F(Windows, CoinAndLanguageChangesReachEveryWindow) {
  TestWnd a("Full"), b("Full");
  a.Open();
  b.Open();
  // The answer is 1 with two windows open, so it is no count of the windows reached.
  EXPECT_EQ(Msg::Send(MsgID::ChangeLge)->I(), 1);
  // One call came from opening and one from the message.
  EXPECT_EQ(a.languageChanges, 2);
  EXPECT_EQ(b.languageChanges, 2);
  EXPECT_EQ(Msg::Send(MsgID::RefashCoin, 77)->I(), 1);
  EXPECT_EQ(a.CoinBtn->Title(), "77");
  EXPECT_EQ(b.CoinBtn->Title(), "77");
  ui.Frames(3);
  EXPECT_GT(a.ticks, 0);
}

TEST_F(Windows, ClosingWhileOpeningOrTwiceLeavesNothingBehind) {
  TestWnd wnd("Full");
  wnd.Open();
  // Two frames leave the opening transition unfinished, so the first Close interrupts it and the
  // second arrives while the first is still under way.
  ui.Frames(2);
  wnd.Close();
  wnd.Close();
  ui.Seconds(0.5);
  EXPECT_FALSE(wnd.Exist());
  EXPECT_EQ(wnd.closes, 1);
  // The layer itself must be empty, which shows more than Exist: a view left behind would still be
  // a child here.
  EXPECT_EQ(UIRoot::inst->UIRoot_->NumChildren(), 0);
  wnd.Open();  // and it opens again afterwards
  EXPECT_TRUE(wnd.Exist());
}

TEST_F(Windows, HiddenWindowStaysOpenAndShowsAgain) {
  TestWnd wnd("Plain");
  wnd.Open();
  wnd.Hide();
  EXPECT_FALSE(wnd.Wnd()->Visible());
  // Hiding touches only the visibility; the window keeps its view and its place in the list.
  EXPECT_EQ(UIRoot::inst->Data.size(), 1u);
  wnd.Show();
  EXPECT_TRUE(wnd.Wnd()->Visible());
}

TEST_F(Windows, MissingPackageOrComponentIsLoggedAndTheWindowStaysClosed) {
  LogCapture log;
  // Fails at the component: the package is the usual one but holds nothing of this name. The
  // second type below fails earlier, at the package.
  struct Missing : TestWnd {
    Missing() : TestWnd("NoSuchWindow") {}
  } missing;
  missing.Open();
  EXPECT_FALSE(missing.Exist());
  EXPECT_TRUE(log.Contains("NoSuchWindow"));
  struct OtherPkg : TestWnd {
    OtherPkg() : TestWnd("Full") {}
    std::string PkgName() const override { return "NoSuchPackage"; }
  } other;
  other.Open();
  EXPECT_FALSE(other.Exist());
  // Closing a window that never opened must do nothing.
  missing.Close();
  EXPECT_TRUE(UIRoot::inst->Data.empty());
}

TEST_F(Windows, WithoutItsLayerAWindowIsLoggedAndStaysClosed) {
  LogCapture log;
  UIRoot::inst->UIRoot_ = nullptr;  // as when the layer was set up without a UI stage
  TestWnd wnd("Full");
  wnd.Open();
  EXPECT_FALSE(wnd.Exist());
  EXPECT_EQ(wnd.Wnd(), nullptr);
  EXPECT_TRUE(log.Contains("window opened before the window layer exists"));
  EXPECT_TRUE(UIRoot::inst->Data.empty());
}

}  // namespace

namespace {

TEST(WindowTexts, PackageKeysAreTranslatedAndFollowTheLanguageUnlessTheCodeSetThem) {
  UiWorld ui;
  TestWnd wnd("Plain");
  wnd.Open();
  auto* label = wnd.Wnd()->Find("label");
  auto* day = wnd.Wnd()->Find("day");
  // The test never sets this text: the package held a key, and opening the window translated it.
  EXPECT_EQ(label->Text(), "Settings");
  // The key is looked up before it is filled, so the English text with its placeholder becomes Day
  // 3.
  MTextFormat(*day, "第{0}天", {"3"});  // the window's code fills this one
  EXPECT_EQ(day->Text(), "Day 3");
  LgeMgr::SetLanguage("German");
  EXPECT_EQ(label->Text(), "Einstellungen");
  EXPECT_EQ(day->Text(), "Day 3");  // left to the code, not reset to its key
}

}  // namespace
