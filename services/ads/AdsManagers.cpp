/*
 * Joins a primary ad wrapper with an optional fallback and presents them as one ad. Update runs
 * both wrappers and passes on an outcome, while Show and ReadyTime ask the primary first.
 * Full-screen managers with a fallback start no show while either wrapper is still busy with one.
 */
#include "services/ads/AdsManagers.h"

namespace VqCommon {

BannerMgr::BannerMgr(std::vector<std::string> ids, devices::ads::AdSize size, devices::ads::Edge pos, bool visible)
    : Ads(std::move(ids), size, pos) {
  // A manager created hidden still loads: the wrapper's own Update asks for a load with onlyLoad
  // set, which does not put the banner up.
  if (visible) Ads.BeginLoad(false);
}

void BannerMgr::AddFallback(bool visible) {
  if (Fallback) return;
  Fallback = std::make_unique<FallbackBannerAds>();
  // Set before the load starts, so the fallback's loaded event already knows whether it may stay
  // visible.
  Fallback->SetSuppressed(Ads.Status == ADS_STATUS::DONE);
  if (visible) Fallback->BeginLoad(false);
}

void BannerMgr::BeginLoad(bool onlyLoad) {
  Ads.BeginLoad(onlyLoad);
  if (Fallback) Fallback->BeginLoad(onlyLoad);
}

void BannerMgr::Hide() {
  Ads.Hide();
  if (Fallback) Fallback->Hide();
}

void BannerMgr::SetPos(devices::ads::Edge pos) {
  Ads.SetPos(pos);
}

void BannerMgr::Update() {
  Ads.Update();
  if (!Fallback) return;
  Fallback->Update();
  Fallback->SetSuppressed(Ads.Status == ADS_STATUS::DONE);
}

// IntersIDs is declared before Ads and so is initialised first: it copies ids before Ads moves
// them away. Swapping the members would leave the copy empty.
InterstitialMgr::InterstitialMgr(std::vector<std::string> ids) : IntersIDs(ids), Ads(std::move(ids)) {}

void InterstitialMgr::AddFallback() {
  if (!Fallback) Fallback = std::make_unique<FallbackInterstitialAds>();
}

int32_t InterstitialMgr::Update() {
  int32_t primary = Ads.Update();
  // Updated even when the primary has a result, because its timers and session advance only in
  // Update. Show starts one session at a time, so two outcomes do not compete here.
  int32_t fallback = Fallback ? Fallback->Update() : -1;
  return primary != -1 ? primary : fallback;
}

bool InterstitialMgr::IsLoaded() {
  return Ads.Ready() || (Fallback && Fallback->IsReady());
}

bool InterstitialMgr::Show() {
  if (IsShowing()) return false;
  if (Ads.Ready()) return Ads.Show();
  return Fallback && Fallback->IsReady() && Fallback->Show();
}

bool InterstitialMgr::IsShowing() const {
  return Ads.IsShowing() || (Fallback && Fallback->IsShowing());
}

InterstitialVideoMgr::InterstitialVideoMgr(std::vector<std::string> ids) : Ads(std::move(ids)) {}

int32_t InterstitialVideoMgr::ReadyTime() {
  return Ads.Ready() ? Ads.CanLookVideoTime : -1;
}

VideoMgr::VideoMgr(std::vector<std::string> ids) : Ads(std::move(ids)) {}

void VideoMgr::AddFallback() {
  if (!Fallback) Fallback = std::make_unique<FallbackVideoAds>();
}

int32_t VideoMgr::Update() {
  int32_t primary = Ads.Update();
  int32_t fallback = Fallback ? Fallback->Update() : -1;
  return primary != -1 ? primary : fallback;
}

int32_t VideoMgr::ReadyTime() {
  // A running show hides the readiness of both wrappers, since Show would refuse anyway.
  if (IsShowing()) return -1;
  if (Ads.Ready() && Ads.CanLookVideoTime > 0) return Ads.CanLookVideoTime;
  return Fallback ? Fallback->ReadyTime() : -1;
}

bool VideoMgr::Show() {
  if (IsShowing()) return false;
  if (Ads.Ready()) return Ads.Show();
  // No readiness test is needed here, as the fallback's Show checks ReadyTime itself.
  return Fallback && Fallback->Show();
}

bool VideoMgr::IsShowing() const {
  return Ads.IsShowing() || (Fallback && Fallback->IsShowing());
}

}  // namespace VqCommon
