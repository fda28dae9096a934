// The level-complete window with its bonus wheel and reward-level bar, and the reward chest
// it opens every 15 completed levels.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "framework/ui/UIBase.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {
class Button;
class EventContext;
class Controller;
class Object;
class ProgressBar;
}  // namespace toolkit

namespace WaterSort {

class WaterRewardWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "WaterRewardWnd"; }
  bool UIBatching() const override { return false; }
  // Opens with the bar running from 0 to `max`.
  void OpenWith(int32_t value, int32_t max);
  void OnOpen() override;
  void ChangeLge() override;
  void SetValue(int32_t value, int32_t max);
  void Claim();
  // The chest is left by claiming it.
  bool CanCloseForBlank() const override { return false; }
  void OnCloseBtn(toolkit::EventContext&) override { Claim(); }
  // The back key takes the chest's coins as its claim button does.
  bool OnBackKey() override {
    if (!TouchBlocked()) Claim();
    return true;
  }

  int32_t isdouble = 1;
  bool isTouch = false;

};

class GameOverWnd final : public UIBase {
 public:
  static constexpr std::array<float, 5> Mins = {-25, -16.5f, -5, 5.5f, 17};
  static constexpr std::array<float, 5> Maxs = {-16.5f, -5, 5.5f, 17, 25};
  static constexpr std::array<int32_t, 5> CoinNum = {100, 150, 200, 150, 100};

  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "GameOverWnd"; }
  bool UIBatching() const override { return false; }
  void OnOpen() override;
  void OnShow() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  bool CanCloseForBlank() const override { return false; }
  // Every way out starts the next level.
  void OnCloseBtn(toolkit::EventContext&) override {
    if (!claiming_) CloseWithCb();
  }
  // The back key goes on as "tap to continue" does (no bonus).
  bool OnBackKey() override {
    if (!claiming_ && !TouchBlocked()) CloseWithCb();
    return true;
  }

  // The first sector whose range holds the angle; -1 outside the wheel.
  static int32_t SectorOf(float angle);
  void OnAngle(float angle);

  int32_t CurNum = 100;
  toolkit::TweenHandle Tweener;
  std::unique_ptr<WaterRewardWnd> WaterRewardWnd_;
  std::function<void()> Cb;

 private:
  void CloseWithCb();
  void OnStartBtn();
  toolkit::Button* startBtn_ = nullptr;
  toolkit::Object* pointer_ = nullptr;
  toolkit::Controller* showItem_ = nullptr;
  bool claiming_ = false;
  bool chestPending_ = false;
};

}  // namespace WaterSort
