// The shop (free coins and the two theme lists), the free-coins window offered
// when the shop is left without claiming, and the coin-gain window.
#pragma once

#include <functional>
#include <string>

#include "framework/ui/UIBase.h"

namespace toolkit {
class Button;
class Controller;
class Object;
}  // namespace toolkit

class ShopWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ShopWnd"; }
  void OnOpen() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  // Switches the tab controller "_Tab".
  void SelectTab(int32_t tab);

  toolkit::Controller* Tab = nullptr;
  toolkit::Button* FreeBtn = nullptr;
  bool Claimed = false;

 private:
  void WriteFreeCoins();
};

class FreeCoinsWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "FreeCoinsWnd"; }
  void OnOpen() override;
  void ChangeLge() override;

 private:
  bool claiming_ = false;
};

class ShowCoinWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ShowCoinWnd"; }
  // Opens with the callback run when the show ends, and the title to show.
  void OpenWith(std::function<void(bool)> cb, std::string title);
  void OnOpen() override;
  void OnShow() override;

 private:
  std::function<void(bool)> cb_;
  std::string title_;
};

