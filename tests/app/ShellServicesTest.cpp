#include <gtest/gtest.h>

#include "framework/app/AppParam.h"
#include "framework/bridge/SDKUtils.h"
#include "app/ScreenEffects.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/ui/UIBase.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Graph.h"
#include "platform/engine/Audio.h"
#include "tests/app/AppWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LogCapture.h"

namespace {

class Shell : public ::testing::Test {
 protected:
  Shell() {
    EXPECT_TRUE(app.Boot());
    // The screen stand-ins of the program (a darker picture for a lower brightness).
    devices::Environment::Get().hooks.brightness = [this](float v) { screen.SetBrightness(v); };
  }
  // The hook captures this and uses screen. A destructor body runs before the members are
  // destroyed, so the hook is cleared while screen still exists; AppWorld resets the environment
  // only later, when screen is already gone.
  ~Shell() override { devices::Environment::Get().hooks.brightness = nullptr; }
  engine::SilentAudio& Audio() { return static_cast<engine::SilentAudio&>(app.world->Player().Audio()); }
  AppWorld app;
  // Declared after app because it is built on app's stage; members are destroyed in reverse order,
  // so it also goes first.
  ScreenEffects screen{*app.stage};
};

TEST_F(Shell, MusicStartsWithTheManagersAndItsSwitchActsAtOnce) {
  EXPECT_TRUE(Audio().MusicPlaying());
  Msg::Send(MsgID::SwitchBgSoundStatus, 0);
  ASSERT_FALSE(Audio().Calls().empty());
  EXPECT_EQ(Audio().Calls().back().what, "music-volume");
  EXPECT_EQ(Audio().Calls().back().volume, 0.0f);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_BgSoundValue", -1), 0);
  EXPECT_FALSE(Msg::Send(MsgID::GetBgSoundStatus)->B());
}

TEST_F(Shell, ClipsPlayByNameAndSilentlyWhenEffectsAreOff) {
  // Drops whatever the start recorded, so that the clip becomes call 0.
  Audio().Clear();
  Msg::PlaySound("通用按钮");
  ASSERT_EQ(Audio().Calls().size(), 1u);
  EXPECT_EQ(Audio().Calls()[0].what, "clip");
  EXPECT_EQ(Audio().Calls()[0].volume, 1.0f);
  Msg::Send(MsgID::PlayLoopSound, "water-倒水");
  Msg::Send(MsgID::SwitchSoundStatus, 0);
  EXPECT_EQ(Audio().ActiveLoops().size(), 1u);  // a running loop stays audible
  Msg::PlaySound("通用按钮");
  EXPECT_EQ(Audio().Calls().back().volume, 0.0f);
  Msg::Send(MsgID::StopLoopSound);
  EXPECT_TRUE(Audio().ActiveLoops().empty());
  LogCapture log;
  Msg::PlaySound("不存在的声音");
  // The same missing name is played twice on purpose: the log may mention it only once.
  Msg::PlaySound("不存在的声音");
  EXPECT_EQ(log.CountContaining("不存在的声音"), 1);
}

TEST_F(Shell, VibrationOnlyWhileItIsSwitchedOn) {
  auto& env = devices::Environment::Get();
  // Counted from here, so vibrations during the start do not matter.
  int before = env.vibrations;
  Msg::Send(MsgID::SetVibrator, 15, 170);
  EXPECT_EQ(env.vibrations, before + 1);
  Msg::Send(MsgID::OpenVibrator, 0);
  EXPECT_EQ(Msg::Send(MsgID::VibratorStatus)->I(), 0);
  Msg::Send(MsgID::SetVibrator, 15, 170);
  EXPECT_EQ(env.vibrations, before + 1);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("OpenVibrator", -1), 0);
}

