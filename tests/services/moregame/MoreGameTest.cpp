// The more-games feature in the whole application against a loopback server: a good
// server fills the window; garbage, truncated, huge, slow and failing answers change
// nothing stored; taps that turn into installs count once each and are reported; without
// a server the feature stays quiet.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "framework/app/GameCoreBase.h"
#include "framework/app/MgrCtrl.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/Loader.h"
#include "services/moregame/MoreGameMgr.h"
#include "tests/app/AppWorld.h"
#include "tests/support/BusSpy.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

namespace {

using VqCommon::MoreGameMgr;

// A whole PNG of w x h: signature, header, an empty data chunk and the end chunk.
std::string Png(uint32_t w, uint32_t h, bool withEnd = true) {
  auto be = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  std::string p = "\x89PNG\r\n\x1a\n";
  p += be(13) + "IHDR" + be(w) + be(h) + std::string("\x08\x06\x00\x00\x00", 5) + be(0);
  p += be(0) + "IDAT" + be(0);
  if (withEnd) p += be(0) + "IEND" + std::string("\xAE\x42\x60\x82", 4);
  return p;
}

enum Mode : int {
  Good,
  CountGarbage,
  CountZero,
  ListGarbage,
  ListHuge,
  ListSlow,
  ListFails,
  IconNotPng,
  IconTruncated,
  IconHuge,
  IconMissing,
};

struct Server {
  std::atomic<int> mode{Good};
  std::atomic<int> version{1};
  std::atomic<int> listAsked{0};
  std::atomic<bool> reportOk{true};
  std::mutex m;
  std::vector<std::string> reports;

  std::string List() const {
    nlohmann::json list = nlohmann::json::array();
    for (int id : {11, 12, 13}) {
      list.push_back({{"id", id}, {"pkg_name", "org.example.app" + std::to_string(id)}, {"name", "App " + std::to_string(id)},
                      {"game_type", 1}, {"game_group", id == 13 ? 2 : 1}, {"version", version.load()},
                      // Fields that are this device's to keep, which the server must not set.
                      {"img", 1}, {"_ClickNum", 99}, {"icon", "../../../escape.png"}});
    }
    list.push_back({{"id", "../../14"}, {"pkg_name", "org.example.x"}});      // no usable id
    list.push_back({{"id", 15}, {"pkg_name", "../../etc/passwd"}});            // no package name
    list.push_back({{"id", 16}, {"pkg_name", "org.example.a?x=1&y=<b>"}});     // no package name either
    return list.dump();
  }

  LocalHttpServer http{[this](httplib::Server& s, const std::atomic<bool>& stopping) {
    s.Get("/index.php/api/more_game/GetGameCount", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(mode == CountGarbage ? "<html>oops</html>" : mode == CountZero ? "0" : "3", "text/plain");
    });
    s.Get("/index.php/api/more_game", [this, &stopping](const httplib::Request&, httplib::Response& r) {
      ++listAsked;
      switch (mode.load()) {
        case ListGarbage: r.set_content("[{\"id\": 11, \"pkg_name\": ", "application/json"); break;
        case ListHuge: r.set_content("[" + std::string(200 * 1024, ' ') + "]", "application/json"); break;
        case ListSlow:
          LocalHttpServer::Stall(1500, stopping);
          r.set_content(List(), "application/json");
          break;
        case ListFails: r.status = 500; break;
        default: r.set_content(List(), "application/json");
      }
    });
    s.Get(R"(/icon/(\d+)_s\.png)", [this](const httplib::Request&, httplib::Response& r) {
      switch (mode.load()) {
        case IconNotPng: r.set_content("<html>not a picture</html>", "image/png"); break;
        case IconTruncated: r.set_content(Png(64, 64, false), "image/png"); break;
        case IconHuge: r.set_content(std::string(300 * 1024, 'x'), "image/png"); break;
        case IconMissing: r.status = 404; break;
        default: r.set_content(Png(128, 128), "image/png");
      }
    });
    s.Get("/index.php/api/matrix_game/index", [this](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard<std::mutex> lock(m);
      reports.push_back(q.get_param_value("log"));
      r.set_content(reportOk ? "Ok" : "Busy", "text/plain");
    });
  }};
};

