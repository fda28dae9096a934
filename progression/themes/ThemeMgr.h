// The theme windows of the water game: the purchase window reached from the shop's lists
// and the bottle-style window, the shop's two theme lists, and the manager that opens them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"
#include "framework/themes/ThemeData.h"

namespace toolkit {
class Button;
class Component;
}  // namespace toolkit

namespace WaterSort {

enum class ThemeKind : int32_t { Bottle = 0, Bg = 1 };

class SelectThemeWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "SelectThemeWnd"; }
  // Opens for style `index` at `price`; `cb` runs after a purchase.
  void OpenWith(int32_t index, int32_t price, ThemeKind kind, std::function<void()> cb);
  void OnOpen() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;

  int32_t Index = 0;
  int32_t Price = 0;
  ThemeKind Kind = ThemeKind::Bottle;

 private:
  void Buy();
  void Watch();
  std::function<void()> cb_;
  toolkit::Button* lookAds_ = nullptr;
  bool flying_ = false;
};

class WaterThemeWnd final : public UIBase {
 public:
  static constexpr int32_t kItems = 7;
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ThemeWnd"; }
  void OnOpen() override;
  void ChangeLge() override;
  void Refash();

 private:
  void OnItem(int32_t i);
};

// One theme list of the shop over the list's ready-made items (item i is theme i).
class ShopThemeItems {
 public:
  ShopThemeItems(ThemeKind kind, const char* listName) : kind_(kind), listName_(listName) {}
  virtual ~ShopThemeItems() = default;
  void Init(UIBase& shop);

 private:
  void OnItem(UIBase& shop, int32_t i);
  ThemeKind kind_;
  const char* listName_;
};

class ShopDefineUI final : public ShopThemeItems {
 public:
  ShopDefineUI() : ShopThemeItems(ThemeKind::Bottle, "_DefineList") {}
};

class ShopThemeUI final : public ShopThemeItems {
 public:
  ShopThemeUI() : ShopThemeItems(ThemeKind::Bg, "_ThemeList") {}
};

class ThemeMgr final : public MessagerBase, public IMgr {
 public:
  ThemeMgr();
  ~ThemeMgr() override;
  static ThemeMgr* inst;

  // Binds OpenTheme and gives the shop its theme lists.
  void InitMgr() override;
  // The purchase window of one list (each list has its own, made on first use).
  SelectThemeWnd& PurchaseWnd(ThemeKind kind);

  std::unique_ptr<WaterThemeWnd> ThemeWnd;
  std::unique_ptr<SelectThemeWnd> BottlePurchase;
  std::unique_ptr<SelectThemeWnd> BgPurchase;
  ShopDefineUI DefineList;
  ShopThemeUI ThemeList;
};

// Selects a style of a kind (bottle or background).
void SelectTheme(ThemeKind kind, int32_t index);
const StatusMap& StatusOf(ThemeKind kind);

}  // namespace WaterSort