TEST_F(Shell, FourIdleMinutesDimTheScreenAndOpenTheStopWindow) {
  BusSpy spy;
  app.Tap({360, 640});  // the idle time counts from the last touch
  // Four minutes are 240 s: at 239 s nothing may have opened yet, and two more seconds make 241 s,
  // just past the limit.
  app.Seconds(239);
  EXPECT_EQ(spy.Count(MsgID::OpenStopWnd), 0);
  app.Seconds(2);
  EXPECT_EQ(spy.Count(MsgID::OpenStopWnd), 1);
  EXPECT_TRUE(spy.Saw("UmengLog Brightness 触发降低屏幕亮度"));
  EXPECT_FLOAT_EQ(devices::Environment::Get().brightness, 0.01f);
  EXPECT_EQ(app.world->Player().TargetFrameRate(), 0);
  // The desktop's stand-in darkens the screen only partly, and never the stop window itself.
  ASSERT_NE(UIRoot::inst->DimLayer(), nullptr);
  EXPECT_LE(UIRoot::inst->Dim(), 0.5f);
  EXPECT_GT(UIRoot::inst->Dim(), 0.2f);
  UIBase* top = UIRoot::inst->TopWindow();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->WndName(), "StopWnd");
  const toolkit::Component* layer = UIRoot::inst->UIRoot_;
  // Neighbouring indices put the dim layer directly before the stop window, with no other child
  // between them.
  EXPECT_EQ(layer->GetChildIndex(UIRoot::inst->DimLayer()) + 1, layer->GetChildIndex(top->Wnd()));
  app.Tap({360, 640});
  EXPECT_FLOAT_EQ(devices::Environment::Get().brightness, 1.0f);
  EXPECT_EQ(app.world->Player().TargetFrameRate(), 60);
}

TEST_F(Shell, MailGoesToTheSupportAddressOrExplainsWhyNot) {
  std::vector<std::string> opened;
  bool works = true;
  devices::Environment::Get().hooks.openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return works;
  };
  Msg::Send(MsgID::SendEmail);
  ASSERT_EQ(opened.size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: 0 when it matches, npos otherwise.
  EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u);
  EXPECT_NE(opened[0].find("%0A%0A%0A%0A%0A" + std::string("---------------------------------------------------")), std::string::npos);
  // From here on the hook reports that the address could not be opened, and the mail request has
  // to leave a log line about it.
  works = false;
  LogCapture log;
  Msg::Send(MsgID::SendEmail);
  EXPECT_TRUE(log.Contains("mail"));
  Msg::Send(MsgID::OpenPrivacyURL);
  ASSERT_FALSE(app.world->Player().OpenedUrls().empty());
}

// Every address the settings and links hand out passes one check: a page, a store link or a
// mail address built from one checked address; anything else is logged once and not opened.
TEST_F(Shell, SettingsAndLinksOpenOnlySafeAddresses) {
  std::vector<std::string> opened;
  devices::Environment::Get().hooks.openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  // PrivacyURL is static and outlives this test, so it is put back at the end. The settings need
  // no such step, as each new AppWorld loads them empty.
  const std::string privacy = AppParam::PrivacyURL;
  auto& settings = devices::Settings::Get();
  struct Case {
    const char* what;
    std::function<void()> act;
  } refused[] = {
      {"privacy page on the disk",
       [] {
         AppParam::PrivacyURL = "file:///etc/passwd";
         Msg::Send(MsgID::OpenPrivacyURL);
       }},
      {"rate us as script",
       [&] {
         settings.Set("store.appUrl", "javascript:alert(1)//{pkg}");
         Msg::Send(MsgID::SendGood);
       }},
      {"sister app over plain http", [] { SDKUtils::inst->JumpAppStoreUrl("http://example.org/sister"); }},
      {"mail address with extra fields",
       [&] {
         settings.Set("app.supportMail", "help@example.org?cc=x@evil.example&attach=/etc/passwd");
         Msg::Send(MsgID::SendEmail);
       }},
      {"mail address with a header",
       [&] {
         settings.Set("app.supportMail", "help@example.org\r\nBcc: x@evil.example");
         Msg::Send(MsgID::SendEmail);
       }},
  };
  for (const auto& c : refused) {
    // A new capture for each case, so the single "not opened" line must come from that case.
    LogCapture log;
    c.act();
    // The list is not cleared between cases, so it must stay empty throughout. The message, and
    // with it front(), is evaluated only when the check fails, that is when there is an element.
    EXPECT_TRUE(opened.empty()) << c.what << ": " << opened.front();
    EXPECT_TRUE(app.world->Player().OpenedUrls().empty()) << c.what;
    EXPECT_EQ(log.CountContaining("not opened"), 1) << c.what;
  }
  AppParam::PrivacyURL = "https://example.org/privacy";
  Msg::Send(MsgID::OpenPrivacyURL);
  EXPECT_EQ(app.world->Player().OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});
  SDKUtils::inst->JumpAppStoreUrl("market://details?id=org.example.sister");
  settings.Set("app.supportMail", "help@example.org");
  Msg::Send(MsgID::SendEmail);
  // Two, not three: the store link and the mail go through the openUrl hook, while the privacy
  // page lands in the player's own list.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "market://details?id=org.example.sister");
  EXPECT_EQ(opened[1].rfind("mailto:help@example.org?subject=", 0), 0u);
  AppParam::PrivacyURL = privacy;
}

}  // namespace