Server& TheServer() {
  static Server server;
  return server;
}

// The data folder is the test's, so the icon cache outlives one start of the application.
std::function<void()> Configure(std::filesystem::path data, std::vector<std::string> installed = {}) {
  return [data, installed] {
    std::filesystem::create_directories(data);
    devices::Environment::Get().dataDir = data;
    auto& s = devices::Settings::Get();
    std::string base = TheServer().http.Base();
    s.Set("servers.moreGames", base);
    s.Set("servers.icons", base);
    s.Set("servers.report", base);
    s.Set("servers.timeoutMs", 500);
    s.Set("analytics.sign", "desktop|KEY123|desktop");
    s.Set("app.package", "org.example.watersort");
    s.Set("device.installedApps", installed);
  };
}

MoreGameMgr& Mgr() { return *MoreGameMgr::inst; }

std::string Stored(AppWorld& app) {
  auto v = app.world->Backend().GetString(MoreGameMgr::kMoreGameKey);
  return v ? *v : std::string();
}

// Runs frames until the manager is idle (at most about 6 s of real time: the transfers take
// real time, while headless frames pass much faster). Icons wait while a game is played, so
// the first launch's game is left out of it.
void Settle(AppWorld& app) {
  for (int i = 0; i < 1200; ++i) {
    GameCoreBase::InGame = false;
    app.world->Frames(1);
    if (Mgr().Checked && !Mgr().DownImgDue && devices::HttpClient::Get().Active() == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

class MoreGames : public ::testing::Test {
 protected:
  MoreGames() { TheServer().mode = Good; TheServer().version = 1; TheServer().reportOk = true; }
  // A first run against the good server: three games with their icons.
  void FirstRun() {
    AppWorld app(dir / "prefs.db", Configure(Data()));
    ASSERT_TRUE(app.Boot());
    Settle(app);
    ASSERT_TRUE(MoreGameMgr::CanOpen);
    stored = Stored(app);
    cache = Data() / "moregames";
    icon = ReadFile(cache / "11_s.png");
  }
  std::filesystem::path Data() const { return dir / "data"; }
  TempDir dir;
  std::string stored, icon;
  std::filesystem::path cache;
};

TEST_F(MoreGames, AGoodServerFillsTheWindowWithOneGamePerGroup) {
  AppWorld app(dir / "prefs.db", Configure(Data()));
  ASSERT_TRUE(app.Boot());
  Settle(app);
  ASSERT_EQ(Mgr().MoreGames.size(), 3u);  // the three records without an id or a package name are left out
  EXPECT_TRUE(MoreGameMgr::CanOpen);
  EXPECT_TRUE(Msg::Send(MsgID::MoreGameCanOpen)->B());
  EXPECT_EQ(MoreGameMgr::NotInstalledCount(), 3);
  for (int id : {11, 12, 13}) EXPECT_EQ(ReadFile(Data() / "moregames" / (std::to_string(id) + "_s.png")), Png(128, 128)) << id;
  // Nothing else was written: the server's own file names are never used.
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path())) {
    if (e.is_regular_file()) files.push_back(std::filesystem::relative(e.path(), dir.Path()).string());
  }
  for (const auto& f : files) {
    EXPECT_TRUE(f.rfind("prefs.db", 0) == 0 || f.rfind("data/moregames/1", 0) == 0 || f.rfind("data/events", 0) == 0) << f;
  }
  // The stored records keep this device's flags, not the server's.
  auto doc = nlohmann::json::parse(Stored(app));
  for (const auto& rec : doc["target"]) {
    EXPECT_EQ(rec["_ClickNum"], 0);
    EXPECT_EQ(rec["img"], 1);
    EXPECT_FALSE(rec.contains("icon"));
  }
  // Groups 1 and 2: two games in the window, each with its cached icon.
  ASSERT_EQ(Mgr().GameInfo.size(), 2u);
  EXPECT_NE(Mgr().GameInfo[0].game_group, Mgr().GameInfo[1].game_group);
  int closed = 0;
  Msg::Send(MsgID::MoreGameOpen, CallbackBool([&](bool ok) { closed += ok; }));
  app.Seconds(0.5);
  auto* list = dynamic_cast<toolkit::List*>(UIRoot::inst->UIRoot_->Find("MoreGameWnd2/_List2"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->NumItems(), 2);
  auto* loader = dynamic_cast<toolkit::Component*>(list->GetChildAt(0))->Get<toolkit::Loader>("icon");
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->Url().rfind("file://" + (Data() / "moregames").string(), 0), 0u) << loader->Url();
  // The back key closes it and the opener hears once.
  app.world->Player().PressBack();
  app.Seconds(0.6);
  EXPECT_EQ(UIRoot::inst->UIRoot_->Find("MoreGameWnd2"), nullptr);
  EXPECT_EQ(closed, 1);
}

TEST_F(MoreGames, BadAnswersChangeNothingStored) {
  FirstRun();
  ASSERT_FALSE(stored.empty());
  for (Mode mode : {CountGarbage, CountZero, ListGarbage, ListHuge, ListSlow, ListFails}) {
    TheServer().mode = mode;
    TheServer().listAsked = 0;
    AppWorld app(dir / "prefs.db", Configure(Data()));
    ASSERT_TRUE(app.Boot()) << mode;
    Settle(app);
    EXPECT_EQ(Stored(app), stored) << mode;
    EXPECT_TRUE(MoreGameMgr::CanOpen) << mode;  // the stored games still show
    if (mode == CountZero || mode == CountGarbage) {
      EXPECT_EQ(TheServer().listAsked, 0) << mode;
    }
  }
}

TEST_F(MoreGames, ABadIconLeavesTheCachedOneAndItsGameWaits) {
  FirstRun();
  for (Mode mode : {IconNotPng, IconTruncated, IconHuge, IconMissing}) {
    TheServer().mode = mode;
    TheServer().version = 2 + mode;  // a new version wants new pictures
    LogCapture log;
    AppWorld app(dir / "prefs.db", Configure(Data()));
    ASSERT_TRUE(app.Boot()) << mode;
    Settle(app);
    EXPECT_EQ(ReadFile(cache / "11_s.png"), icon) << mode;
    EXPECT_FALSE(MoreGameMgr::CanOpen) << mode;  // no game has a picture of its version
    EXPECT_EQ(log.CountContaining("icon fetching stops"), 1) << mode;
    for (const auto& e : std::filesystem::directory_iterator(cache)) EXPECT_NE(e.path().extension(), ".part") << mode;
  }
  // The next good answer brings the pictures.
  TheServer().mode = Good;
  AppWorld app(dir / "prefs.db", Configure(Data()));
  ASSERT_TRUE(app.Boot());
  Settle(app);
  EXPECT_TRUE(MoreGameMgr::CanOpen);
}

TEST_F(MoreGames, TappedGamesThatGetInstalledCountOneStepEachAndAreReportedOnce) {
  FirstRun();
  std::vector<std::string> opened;
  {
    AppWorld app(dir / "prefs.db", Configure(Data()));
    ASSERT_TRUE(app.Boot());
    Settle(app);
    devices::Environment::Get().hooks.openUrl = [&](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    Msg::Send(MsgID::MoreGameOpen, CallbackBool([](bool) {}));
    app.Seconds(0.5);
    auto* list = dynamic_cast<toolkit::List*>(UIRoot::inst->UIRoot_->Find("MoreGameWnd2/_List2"));
    ASSERT_TRUE(list && list->NumItems() == 2);
    for (int i = 0; i < 2; ++i) list->ItemClicked(list->GetChildAt(i));
    app.Seconds(0.2);
  }
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].rfind("https://example.org/apps/org.example.app1", 0), 0u) << opened[0];
  EXPECT_NE(opened[0].find("?referrer=utm_source%3Dorg_example_watersort%26utm_medium%3D"), std::string::npos) << opened[0];
  std::vector<std::string> clicked;
  for (const auto& url : opened) clicked.push_back(url.substr(25, url.find('?') - 25));

  TheServer().reportOk = false;  // the first report is not taken
  {
    AppWorld app(dir / "prefs.db", Configure(Data(), clicked));
    BusSpy spy;
    ASSERT_TRUE(app.Boot());
    Settle(app);
    EXPECT_EQ(spy.Count(MsgID::CompleteTask) > 0, true);
    int downloads = 0;
    for (const auto& s : spy.sent) downloads += s.text == "CompleteTask 8 1 1";
    EXPECT_EQ(downloads, 2);
    EXPECT_FALSE(spy.Saw("CompleteTask 8 2 1"));
    EXPECT_EQ(app.world->Backend().GetInt(MoreGameMgr::kMatrixKey).value_or(-1), 2);
  }
  TheServer().reportOk = true;
  {
    AppWorld app(dir / "prefs.db", Configure(Data(), clicked));
    BusSpy spy;
    ASSERT_TRUE(app.Boot());
    Settle(app);
    EXPECT_FALSE(spy.Saw("CompleteTask 8 1 1"));  // each install counts once
    EXPECT_EQ(app.world->Backend().GetInt(MoreGameMgr::kMatrixKey).value_or(-1), 0);
  }
  std::lock_guard<std::mutex> lock(TheServer().m);
  ASSERT_GE(TheServer().reports.size(), 2u);
  EXPECT_EQ(TheServer().reports.back(), "2|KEY123");
}

