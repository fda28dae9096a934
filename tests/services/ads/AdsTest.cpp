/*
 * Checks the ads layer from the request on the message bus to the card on screen, using a
 * simulated network and a scripted presenter. A test advances time so that consent and loads can
 * complete, chooses how the next card will behave, asks for an ad, and reads from the returned
 * probe how often and with what value it was answered. Network events can be held back and
 * delivered by name, which lets tests control late, repeated and reordered events. The thread
 * through the file is that a request gets exactly one answer and a reward needs a fully watched
 * ad.
 */
#include <gtest/gtest.h>

#include "platform/devices/ads/FallbackAdService.h"
#include "platform/devices/ads/PrimaryAdService.h"
#include "services/ads/AdsData.h"
#include "tests/services/ads/AdsWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

using Plan = devices::ads::HeadlessAdPresenter::Plan;
using Outcome = devices::ads::AdPresenter::Outcome;

TEST(Ads, InterstitialsArePacedThirtySecondsApart) {
  AdsWorld w;
  w.Seconds(10);
  auto& early = w.Ask(MsgID::ShowInterstitial);  // within 30 s of start
  EXPECT_EQ(early.calls, 1);
  EXPECT_FALSE(early.value);
  // Brings the clock to 31 s. The requests fall at 10, 31, 41 and 62 s: the first is too close to
  // the start, the third comes 10 s after a shown ad, and the last is 31 s after it.
  w.Seconds(21);
  auto& first = w.Ask(MsgID::ShowInterstitial);
  w.Seconds(10);
  auto& second = w.Ask(MsgID::ShowInterstitial);  // 10 s later: refused at once
  EXPECT_EQ(second.calls, 1);
  EXPECT_FALSE(second.value);
  w.Seconds(21);
  auto& third = w.Ask(MsgID::ShowInterstitial);
  w.Seconds(3);
  EXPECT_EQ(first.calls, 1);
  EXPECT_TRUE(first.value);
  EXPECT_EQ(third.calls, 1);
  EXPECT_TRUE(third.value);
  // Refused requests leave no trace here; just the two cards that were shown are recorded.
  EXPECT_EQ(w.Presenter().History().size(), 2u);
}

TEST(Ads, TheRewardedUnitThatLoadedFirstIsShown) {
  AdsWorld w;
  w.Net().Hold(true);  // loads answer only when the test says so
  w.Seconds(1);
  ASSERT_TRUE(w.Net().DeliverHeld("rewarded video.two loaded"));
  w.Seconds(2);
  ASSERT_TRUE(w.Net().DeliverHeld("rewarded video.one loaded"));
  // Lets the remaining held answers through, so that showing the ad is not itself held up.
  w.Net().ReleaseHeld();
  w.Seconds(1);
  auto& p = w.Ask(MsgID::ShowVideo);
  w.Seconds(3);
  ASSERT_EQ(w.Presenter().History().size(), 1u);
  EXPECT_EQ(w.Presenter().History()[0].card.unit, "video.two");
  EXPECT_EQ(p.calls, 1);
  EXPECT_TRUE(p.value);
}

TEST(Ads, BannerBitsOfEachWindowPlaceTheBanners) {
  AdsWorld w;
  Msg::Send(MsgID::AdsPos, 4);  // wished before consent: applied once the managers exist
  w.Seconds(1);
  EXPECT_EQ(w.Strips(), (std::vector<std::string>{"banner.bottom@bottom"}));
  // Bit 1 stands for the top banner, 2 for the top rectangle, 4 for the bottom banner and 8 for
  // the bottom rectangle, so 6 = 2 + 4 shows two strips. The rows run in one world, each starting
  // from the strips the previous row left, so they also check that banners are taken down.
  struct {
    int bits;
    std::vector<std::string> strips;
  } windows[] = {
      {8, {"banner.big@bottom"}},  // the bottom banner and the top rectangle go, the bottom rectangle comes
      {6, {"banner.big@top", "banner.bottom@bottom"}},
      {4, {"banner.bottom@bottom"}},
      {1, {}},  // no top banner unit is configured
      {2, {"banner.big@top"}},
      {0, {}},
  };
  for (const auto& c : windows) {
    Msg::Send(MsgID::AdsPos, c.bits);
    w.Seconds(0.5);
    EXPECT_EQ(w.Strips(), c.strips) << "bits " << c.bits;
  }
}

