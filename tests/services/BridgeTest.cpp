/*
 * Drives the SDK bridge and the account layer through simulated devices. A test sets device
 * settings or hooks while its world is being configured, advances frames so that delayed answers
 * can arrive, then calls the bridge and checks what reached the device side: opened links, badge
 * calls, shakes, scores. The account tests add a manager on top of the world and check how sign-in
 * requests share one answer and gate score reports. Hooks capture locals of the test, so those
 * locals are declared before the world and outlive it.
 */
#include <gtest/gtest.h>

#include "framework/app/AppParam.h"
#include "platform/devices/NativeUtils.h"
#include "services/bridge/UserSDK.h"
#include "tests/services/ServicesWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(Bridge, CutOutAnsweredInTimeIsUsed) {
  ServicesWorld s([] {
    devices::Settings::Get().Set("device.cutoutHeight", 96);
    devices::Settings::Get().Set("device.cutoutDelayMs", 50);
  });
  BusSpy spy;
  LogCapture log;
  // Twelve frames are enough for the 50 ms answer. The splash opens once and the usable height
  // becomes 1280 - 96 = 1184.
  s.world->Frames(12);
  EXPECT_EQ(spy.Count(MsgID::OpenSplash), 1);
  EXPECT_EQ(AppParam::ScreenHeight, 1280 - 96);
  EXPECT_TRUE(log.Contains("高度适配:0|0|96"));
}

TEST(Bridge, LateCutOutAnswerIsIgnoredAfterTheFallback) {
  ServicesWorld s([] {
    devices::Settings::Get().Set("device.cutoutHeight", 96);
    devices::Settings::Get().Set("device.cutoutDelayMs", 300);
  });
  BusSpy spy;
  // Runs well past the 300 ms answer, so a late height would show up here as 1184 or as a second
  // splash. Neither may happen once the fallback has opened the splash.
  s.world->Frames(30);
  EXPECT_EQ(spy.Count(MsgID::OpenSplash), 1);
  EXPECT_EQ(AppParam::ScreenHeight, 1280);
}

TEST(Bridge, FitAnswerFields) {
  struct {
    const char* answer;
    // The height is the third field between bars. "0|0|40|9" gives 40 because a fourth field is
    // ignored, while a missing, empty or non-numeric third field gives 0.
    int height;
  } cases[] = {{"0|0|96", 96}, {"1|2|x", 0}, {"nothing", 0}, {"0|0|40|9", 40}, {"0|0|", 0}};
  for (const auto& c : cases) EXPECT_EQ(ISDKUtils::ParseFitHeight(c.answer), c.height) << c.answer;
}

TEST(Bridge, BadgeIsSetOnceForTheSameCountAndOnlyOnNewSystems) {
  ServicesWorld s([] { devices::Settings::Get().Set("device.osVersion", "30"); });
  s.world->Frames(2);  // the OS version arrives
  ASSERT_EQ(SDKUtils::inst->VersionNum, 30);
  // The counter is read first and compared as a difference, so badge calls made earlier don't
  // matter.
  int before = devices::CommonUtils::BadgerCalls();
  SDKUtils::inst->SetBadger(1);
  SDKUtils::inst->SetBadger(1);
  EXPECT_EQ(devices::CommonUtils::BadgerCalls(), before + 1);
  SDKUtils::inst->VersionNum = 23;
  // The count 2 differs from the last one, so the repeat check can't be what blocks this call;
  // only the lowered version can.
  SDKUtils::inst->SetBadger(2);
  EXPECT_EQ(devices::CommonUtils::BadgerCalls(), before + 1);
}

TEST(Bridge, UnparsableOsVersionStaysUnknown) {
  ServicesWorld s([] { devices::Settings::Get().Set("device.osVersion", "fourteen"); });
  s.world->Frames(2);
  EXPECT_EQ(SDKUtils::inst->VersionNum, -1);
}

