/*
 * Lets the player see, buy and switch bottle styles and backgrounds from the shop's lists, the
 * bottle-style window and a purchase window. Each view reads the status maps of the theme data: an
 * entry is either a named status or the price itself. Choices go through SelectTheme, which
 * updates and stores the map, and the view is then drawn again from it. ThemeMgr owns the windows
 * and lists, and the others reach the purchase windows through ThemeMgr::inst. InitMgr loads the
 * maps before it hands the lists to the shop.
 */
#include "progression/themes/ThemeMgr.h"

#include <string>

#include "framework/app/FeatureHooks.h"
#include "framework/bus/Msg.h"
#include "framework/effects/CoinFlight.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/Loader.h"

namespace WaterSort {

namespace {

// Coins of a video in the purchase window (the water game's parameter of the same name).
constexpr int32_t kLookAdsCoin = 150;

// Like the two helpers below, it accepts a null component and a missing name and then does
// nothing, so a layout may leave parts out.
void SetPage(toolkit::Component* c, const char* controller, int page) {
  if (auto* ctrl = c ? c->GetController(controller) : nullptr) ctrl->SetSelectedIndex(page);
}

void SetChildText(toolkit::Component* c, const char* child, const std::string& text) {
  if (auto* o = c ? c->Find(child) : nullptr) o->SetText(text);
}

void SetChildKey(toolkit::Component* c, const char* child, const char* key) {
  if (auto* o = c ? c->Find(child) : nullptr) MText(*o, key);
}

// Buttons take their picture as icon; other items show it in their "icon" loader.
void SetItemIcon(toolkit::Object* item, const std::string& url) {
  if (auto* btn = dynamic_cast<toolkit::Button*>(item)) {
    btn->SetIcon(url);
  } else if (auto* comp = dynamic_cast<toolkit::Component*>(item)) {
    if (auto* icon = comp->Find("icon")) icon->SetIcon(url);
  }
}

}  // namespace

// Set by the constructor and cleared by the destructor; it is null while no manager exists, so
// users test it first.
ThemeMgr* ThemeMgr::inst = nullptr;

void SelectTheme(ThemeKind kind, int32_t index) {
  if (kind == ThemeKind::Bottle) {
    BottleThemeData::SetBottleStatus(index);
  } else {
    BgThemeData::SetBgStatus(index);
  }
}

// Returns the live map, not a copy: a selection made later changes what the reference shows.
const StatusMap& StatusOf(ThemeKind kind) {
  return kind == ThemeKind::Bottle ? BottleThemeData::BottleStatus : BgThemeData::BgStatus;
}

// ---- purchase window ----

void SelectThemeWnd::OpenWith(int32_t index, int32_t price, ThemeKind kind, std::function<void()> cb) {
  // The fields are filled before the window opens because ChangeLge builds the picture and the
  // price from them.
  Index = index;
  Price = price;
  Kind = kind;
  cb_ = std::move(cb);
  if (Exist()) OnOpen();  // reopened on top of itself: show the new style
  Open();
}

void SelectThemeWnd::OnOpen() {
  flying_ = false;
  lookAds_ = Child<toolkit::Button>("_LookAdsBtn");
  if (auto* buy = Child<toolkit::Object>("_BuyBtn")) {
    // OnOpen runs again on the same button when the window is reopened, so the old handler goes
    // first; two of them would charge twice for one tap.
    buy->Off(toolkit::EventType::Click);
    buy->OnClick([this](toolkit::EventContext&) { Buy(); });
  }
  if (lookAds_) {
    lookAds_->Off(toolkit::EventType::Click);
    lookAds_->OnClick([this](toolkit::EventContext&) { Watch(); });
  }
  UIBase::OnOpen();
}

void SelectThemeWnd::ChangeLge() {
  SetTitle("主题[大]");
  const char* prefix = Kind == ThemeKind::Bottle ? "ui://WaterSort/zhuti_pz_" : "ui://WaterSort/zhuti_bj_";
  // These pictures are numbered from 1: index 0 shows zhuti_pz_1 or zhuti_bj_1. The bottle-style
  // window numbers its own pictures from 0.
  if (auto* icon = Child<toolkit::Object>("icon")) icon->SetIcon(prefix + std::to_string(Index + 1));
  if (auto* buy = Child<toolkit::Object>("_BuyBtn")) buy->SetText(std::to_string(Price));
  if (lookAds_) lookAds_->SetText(std::to_string(kLookAdsCoin));
}

bool SelectThemeWnd::OnUpdate(int32_t) {
  if (!lookAds_ || !Exist()) return false;
  // Checked on each update, because a video can become available while the window is open. The
  // button also stays locked while coins fly.
  bool ready = Msg::HasVideo() && !flying_;
  lookAds_->SetGrayed(!ready);
  lookAds_->SetTouchable(ready);
  return false;
}

void SelectThemeWnd::Buy() {
  IMsgRst* paid = Msg::Send(MsgID::UseCoin, Price);
  // No answer counts as not paid. The shop opens, the theme stays as it was, and this window
  // remains open.
  if (!paid || paid->I() != 1) {
    Msg::Send(MsgID::OpenShop, 0);
    return;
  }
  SelectTheme(Kind, Index);
  // Runs a copy, because a callback that leads to OpenWith would replace cb_ while it is still
  // running.
  auto cb = cb_;
  if (cb) cb();
  Close();
}

void SelectThemeWnd::Watch() {
  if (flying_) return;
  Msg::ShowVideo([this](bool watched) {
    if (!watched || !Exist()) return;
    // Set only after a watched video, and cleared when the coins land and are credited; in between
    // Watch returns at once.
    flying_ = true;
    FlyCoins(*this, [this] {
      flying_ = false;
      Msg::InComeCoins(kLookAdsCoin);
      Msg::UmengLog("InCome", "购买主题界面 看视频100");
    });
  });
}

// ---- bottle-style window ----

void WaterThemeWnd::OnOpen() {
  if (auto* tip = Child<toolkit::Object>("_TipLabel")) {
    if (PlayerPrefsMgr::GetInt("WaterThemeWnd", 0) == 0) {
      MText(*tip, "免费更换一个新瓶子");
      // Remembers that the hint was shown, so later openings clear the label instead.
      PlayerPrefsMgr::SetInt("WaterThemeWnd", 1);
    } else {
      tip->SetText("");
    }
  }
  Refash();
  UIBase::OnOpen();
}

void WaterThemeWnd::ChangeLge() { SetTitle("主题[大]"); }

void WaterThemeWnd::Refash() {
  auto* list = Child<toolkit::List>("_List");
  if (!list) return;
  list->SetNumItems(kItems);
  const StatusMap& map = BottleThemeData::BottleStatus;
  for (int32_t i = 0; i < list->NumChildren() && i < kItems; ++i) {
    auto* item = list->GetChildAt(i);
    auto* comp = dynamic_cast<toolkit::Component*>(item);
    SetItemIcon(item, "ui://WaterSort/pz_" + std::to_string(i));
    SetPage(comp, "style", i);
    item->Off(toolkit::EventType::Click);
    item->OnClick([this, i](toolkit::EventContext&) { OnItem(i); });
    // An index without an entry keeps its picture but gets no status; a tap on it ends in OnItem,
    // which finds no entry either.
    auto it = map.find(i);
    if (it == map.end()) continue;
    if (it->second == kStatusOwned) {
      SetPage(comp, "_Model", 0);
      SetChildKey(comp, "_Use", "可以使用");
    } else if (it->second == kStatusInUse) {
      SetPage(comp, "_Model", 1);
      SetChildKey(comp, "_InUse", "正在使用");
    } else {
      // Neither owned nor in use, so the entry is shown as the price: 500 in the map puts "500" on
      // the label.
      SetPage(comp, "_Model", 2);
      SetChildText(comp, "_CoinLabel", std::to_string(it->second));
    }
  }
}

void WaterThemeWnd::OnItem(int32_t i) {
  const StatusMap& map = BottleThemeData::BottleStatus;
  auto it = map.find(i);
  if (it == map.end()) return;
  // A value above kStatusInUse is a price and goes to the purchase window, which calls back after
  // buying so that the list is redrawn.
  if (it->second > kStatusInUse) {
    if (ThemeMgr::inst) {
      ThemeMgr::inst->PurchaseWnd(ThemeKind::Bottle).OpenWith(i, it->second, ThemeKind::Bottle, [this] {
        if (Exist()) Refash();
      });
    }
    return;
  }
  // The style in use is left alone; choosing it again would store the map and send the messages
  // for no change.
  if (i != BottleThemeData::SelectBottleType) {
    BottleThemeData::SetBottleStatus(i);
    Refash();
  }
}

// ---- the shop's lists ----

void ShopThemeItems::Init(UIBase& shop) {
  auto* list = shop.Wnd() ? shop.Wnd()->Get<toolkit::Component>(listName_) : nullptr;
  if (!list) return;
  const StatusMap& map = StatusOf(kind_);
  for (int32_t i = 0; i < list->NumChildren(); ++i) {
    auto* item = dynamic_cast<toolkit::Component*>(list->GetChildAt(i));
    if (!item) continue;
    // Items made from one renderer pick their picture by the theme's index.
    SetPage(item, "theme", i);
    auto it = map.find(i);
    // Items without an entry are passed over before a click handler is attached.
    if (it == map.end()) continue;
    int32_t s = it->second;
    if (s == kStatusOwned) {
      SetPage(item, "_Status", 1);
      SetChildKey(item, "_UseLabel", "可以使用");
    } else if (s == kStatusInUse) {
      SetPage(item, "_Status", 0);
    } else if (s == kStatusFree) {
      SetPage(item, "_Status", 2);
      SetChildKey(item, "_FreeCom", "免费[大]");
    } else {
      // Any other value is the price in coins and is shown as it stands.
      SetPage(item, "_Status", 3);
      SetChildText(item, "_RewardCom", std::to_string(s));
    }
    // Init runs again after each selection, so without this a tap would act once for each time the
    // list was built.
    item->Off(toolkit::EventType::Click);
    UIBase* shopPtr = &shop;
    item->OnClick([this, shopPtr, i](toolkit::EventContext&) { OnItem(*shopPtr, i); });
  }
}

void ShopThemeItems::OnItem(UIBase& shop, int32_t i) {
  const StatusMap& map = StatusOf(kind_);
  auto it = map.find(i);
  if (it == map.end()) return;
  // Copies the price, because SelectTheme overwrites the entry with kStatusInUse and the payment
  // below still needs the number.
  int32_t s = it->second;
  UIBase* shopPtr = &shop;
  auto rebuild = [this, shopPtr] {
    // A video or a purchase can end after the shop was closed; then only the redraw is skipped,
    // while the selected theme stays.
    if (shopPtr->Exist()) Init(*shopPtr);
  };
  if (s == kStatusFree) {
    ThemeKind kind = kind_;
    Msg::ShowVideo([kind, i, rebuild](bool watched) {
      if (!watched) return;
      SelectTheme(kind, i);
      rebuild();
    });
  } else if (s == kStatusInUse) {
    return;
  } else if (s == kStatusOwned) {
    SelectTheme(kind_, i);
    rebuild();
  } else if (Msg::GetCoins() < s) {
    // Reached with too few coins, such as 300 for a price of 500. The purchase window offers a
    // video for coins, and its Buy tries the payment.
    if (ThemeMgr::inst) ThemeMgr::inst->PurchaseWnd(kind_).OpenWith(i, s, kind_, rebuild);
  } else {
    // The balance was compared with the price just before, so this path needs no purchase window.
    SelectTheme(kind_, i);
    Msg::UseCoin(s);
    rebuild();
  }
}

// ---- manager ----

ThemeMgr::ThemeMgr() { inst = this; }

ThemeMgr::~ThemeMgr() {
  // A newer manager may already have taken inst over; only its own entry is cleared.
  if (inst == this) inst = nullptr;
  // The hook captured this and uses the two lists, so it must not outlive them.
  FeatureHooks::ShopThemeLists = nullptr;
}

void ThemeMgr::InitMgr() {
  // The water game reads the maps at its own start; reading them here too keeps the shop's
  // lists right in a build without the game.
  BottleThemeData::InitSelectBottle();
  BgThemeData::InitSelectBg();
  FeatureHooks::ShopThemeLists = [this](UIBase& shop, std::function<void(int32_t)> selectTab) {
    DefineList.Init(shop);
    ThemeList.Init(shop);
    // A layout with one list at a time switches them with tab buttons, when it has them.
    for (int32_t t = 0; t < 2 && shop.Wnd(); ++t) {
      // Tabs are optional: a layout without "_TabBtn0" or "_TabBtn1" is skipped. The handler holds
      // t by value, so each button selects its own tab.
      if (auto* tab = shop.Wnd()->Find("_TabBtn" + std::to_string(t))) {
        tab->Off(toolkit::EventType::Click);
        tab->OnClick([selectTab, t](toolkit::EventContext&) { selectTab(t); });
      }
    }
  };
  Bind(MsgID::OpenTheme, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    // Only the value 0 opens the bottle-style window; any other message opens nothing and still
    // gets One as its answer.
    if (m && m->Value == 0) {
      if (!ThemeWnd) ThemeWnd = std::make_unique<WaterThemeWnd>();
      ThemeWnd->Open();
    }
    return MsgRstInt::One();
  });
}

SelectThemeWnd& ThemeMgr::PurchaseWnd(ThemeKind kind) {
  // One window per kind, so the index, price and callback of a bottle purchase are not overwritten
  // by a background purchase.
  auto& slot = kind == ThemeKind::Bottle ? BottlePurchase : BgPurchase;
  if (!slot) slot = std::make_unique<SelectThemeWnd>();
  return *slot;
}

}  // namespace WaterSort