TEST(Ads, FallbackBannerStandsInOnlyWhileThePrimaryIsNotLoaded) {
  AdsWorld w;
  Msg::Send(MsgID::AdsPos, 4);
  w.Net().Hold(true);
  // The position is already wished for, but with loads held neither network has a banner to show
  // yet.
  w.Seconds(0.5);
  w.Net().DeliverHeld("fallback initialised");
  w.Seconds(0.1);
  ASSERT_TRUE(w.Net().DeliverHeld("fallback banner loaded"));
  w.Seconds(0.1);
  EXPECT_EQ(w.Strips(), (std::vector<std::string>{"banner@bottom"}));
  // The primary banner arrives second and replaces the fallback strip; the two must not be up
  // together.
  ASSERT_TRUE(w.Net().DeliverHeld("primary banner banner.bottom loaded"));
  w.Seconds(0.1);
  EXPECT_EQ(w.Strips(), (std::vector<std::string>{"banner.bottom@bottom"}));
  Msg::Send(MsgID::AdsPos, 0);
  w.Seconds(0.1);
  EXPECT_TRUE(w.Strips().empty());
}

// A reward is granted only for an ad watched to the end; every request is answered once.
TEST(Ads, RewardedKindsAnswerTrueOnlyWhenWatchedToTheEnd) {
  struct {
    MsgID id;
    Plan plan;
    bool expected;
    const char* label;
  } cases[] = {
      {MsgID::ShowVideo, Plan::Watch, true, "video watched"},
      {MsgID::ShowVideo, Plan::CloseEarly, false, "video closed early"},
      {MsgID::ShowVideo, Plan::FailToShow, false, "video card refused"},
      {MsgID::ShowIntersVideo, Plan::Watch, true, "rewarded interstitial watched"},
      {MsgID::ShowIntersVideo, Plan::CloseEarly, false, "rewarded interstitial closed before its reward"},
      {MsgID::ShowIntersVideo, Plan::FailToShow, false, "rewarded interstitial card refused"},
  };
  for (const auto& c : cases) {
    AdsWorld w;
    BusSpy spy;
    w.Seconds(2);
    // The plan is set before the request, because the card may go up as soon as the ad is asked
    // for.
    w.Presenter().Script(c.plan);
    auto& p = w.Ask(c.id);
    w.Seconds(5);
    EXPECT_EQ(p.calls, 1) << c.label;
    EXPECT_EQ(p.value, c.expected) << c.label;
    // A granted reward sends two task messages, one for task 2 and one for task 14; without a
    // reward neither is sent.
    EXPECT_EQ(spy.Saw("CompleteTask 2 1 1"), c.expected) << c.label;
    EXPECT_EQ(spy.Saw("CompleteTask 14 1 1"), c.expected) << c.label;
  }
}

TEST(Ads, NothingToShowAnswersFalseAtOnce) {
  struct {
    std::function<void()> configure;
    double wait;
    const char* label;
  } cases[] = {
      {[] { devices::Settings::Get().Set("ads.fill", false); }, 3, "no fill"},
      {[] { devices::Settings::Get().Set("ads.consent", ""); }, 3, "consent never answered"},
  };
  for (const auto& c : cases) {
    AdsWorld w(c.configure);
    w.Seconds(c.wait);
    EXPECT_FALSE(Msg::HasVideo()) << c.label;
    for (MsgID id : {MsgID::ShowVideo, MsgID::ShowIntersVideo}) {
      auto& p = w.Ask(id);
      // Checked without advancing time, so the refusal has to come from within the request itself.
      EXPECT_EQ(p.calls, 1) << c.label;
      EXPECT_FALSE(p.value) << c.label;
    }
    w.Seconds(3);
    // Three more seconds pass to show that the immediate refusal is not followed by a second
    // answer.
    EXPECT_EQ(w.probes.back().calls, 1) << c.label;
    EXPECT_TRUE(w.Presenter().History().empty()) << c.label;
  }
}

TEST(Ads, AShownAdThatFailsAtTheNetworkAnswersFalse) {
  // The network drops loaded ads after half a second; the program still thinks them fresh.
  AdsWorld w([] { devices::Settings::Get().Set("ads.expireMs", 500); });
  // Waits past the 30 s interstitial pacing. The false answer to the interstitial below then comes
  // from the network and not from the pacing rule.
  w.Seconds(31);
  auto& video = w.Ask(MsgID::ShowVideo);
  w.Seconds(2);
  EXPECT_EQ(video.calls, 1);
  EXPECT_FALSE(video.value);
  auto& inter = w.Ask(MsgID::ShowInterstitial);
  w.Seconds(2);
  EXPECT_EQ(inter.calls, 1);
  EXPECT_FALSE(inter.value);
}

