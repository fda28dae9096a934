// App-open ads and the consent module: both belong to the native side, so the
// program reaches them through the bridge stand-ins (AdsUtils) and the native
// channel rather than through a listener.
#pragma once

#include <cstdint>
#include <string>

namespace devices::ads {

class AppOpenAds {
 public:
  // Plugs into AdsUtils::SetOpenAdHooks and starts loading the first ad.
  void Install();
  void Uninstall();
  bool Available() const;
  // Puts the loaded ad up (it waits behind a card that is already up); loads the next when it closes.
  void Show();
  void Reload();
  int32_t Shows() const { return shows_; }
  int32_t Reloads() const { return reloads_; }
  void Reset() { *this = AppOpenAds(); }

 private:
  bool loading_ = false;
  uint64_t loadedId_ = 0;
  double loadedAtMs_ = -1;
  int32_t shows_ = 0;
  int32_t reloads_ = 0;
};

// "VqUtils.AdsUtils.RequestConsentInfoUpdate": answers later by invoking
// OkBack(<answer>) on "main" through the native channel, with the configured
// answer (settings "ads.consent"); an empty answer means the module never answers.
class ConsentModule {
 public:
  void RequestConsentInfoUpdate(const std::string& publisherId, bool tagForUnderAge, const std::string& privacyUrl);
  int32_t Requests() const { return requests_; }
  const std::string& LastPublisherId() const { return publisherId_; }
  void Reset() { *this = ConsentModule(); }

 private:
  int32_t requests_ = 0;
  std::string publisherId_;
};

}  // namespace devices::ads
