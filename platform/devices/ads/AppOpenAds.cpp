/*
 * Keeps at most one app-open ad ready and answers consent requests, in both cases by posting
 * delayed work. Install hooks the ad object into AdsUtils and starts a load; Show uses up the ad,
 * and the card's closing starts the next load. A load that fails is not repeated here, so the next
 * attempt needs another Reload call.
 */
#include "platform/devices/ads/AppOpenAds.h"

#include "platform/devices/NativeChannel.h"
#include "platform/devices/NativeUtils.h"
#include "platform/devices/ads/AdNetworks.h"
#include "platform/engine/Log.h"

namespace devices::ads {

namespace {
AdNetworks& Net() {
  return AdNetworks::Get();
}
// App-open ads are kept for four hours, as the native side keeps them.
constexpr double kOpenAdLifeMs = 4.0 * 3600 * 1000;
}  // namespace

void AppOpenAds::Install() {
  // The hooks capture this object's address, so it has to outlive them; Uninstall puts an empty
  // set in their place.
  AdsUtils::SetOpenAdHooks({[this] { return Available(); }, [this] { Show(); }, [this] { Reload(); }});
  Reload();
}

void AppOpenAds::Uninstall() {
  AdsUtils::SetOpenAdHooks({});
}

bool AppOpenAds::Available() const {
  return loadedId_ != 0 && Net().NowMs() - loadedAtMs_ <= kOpenAdLifeMs;
}

void AppOpenAds::Reload() {
  auto& net = Net();
  if (!net.Cfg().appOpen || loading_ || Available()) return;
  ++reloads_;
  loading_ = true;
  net.CountLoad("appOpen");
  bool fills = net.Cfg().fill && net.Uniform() < net.Cfg().fillRate;
  // The native side owns these ads: their answers have no listener to forget.
  net.Post(nullptr, fills ? "app-open loaded" : "app-open failed", net.Latency(), [this, fills] {
    if (!loading_) return;
    loading_ = false;
    if (!fills) return;
    loadedId_ = Net().NextId();
    loadedAtMs_ = Net().NowMs();
  });
}

void AppOpenAds::Show() {
  if (!Available()) {
    engine::log::Info("ads: no app-open ad to show");
    return;
  }
  ++shows_;
  // Cleared before the card is queued: the ad cannot go up twice, and the Reload on closing is not
  // turned away by Available.
  loadedId_ = 0;
  auto& net = Net();
  AdCard card{Format::AppOpen, "primary", "appOpen", net.PickHouseAd(), net.Cfg().appOpenSeconds, false};
  net.QueueCard(std::move(card), nullptr, [this](AdPresenter::Outcome) { Reload(); });
}

void ConsentModule::RequestConsentInfoUpdate(const std::string& publisherId, bool tagForUnderAge,
                                             const std::string& privacyUrl) {
  ++requests_;
  publisherId_ = publisherId;
  auto& net = Net();
  const std::string& answer = net.Cfg().consent;
  if (answer.empty()) return;  // a module that never answers
  auto delay = net.Latency();
  NativeChannel::Get().Post("main", "OkBack", answer, delay);
  // Testing the rate first draws no random number when duplicates are off.
  if (net.Cfg().duplicateRate > 0 && net.Uniform() < net.Cfg().duplicateRate) {
    NativeChannel::Get().Post("main", "OkBack", answer, delay + net.Cfg().lateMs);
  }
}

}  // namespace devices::ads