TEST(Ads, AShowRequestWhileAnAdIsOnScreenIsRefusedAtOnce) {
  AdsWorld w;
  w.Seconds(31);
  // This plan keeps the card up until the test closes it, which leaves time for further requests.
  w.Presenter().Script(Plan::Hold);
  auto& first = w.Ask(MsgID::ShowVideo);
  w.Seconds(3);
  ASSERT_TRUE(w.Presenter().CardUp());
  for (MsgID id : {MsgID::ShowVideo, MsgID::ShowIntersVideo, MsgID::ShowInterstitial}) {
    auto& again = w.Ask(id);
    EXPECT_EQ(again.calls, 1) << MsgIDName(id);
    EXPECT_FALSE(again.value) << MsgIDName(id);
  }
  // Refusing the later requests must not answer the first one, which is still waiting for its card
  // to close.
  EXPECT_EQ(first.calls, 0);
  w.Presenter().Close();  // after the countdown: watched
  w.Seconds(1);
  EXPECT_EQ(first.calls, 1);
  EXPECT_TRUE(first.value);
  EXPECT_EQ(w.Presenter().History().size(), 1u);
}

TEST(Ads, ConsentOtherThanTheTwoWordsIsIgnored) {
  // The match is exact: lower case or a trailing space leaves consent at 0, and no video becomes
  // available.
  struct {
    const char* answer;
    int consent;
  } cases[] = {{"PERSONALIZED", 2}, {"NON_PERSONALIZED", 1}, {"personalized", 0}, {"YES", 0}, {"PERSONALIZED ", 0}};
  for (const auto& c : cases) {
    LogCapture log;
    AdsWorld w([&] { devices::Settings::Get().Set("ads.consent", c.answer); });
    // One second past the 15 s repeat, so an unusable answer has led to two requests and a usable
    // one to a single request.
    w.Seconds(16);
    EXPECT_EQ(w.Ads().IsChildAds, c.consent) << c.answer;
    EXPECT_EQ(Msg::HasVideo(), c.consent != 0) << c.answer;
    // Until it is answered, consent is asked again every 15 s.
    EXPECT_EQ(w.Net().Consent().Requests(), c.consent ? 1 : 2) << c.answer;
    EXPECT_EQ(w.Net().Consent().LastPublisherId(), "pub-test");
    EXPECT_EQ(log.Contains("is neither PERSONALIZED nor NON_PERSONALIZED"), c.consent == 0) << c.answer;
    if (c.consent != 0) {
      w.Ads().OkBack("garbage");  // a late odd answer changes nothing
      EXPECT_EQ(w.Ads().IsChildAds, c.consent);
    }
  }
}

TEST(Ads, LoadedAdsExpireAfterThreeThousandSeconds) {
  AdsWorld w;
  BusSpy spy;
  // Just under the limit, nothing has been cleaned. The next 15 s bring the clock to 3005 s, past
  // the limit for ads loaded near the start.
  w.Seconds(2990);
  EXPECT_EQ(spy.Count(MsgID::UmengLog), 0);
  EXPECT_TRUE(w.Ads().VideoAds1->Ads.Ready());
  w.Seconds(15);
  EXPECT_TRUE(spy.Saw("UmengLog CleanAds Interstitial"));
  EXPECT_TRUE(spy.Saw("UmengLog CleanAds VideoAds"));
  EXPECT_TRUE(spy.Saw("UmengLog CleanAds InterstitialVideoAds"));
  EXPECT_EQ(spy.Count(MsgID::UmengLog), 4);  // both rewarded units, the interstitial, the rewarded interstitial
  // Longer than the 20 s retry interval of the rewarded units, so a new load has had time to
  // finish.
  w.Seconds(25);
  EXPECT_TRUE(w.Ads().VideoAds1->Ads.Ready());  // loaded again on the next attempt
}