TEST(MoreGamesQuiet, WithoutAServerTheFeatureStaysQuiet) {
  LogCapture log;
  AppWorld app({}, [] {
    devices::Settings::Get().Set("servers.moreGames", "http://127.0.0.1:9");
    devices::Settings::Get().Set("analytics.sign", "desktop|KEY123|desktop");
    devices::Settings::Get().Set("servers.timeoutMs", 500);
  });
  ASSERT_TRUE(app.Boot());
  Settle(app);  // the refused answer takes real time, however fast the frames run
  EXPECT_FALSE(MoreGameMgr::CanOpen);
  EXPECT_EQ(log.CountContaining("more games:"), 1);
  for (IUI* w : UIRoot::inst->Data) EXPECT_NE(w->Wnd()->Name(), "MoreGameWnd2");
}

TEST(MoreGamesLinks, PackageNamesAreCheckedAndLinksEncoded) {
  struct {
    const char* pkg;
    bool ok;
  } names[] = {{"org.example.game", true}, {"a.b", true}, {"com.x_y.z9", true}, {"single", false}, {"", false},
               {"org..game", false}, {".org.game", false}, {"org.9game", false}, {"org.game/../x", false},
               {"org.game?x=1", false}, {"org.game%2F", false}, {"org.гame", false}};
  for (const auto& n : names) EXPECT_EQ(MoreGameMgr::ValidPackageName(n.pkg), n.ok) << n.pkg;
  EXPECT_FALSE(MoreGameMgr::ValidPackageName(std::string(300, 'a') + ".b"));
  EXPECT_EQ(MoreGameMgr::StoreLink("org.game?x=1"), "");
  EXPECT_TRUE(MoreGameMgr::IconPath(-3).empty());
  EXPECT_TRUE(MoreGameMgr::LooksLikePng(Png(1, 1)));
  EXPECT_FALSE(MoreGameMgr::LooksLikePng(Png(1, 1, false)));
  EXPECT_FALSE(MoreGameMgr::LooksLikePng(Png(4096, 16)));
  EXPECT_FALSE(MoreGameMgr::LooksLikePng(Png(0, 16)));
}

}  // namespace
