// The ads drawn on screen: a full-screen card promoting one of the collection's
// games, with a countdown and a close button, and banner strips at the top or
// bottom. It sits on a layer above every window.
#pragma once

#include <functional>
#include <map>

#include "platform/devices/ads/AdPresenter.h"

namespace toolkit {
class Component;
class Stage;
class TextField;
}  // namespace toolkit

class ToolkitAdPresenter final : public devices::ads::AdPresenter {
 public:
  explicit ToolkitAdPresenter(toolkit::Stage& stage);
  ~ToolkitAdPresenter() override;

  bool ShowCard(const devices::ads::AdCard& card, std::function<void(Outcome)> done) override;
  void ShowBanner(const devices::ads::BannerStrip& strip) override;
  void HideBanner(uint64_t id) override;
  void Tick(double nowMs) override;

  bool CardUp() const { return card_ != nullptr; }
  // The card's close button, for the driver and tests ("AdLayer/AdCard/close").
  void PressClose();

 private:
  void EndCard(Outcome outcome);
  toolkit::Component& Layer();

  toolkit::Stage& stage_;
  toolkit::Component* layer_ = nullptr;
  toolkit::Component* card_ = nullptr;
  toolkit::TextField* countdown_ = nullptr;
  toolkit::TextField* reward_ = nullptr;
  std::function<void(Outcome)> done_;
  double shownAtMs_ = -1;
  double nowMs_ = 0;
  int32_t seconds_ = 0;
  bool rewarded_ = false;
  bool ending_ = false;
  std::map<uint64_t, toolkit::Component*> banners_;
};