// Behaviour settings are read by their dotted keys; a bad value keeps the default and says so.
TEST(Ads, NetworkSettingsAreReadByKeyAndBadOnesKeepTheDefault) {
  using nlohmann::json;
  // No world is created in this test, so it changes the shared settings directly and has to clear
  // them itself at the end.
  auto& s = devices::Settings::Get();
  s.LoadText(R"({"ads": {"fill": false, "fillRate": 0.5, "latencyMs": 40, "consent": "NON_PERSONALIZED",
                          "cardSeconds": {"rewarded": 7}, "deviceScale": 1.5,
                          "faults": {"lateMs": 30, "shuffle": true, "duplicate": 0.25}}})");
  auto c = devices::ads::Config::FromSettings();
  AdsData::Load();
  EXPECT_FALSE(c.fill);
  EXPECT_DOUBLE_EQ(c.fillRate, 0.5);
  EXPECT_EQ(c.latencyMs, 40);
  EXPECT_EQ(c.consent, "NON_PERSONALIZED");
  EXPECT_EQ(c.rewardedSeconds, 7);
  // Not among the keys above, so it keeps its default although another key of the same group was
  // set.
  EXPECT_EQ(c.interstitialSeconds, 5);
  EXPECT_EQ(c.lateMs, 30);
  EXPECT_TRUE(c.shuffle);
  EXPECT_DOUBLE_EQ(c.duplicateRate, 0.25);
  EXPECT_DOUBLE_EQ(AdsData::DeviceScale, 1.5);

  // Rates must lie within 0..1, times must not be negative and the scale must be above zero. For
  // card durations the expected warning names the group, not the single key.
  struct {
    const char* key;
    json value;
    const char* warning;
  } bad[] = {
      {"ads.fillRate", 1.5, "settings ads.fillRate = 1.5 is outside 0..1"},
      {"ads.showFailRate", "often", "settings ads.showFailRate is not a number"},
      {"ads.latencyMs", -1, "settings ads.latencyMs is not a non-negative number"},
      {"ads.cardSeconds.appOpen", "x", "settings ads.cardSeconds is not a non-negative number"},
      {"ads.faults.duplicate", 2, "settings ads.faults.duplicate = 2 is outside 0..1"},
      {"ads.deviceScale", 0, "settings ads.deviceScale is not a positive number"},
  };
  // A default-constructed config supplies the expected values, so changing a default doesn't break
  // this comparison.
  const devices::ads::Config def;
  for (const auto& b : bad) {
    // Drops the bad value of the previous row, so each row has a single bad key.
    s.LoadText("{}");
    s.Set(b.key, b.value);
    LogCapture log;
    auto d = devices::ads::Config::FromSettings();
    AdsData::Load();
    EXPECT_TRUE(log.Contains(b.warning)) << b.key;
    // These fields are compared for every row, so a bad value must not disturb its neighbours
    // either.
    EXPECT_EQ(d.fillRate, def.fillRate) << b.key;
    EXPECT_EQ(d.showFailRate, def.showFailRate) << b.key;
    EXPECT_EQ(d.latencyMs, def.latencyMs) << b.key;
    EXPECT_EQ(d.appOpenSeconds, def.appOpenSeconds) << b.key;
    EXPECT_EQ(d.duplicateRate, def.duplicateRate) << b.key;
    EXPECT_EQ(AdsData::DeviceScale, 2.0) << b.key;
  }
  s.LoadText("{}");
  // The device scale is static, so it has to be loaded again from the emptied settings before
  // other tests use it.
  AdsData::Load();
}

TEST(Ads, IdleWrappersRetryOnceEachInterval) {
  AdsWorld w([] { devices::Settings::Get().Set("ads.fill", false); });
  // Loads at about 0, 20, 40 and 60 s make 4, and loads at about 0, 15, 30, 45 and 60 s make 5.
  // The extra second lets the last round happen.
  w.Seconds(61);
  EXPECT_EQ(w.Net().Loads("video.one"), 4);          // every 20 s
  EXPECT_EQ(w.Net().Loads("interstitial.main"), 5);  // every 15 s
  EXPECT_EQ(w.Net().Loads("interstitial.video"), 4);
  // The app-open ad: loaded at start, and again after 60 s without one.
  EXPECT_EQ(w.Net().OpenAds().Reloads(), 2);
}