TEST(Bridge, AppOpenAdsFromTheFourthAskingLaunch) {
  ServicesWorld s;
  std::vector<bool> passed;
  for (int launch = 0; launch < 5; ++launch) {
    // Each call with true counts as one launch that asks. Launches 1 to 3 pass false to the ads
    // layer, launches 4 and 5 pass true.
    SDKUtils::inst->SetAbOpen(true);
    passed.push_back(devices::AdsUtils::LastAdOpen());
  }
  EXPECT_EQ(passed, (std::vector<bool>{false, false, false, true, true}));
  SDKUtils::inst->SetAbOpen(false);
  EXPECT_FALSE(devices::AdsUtils::LastAdOpen());
  // Still 5 after the call with false: a launch that doesn't ask is not counted.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("OpenScreenNum", 0), 5);
}

TEST(Bridge, LinksAndMailGoToTheDesktop) {
  std::vector<std::string> opened;
  bool mailWorks = true;
  ServicesWorld s([&] {
    devices::Environment::Get().hooks.openUrl = [&](const std::string& url) {
      opened.push_back(url);
      // Reports failure just for mail links while mailWorks is false; web links open regardless.
      return url.rfind("mailto:", 0) != 0 || mailWorks;
    };
    devices::Settings::Get().Set("store.appUrl", "https://store.example/{pkg}");
    devices::Settings::Get().Set("app.package", "org.example.ws");
  });
  EXPECT_TRUE(SDKUtils::inst->JumpAppStore());
  // A file URL is refused before it gets to the hook, which is why it has no entry in the list
  // checked below.
  EXPECT_FALSE(SDKUtils::inst->JumpAppStoreUrl("file:///etc/passwd"));
  EXPECT_TRUE(SDKUtils::inst->JumpAppStoreUrl("https://store.example/other"));
  EXPECT_TRUE(SDKUtils::inst->SendEmail("help@example.org", "Hi & bye", "a b", "no mail"));
  mailWorks = false;
  EXPECT_FALSE(SDKUtils::inst->SendEmail("help@example.org", "x", "y", "no mail"));
  // Two store pages and two mails. The second mail is recorded as well, because the hook notes the
  // URL before it returns false.
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0], "https://store.example/org.example.ws");
  EXPECT_EQ(opened[1], "https://store.example/other");
  // The ampersand in the subject must be encoded as %26, otherwise it would end the subject field
  // and start a new one.
  EXPECT_EQ(opened[2], "mailto:help@example.org?subject=Hi%20%26%20bye&body=a%20b");
  EXPECT_TRUE(SDKUtils::inst->Clipboard("share", "text to copy"));
  EXPECT_EQ(devices::Environment::Get().lastClipboard, "text to copy");
}

TEST(Bridge, VibrationFallsBackToAShakeWithoutHaptics) {
  int shakes = 0;
  ServicesWorld s([&] {
    // Returning false tells the bridge that there are no haptics, which makes it ask for a shake
    // instead.
    devices::Environment::Get().hooks.vibrate = [](int64_t, int32_t) { return false; };
    devices::Environment::Get().hooks.shake = [&](int64_t) { ++shakes; };
  });
  SDKUtils::inst->SetVibrator(50, 100);
  EXPECT_EQ(shakes, 1);
  SDKUtils::inst->SetApplicationBrightnessTo(0.3f);
  EXPECT_FLOAT_EQ(devices::Environment::Get().brightness, 0.3f);
}

// Holds a world and an account manager that each test creates through Start, since the offline
// flag must be set before the world is built. The manager is declared after the world, so it is
// destroyed first, while the world it works with still exists.
class Account : public ::testing::Test {
 protected:
  void Start(bool offline) {
    s = std::make_unique<ServicesWorld>([offline] { devices::Environment::Get().offline = offline; });
    mgr = std::make_unique<UserSDKMgr>();
  }
  std::unique_ptr<ServicesWorld> s;
  std::unique_ptr<UserSDKMgr> mgr;
};

