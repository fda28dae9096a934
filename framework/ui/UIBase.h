// The base of every window: a view made from a package component, opened with
// one of two animations, closed with its partner, with the optional bottom panel
// (title, close button, blank area), coin counter, background picture and the
// full-screen touch blocker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/IMgr.h"
#include "framework/ui/IUI.h"
#include "framework/ui/UITransition.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {
class Button;
class Component;
class EventContext;
class Image;
class Loader;
class Object;
class TextField;
}  // namespace toolkit

class UIBase : public IUI, public ITime, public IAdsStatus {
 public:
  UIBase();
  ~UIBase() override;

  virtual bool UIBatching() const { return true; }
  // The view exists and is not disposed.
  virtual bool Exist() const;
  virtual std::string PkgName() const = 0;
  virtual std::string WndName() const = 0;
  virtual bool CanCloseForBlank() const { return true; }
  uint8_t CanShowAdsBanner() const override { return 4; }
  // Blocks touches and plays the closing animation; OnClose completes it.
  virtual void Close();
  // Disposes of the view and leaves the window layer. Windows extend it and call it.
  virtual bool OnClose();
  virtual void Hide();
  virtual void OnHide() {}
  bool OnUpdate(int32_t tick) override { return false; }
  void RefashCoin(int32_t value) override;
  // Creates the view on first use (or after a close), then shows it with an opening animation.
  virtual void Open();
  virtual void InitOpenTrans();
  virtual void InitCloseTrans();
  virtual void InitCloseBtn();
  virtual void BlankOnClick();
  virtual void OnCloseBtn(toolkit::EventContext& context);
  virtual void InitCoinBtn();
  virtual void OnShow() {}
  virtual void OnOpen() { ChangeLge(); }
  virtual void SetBgIcon() {}
  void ChangeLge() override {}
  // The back key while this window is the top one; answers whether the window used it.
  // By default a window with a close button closes as if it were pressed (and a window
  // that is animating swallows the key); windows without one ignore it.
  virtual bool OnBackKey();
  // Kept readable above the dimmed screen (the window that asks an idle player back).
  virtual bool StaysBright() const { return false; }

  void DisTouch();
  void CanTouch();
  bool IsCanTouch();
  // Touches are blocked now (asked without creating the blocker, which absorbs touches as made).
  bool TouchBlocked() const;
  void SetTitle(const std::string& v);
  void SetTitleFormat(const std::string& v, const std::vector<std::string>& v2);
  void Show();
  void OpenShop();

  toolkit::Component* Wnd() const override { return Wnd_; }

  // Texts the package wrote as localization keys are shown translated; this
  // translates them again (the window layer calls it on a language change).
  void TranslateStaticTexts();

  std::unique_ptr<UITransition> Transition;
  toolkit::Button* CoinBtn = nullptr;
  toolkit::Button* CloseBtn = nullptr;
  toolkit::Component* BtmPanel = nullptr;
  toolkit::TextField* TitleLab = nullptr;
  toolkit::TweenHandle CloseTwen;
  toolkit::Component* Occlude = nullptr;
  toolkit::Image* CoinIcon = nullptr;
  engine::Vector2 CoinBtnPos;
  toolkit::Loader* BgIcon = nullptr;
  int32_t CoinNum = 0;

 protected:
  // A named child of the view of a given type, or null.
  template <typename T>
  T* Child(const char* path) const;
  toolkit::Object* FindChild(const char* path) const;

 private:
  void CreateOccludeIfNeeded();
  void DelayedClose();
  void ForgetView();

  void CollectStaticTexts(toolkit::Object& obj);

  toolkit::Component* Wnd_ = nullptr;
  struct StaticText {
    toolkit::Object* object;
    std::string key;
    std::string shown;  // what the translation put there; anything else means the code took over
  };
  std::vector<StaticText> staticTexts_;
};

template <typename T>
T* UIBase::Child(const char* path) const {
  return dynamic_cast<T*>(FindChild(path));
}