TEST(Ads, AnInterstitialThatNeverReportsOpeningCountsAsShownOnce) {
  AdsWorld w;
  w.Seconds(31);
  // Holds back the opened event, so the request is waiting with no sign that the card went up.
  w.Net().Hold(true);
  auto& p = w.Ask(MsgID::ShowInterstitial);
  w.Seconds(0.8);
  EXPECT_EQ(p.calls, 0);
  // At 0.8 s there was no answer yet; by 1.3 s the watchdog has given up on the event and answered
  // true.
  w.Seconds(0.5);
  EXPECT_EQ(p.calls, 1);
  EXPECT_TRUE(p.value);
  // Its events arrive late, and twice: nothing more is answered.
  ASSERT_TRUE(w.Net().DeliverHeld("interstitial.main opened", true));
  w.Net().DeliverHeld("interstitial.main opened");
  w.Seconds(2);
  w.Net().DeliverHeld("interstitial.main closed", true);
  w.Net().ReleaseHeld();
  w.Seconds(2);
  EXPECT_EQ(p.calls, 1);
}

// Once it has opened, the watchdog is off: the interstitial stays on screen until it closes.
TEST(Ads, AnOpenedInterstitialStaysOnScreenUntilItCloses) {
  for (bool fallback : {false, true}) {
    SCOPED_TRACE(fallback ? "fallback" : "primary");
    AdsWorld w([&] {
      // With no interstitial unit configured for the primary network, the request goes to the
      // fallback.
      if (fallback) devices::Settings::Get().Set("ads.units.interstitial", nlohmann::json::array());
    });
    w.Seconds(31);
    w.Presenter().Script(Plan::Hold);
    auto& p = w.Ask(MsgID::ShowInterstitial);
    // Well beyond the roughly one second after which the watchdog would act, yet the ad must still
    // count as on screen.
    w.Seconds(3);
    ASSERT_TRUE(w.Presenter().CardUp());
    EXPECT_EQ(w.Presenter().Current()->network, fallback ? "fallback" : "primary");
    // An interstitial is answered once it opens. The card is still up here, and closing it below
    // must not add a second answer.
    EXPECT_EQ(p.calls, 1);
    EXPECT_TRUE(p.value);
    EXPECT_TRUE(w.Ads().AdOnScreen());
    w.Presenter().Close();
    w.Seconds(1);
    EXPECT_FALSE(w.Ads().AdOnScreen());
    EXPECT_EQ(p.calls, 1);
  }
}

TEST(Ads, ARewardThatArrivesAfterTheCloseStillCountsWithinAMoment) {
  // A close without a reward is not answered false at once. A reward 0.5 s later still counts, one
  // after 1.5 s is too late, and without any reward the answer is false.
  struct {
    double rewardAfter;  // seconds after the close event; < 0: never
    bool expected;
  } cases[] = {{0.5, true}, {1.5, false}, {-1, false}};
  for (const auto& c : cases) {
    AdsWorld w;
    w.Seconds(2);
    w.Net().Hold(true);
    auto& p = w.Ask(MsgID::ShowVideo);
    w.Seconds(3);  // watched to the end; its events wait
    ASSERT_TRUE(w.Net().DeliverHeld("video.one closed", true));
    w.Net().DeliverHeld("video.one closed");  // twice
    if (c.rewardAfter >= 0) {
      w.Seconds(c.rewardAfter);
      ASSERT_TRUE(w.Net().DeliverHeld("video.one reward", true));
      // The repeated close and the repeated reward must not produce a second answer.
      w.Net().DeliverHeld("video.one reward");
    }
    w.Seconds(2);
    EXPECT_EQ(p.calls, 1) << c.rewardAfter;
    EXPECT_EQ(p.value, c.expected) << c.rewardAfter;
  }
}

