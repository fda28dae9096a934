// A fresh world with the ad stand-ins, the ad component on "main" and AdsCtrl
// as a main manager; loads answer after 100 ms and cards count down quickly.
#pragma once

#include <deque>

#include "framework/bus/Msg.h"
#include "platform/devices/ads/AdNetworks.h"
#include "platform/devices/ads/AppOpenAds.h"
#include "services/ads/AdsCtrl.h"
#include "services/ads/VqUtilsAds.h"
#include "tests/services/ServicesWorld.h"

// Construction sets up devices, ad networks and settings before any component exists, because the
// world is built on top of them. A test then sends requests with Ask, lets frames pass with
// Seconds, and reads the returned Probe or the strips the headless presenter holds.
struct AdsWorld {
  // One request's answers.
  struct Probe {
    // Stays 0 until an answer comes, and 2 would show a request answered twice; value keeps only
    // the last answer.
    int calls = 0;
    bool value = false;
  };

  explicit AdsWorld(std::function<void()> configure = {}) {
    ResetDevices(dir.Path());
    devices::ads::AdNetworks::Get().Reset();
    auto& s = devices::Settings::Get();
    s.Set("ads.latencyMs", 100);
    s.Set("ads.latencyJitter", 0.0);
    s.Set("ads.publisherId", "pub-test");
    s.Set("ads.fallbackAppKey", "key-test");
    using nlohmann::json;
    s.Set("ads.cardSeconds",
          json::object({{"interstitial", 1}, {"rewarded", 2}, {"rewardedInterstitial", 2}, {"appOpen", 1}}));
    s.Set("ads.units.banner", json::array());
    s.Set("ads.units.bottomBanner", json::array({"banner.bottom"}));
    s.Set("ads.units.bigBanner", json::array({"banner.big"}));
    s.Set("ads.units.video1", json::array({"video.one"}));
    s.Set("ads.units.video2", json::array({"video.two"}));
    s.Set("ads.units.interstitial", json::array({"interstitial.main"}));
    s.Set("ads.units.interstitialVideo", json::array({"interstitial.video"}));
    // Runs after the defaults and before the world is built, so a test can replace any setting
    // above and the components start with the replaced value.
    if (configure) configure();
    TestWorldOptions o;
    o.composition.behaviours.push_back([](engine::GameObject& main) { main.AddComponent<SDKUtils>(); });
    o.composition.behaviours.push_back([](engine::GameObject& main) { main.AddComponent<AnalyseUtils>(); });
    o.composition.behaviours.push_back([](engine::GameObject& main) { main.AddComponent<devices::ads::AdServices>(); });
    o.composition.behaviours.push_back([](engine::GameObject& main) { main.AddComponent<VqUtilsAds>(); });
    o.composition.firstManagers[2] = {"AnalyseMgr", [] { return std::make_unique<AnalyseMgr>(); }};
    o.composition.mainManagers[4] = {"AdsCtrl", [] { return std::make_unique<AdsCtrl>(30); }};
    world = std::make_unique<TestWorld>(std::move(o));
    Msg::Send(MsgID::InitMgrCtrl);
  }
  // The world is destroyed by hand because members would otherwise go only after this body, with
  // the resets already done. LogInSource and isTouch are static and would carry over into the next
  // test if they were not put back.
  ~AdsWorld() {
    world.reset();
    devices::ads::AdNetworks::Get().Reset();
    AdsCtrl::LogInSource = nullptr;
    VqUtilsAds::isTouch = false;
    ResetDevices({});
  }

  // Adding 0.5 before the cut rounds to the nearest frame: 0.1 s gives 6.5, cut to 6.
  void Seconds(double s) { world->Frames(static_cast<int>(s * 60 + 0.5)); }
  devices::ads::AdNetworks& Net() { return devices::ads::AdNetworks::Get(); }
  devices::ads::HeadlessAdPresenter& Presenter() { return Net().Headless(); }
  VqUtilsAds& Ads() { return *VqUtilsAds::inst; }

  // Sends a request message with a callback that counts its answers.
  Probe& Ask(MsgID id) {
    // A deque keeps references to its elements valid when it grows at the end, so the captured p
    // and the returned reference survive later calls of Ask.
    Probe& p = probes.emplace_back();
    Msg::Send(id, CallbackBool([&p](bool ok) {
                ++p.calls;
                p.value = ok;
              }));
    return p;
  }

  // The banner strips that are up, as "unit@top" / "unit@bottom", sorted.
  std::vector<std::string> Strips() {
    std::vector<std::string> out;
    for (const auto& [id, strip] : Presenter().Banners()) {
      out.push_back(strip.unit + (strip.edge == devices::ads::Edge::Top ? "@top" : "@bottom"));
    }
    // Sorting by text frees the expected lists from the order of banner ids.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::deque<Probe> probes;  // outlives the world: late callbacks never dangle
  TempDir dir;
  std::unique_ptr<TestWorld> world;
};