TEST_F(Account, SilentSignInTwoSecondsAfterStart) {
  Start(false);
  UserSDK* sdk = mgr->UserSDK_;
  // Brackets the two-second mark: not signed in after 60 frames, signed in after 150.
  s->world->Frames(60);
  EXPECT_FALSE(sdk->Status());
  s->world->Frames(90);
  EXPECT_TRUE(sdk->Status());
  bool answered = false;
  sdk->Login_Zhudong([&](bool ok) { answered = ok; });
  EXPECT_TRUE(answered);  // already signed in: at once
}

TEST_F(Account, EveryCallerOfAWaitingSignInIsAnsweredOnce) {
  Start(false);
  UserSDK* sdk = mgr->UserSDK_;
  std::vector<bool> answers;
  sdk->Login_Zhudong([&](bool ok) { answers.push_back(ok); });
  sdk->Login_JinMo([&](bool ok) { answers.push_back(ok); });
  // The second request joins the one already under way instead of starting another, and both
  // callbacks get its result.
  EXPECT_EQ(devices::PlayGames::Get().signInCalls, 1);
  // Thirty frames are fewer than the 60 after which the silent sign-in has still not happened, so
  // these answers come from the explicit request.
  s->world->Frames(30);
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  sdk->ReportScore(120, "lb.water");
  sdk->SetAchievement("ach.first", 1);
  EXPECT_EQ(devices::PlayGames::Get().BestScore("lb.water"), 120);
  EXPECT_EQ(devices::PlayGames::Get().Achievement("ach.first"), 1);
}

TEST_F(Account, OfflineSignInFailsAndNothingIsReported) {
  Start(true);
  UserSDK* sdk = mgr->UserSDK_;
  // Starts as true so that the check below proves the callback ran and delivered false.
  bool answer = true;
  sdk->Login_Zhudong([&](bool ok) { answer = ok; });
  s->world->Frames(30);
  EXPECT_FALSE(answer);
  EXPECT_FALSE(sdk->Status());
  sdk->ReportScore(50, "lb.water");
  EXPECT_EQ(devices::PlayGames::Get().BestScore("lb.water"), 0);
  EXPECT_EQ(sdk->GetName(), "");
}

TEST_F(Account, LeaderboardPagesRankThePlayerAmongSeededPlayers) {
  Start(false);
  UserSDK* sdk = mgr->UserSDK_;
  // A caller that doesn't need the result may pass a null callback.
  sdk->Login_Zhudong(nullptr);
  s->world->Frames(30);
  // Must come after the sign-in: a score reported while signed out is not stored, as the offline
  // test shows.
  sdk->ReportScore(1500, "lb.water");
  devices::ScorePage centred;
  sdk->LoadScores("lb.water", 1, 0, [&](const devices::ScorePage& p) { centred = p; });
  // No frame is run between the request and this check, so the page has to be delivered before
  // LoadScores returns.
  ASSERT_TRUE(centred.ok);
  EXPECT_EQ(centred.entries.size(), 30u);
  EXPECT_GT(centred.playerRank, 1);
  bool found = false;
  for (size_t i = 0; i < centred.entries.size(); ++i) {
    if (i > 0) {
      // Scores may tie but must not rise from one entry to the next.
      EXPECT_GE(centred.entries[i - 1].score, centred.entries[i].score);
    }
    found = found || centred.entries[i].isPlayer;
  }
  EXPECT_TRUE(found);
  devices::ScorePage more;
  sdk->LoadMore(centred.nextToken, 10, [&](const devices::ScorePage& p) { more = p; });
  ASSERT_EQ(more.entries.size(), 10u);
  // The token continues where the first page ended, so no rank is skipped or repeated between the
  // pages.
  EXPECT_EQ(more.entries[0].rank, centred.entries.back().rank + 1);
}

}  // namespace