// With events late, repeated and reordered, loads failing and shows refused,
// every request is still answered exactly once, rewards match watched cards,
// and interstitials answer true exactly for the cards that went up.
TEST(Ads, EveryRequestIsAnsweredOnceUnderFaults) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    AdsWorld w([] {
      auto& s = devices::Settings::Get();
      s.Set("ads.fillRate", 0.7);
      s.Set("ads.loadErrorRate", 0.1);
      s.Set("ads.showFailRate", 0.2);
      // App-open cards carry no reward, so they would be counted among the interstitials below and
      // break the comparison.
      s.Set("ads.appOpen", false);
      s.Set("ads.faults", nlohmann::json::object({{"duplicate", 0.5}, {"lateMs", 600}, {"shuffle", true}}));
    });
    // The network and the choices below draw from the same seed, so a failing run can be repeated
    // from the seed it prints.
    w.Net().Seed(seed);
    BusSpy spy;
    std::mt19937 pick(static_cast<uint32_t>(seed));
    // Keeps pointers to the probes while up to 40 are added, so the probes must not move in memory
    // as their list grows.
    std::vector<std::pair<MsgID, AdsWorld::Probe*>> asked;
    const MsgID kinds[] = {MsgID::ShowVideo, MsgID::ShowIntersVideo, MsgID::ShowInterstitial};
    const Plan plans[] = {Plan::Watch, Plan::CloseEarly, Plan::FailToShow};
    for (int i = 0; i < 40; ++i) {
      // Waits of 1 to 6 s are shorter than the interstitial pacing, so many requests are refused
      // while others go through, and both kinds must be answered.
      w.Seconds(1 + pick() % 6);
      w.Presenter().Script(plans[pick() % 3]);
      MsgID id = kinds[pick() % 3];
      asked.push_back({id, &w.Ask(id)});
    }
    // Gives the last request time to be answered and its card time to close before anything is
    // counted.
    w.Seconds(10);
    int rewardedTrue = 0, interTrue = 0;
    for (const auto& [id, p] : asked) {
      EXPECT_EQ(p->calls, 1) << "seed " << seed << " " << MsgIDName(id);
      if (p->value) ++(id == MsgID::ShowInterstitial ? interTrue : rewardedTrue);
    }
    int watched = 0, interCards = 0;
    for (const auto& shown : w.Presenter().History()) {
      if (shown.card.rewarded && shown.outcome == Outcome::Watched) ++watched;
      // Counts interstitial cards whatever their outcome, because one closed early was still shown
      // and answers true.
      if (!shown.card.rewarded) ++interCards;
    }
    EXPECT_EQ(rewardedTrue, watched) << "seed " << seed;
    EXPECT_EQ(interTrue, interCards) << "seed " << seed;
    // A granted reward sends two task messages, so a reward granted twice would show up here as an
    // excess.
    EXPECT_EQ(spy.Count(MsgID::CompleteTask), 2 * rewardedTrue) << "seed " << seed;
    EXPECT_FALSE(w.Presenter().CardUp());
  }
}

TEST(Ads, AppOpenAdsOnTheWayBackAndBeforeAVideoAfterALongRun) {
  AdsWorld w;
  BusSpy spy;
  w.Seconds(65);
  ASSERT_TRUE(SDKUtils::inst->IsOpenAdAvailable());
  // Back without having touched the screen: the app-open ad.
  w.world->Player().NotifyFocus(false);
  w.world->Player().NotifyFocus(true);
  w.Seconds(2);
  EXPECT_EQ(w.Net().OpenAds().Shows(), 1);
  // Back after touching, more than 20 s later: an interstitial, with nobody waiting for it.
  w.Seconds(30);
  // The touch flag decides what appears on return: without a touch it was the app-open ad, with it
  // an interstitial.
  VqUtilsAds::isTouch = true;
  w.world->Player().NotifyFocus(false);
  // Stays away for longer than the 20 s needed. The last card was shown over 50 s before, so
  // interstitial pacing doesn't interfere.
  w.Seconds(25);
  w.world->Player().NotifyFocus(true);
  w.Seconds(2);
  ASSERT_EQ(w.Presenter().History().size(), 2u);
  EXPECT_EQ(w.Presenter().History()[1].card.format, devices::ads::Format::Interstitial);
  EXPECT_EQ(w.Net().OpenAds().Shows(), 1);
  // Returning to the app must also leave the fallback network running again after the loss of
  // focus.
  EXPECT_EQ(devices::ads::AdNetworks::Get().Fallback().Paused(), false);

  // From the 150th launch every video is preceded by an app-open ad; the video waits behind it.
  AdsCtrl::LogInSource = [] { return 150; };
  // Time for a new app-open ad to load, as the check below requires one before the video is asked
  // for.
  w.Seconds(30);
  ASSERT_TRUE(SDKUtils::inst->IsOpenAdAvailable());
  auto& p = w.Ask(MsgID::ShowVideo);
  w.Seconds(5);
  EXPECT_TRUE(spy.Saw("UmengLog AddOpenAd_Video LogIn:150_1"));
  // Two cards from the returns above plus the app-open ad and the video. The order of the last two
  // matters: the app-open ad comes first, and the request is answered for the video alone.
  ASSERT_EQ(w.Presenter().History().size(), 4u);
  EXPECT_EQ(w.Presenter().History()[2].card.format, devices::ads::Format::AppOpen);
  EXPECT_TRUE(w.Presenter().History()[3].card.rewarded);
  EXPECT_EQ(p.calls, 1);
  EXPECT_TRUE(p.value);
}

}  // namespace
