// Dice Master's smaller windows: the start banner, the full-desk notice, the revive offer,
// the result and the new best, the tool picker, the shuffle offer, the restart question and
// the touch blocker. Each is a window of package "Game" opened by its manager.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/ui/UIBase.h"

namespace toolkit {
class Button;
class Component;
class ProgressBar;
class TextField;
}  // namespace toolkit

namespace Dice {

// Shared by the windows: the back key, while the window is on top, acts as its way out.
class DiceWnd : public UIBase {
 public:
  std::string PkgName() const override { return "Game"; }
  bool OnUpdate(int32_t tick) override;
  void OnOpen() override;
  bool OnBackKey() override;

 protected:
  // What the back key does (by default the window closes).
  virtual void OnBack() { Close(); }
  void Hook(const char* path, std::function<void()> action);
};

class StartEffectWnd final : public DiceWnd {
 public:
  std::string WndName() const override { return "GameStart"; }
  void OnOpen() override;
  void OnShow() override;
  void ChangeLge() override;
  // The banner lets the key through to the game beneath, which pauses.
  bool OnBackKey() override { return false; }
};

class NullStepWnd final : public DiceWnd {
 public:
  std::string WndName() const override { return "NullStep"; }
  void OnOpen() override;
  void OnShow() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  void Set(std::string text, int32_t seconds, std::function<void()> cb);

 private:
  std::string text_;
  int32_t leftMs_ = 0;
  std::function<void()> cb_;
};

// The revive offer: a 9-second countdown, a video for a revive; the close button declines.
class ContinueWnd final : public DiceWnd {
 public:
  std::string WndName() const override { return "Continue"; }
  uint8_t CanShowAdsBanner() const override { return 6; }
  bool CanCloseForBlank() const override { return false; }
  void OnOpen() override;
  void OnShow() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  void Set(int32_t revives, std::function<void()> cb);
  // Closes with the revive, or without it (then the callback ends the game).
  void CloseWith(bool revive);
  void OnCloseBtn(toolkit::EventContext&) override { CloseWith(false); }

  int32_t LeftMs() const { return leftMs_; }

 protected:
  void OnBack() override { CloseWith(false); }

 private:
  void ShowNumber(int32_t seconds);
  int32_t leftMs_ = 0;
  int32_t shownSecond_ = -1;
  bool timedOut_ = false;
  bool revive_ = false;
  bool closing_ = false;
  int32_t revives_ = 0;
  std::function<void()> cb_;
};

class DiceResultWnd final : public DiceWnd {
 public:
  std::string WndName() const override { return "DiceResultWnd"; }
  bool CanCloseForBlank() const override { return false; }
  void OnOpen() override;
  void OnShow() override;
  bool OnClose() override;
  void ChangeLge() override;
  void Set(std::function<void()> cb) { cb_ = std::move(cb); }

 private:
  std::function<void()> cb_;
  bool home_ = false;
  uint32_t serial_ = 0;
};

class DiceHighScore final : public DiceWnd {
 public:
  std::string WndName() const override { return "HightScoreWnd"; }
  void OnOpen() override;
  void OnShow() override;
};

class GameToolWnd final : public DiceWnd {
 public:
  std::string WndName() const override { return "DiceGameTools"; }
  void OnOpen() override;
  void OnShow() override;
  void ChangeLge() override;
  // An item was tapped: tool 1 the gem, 2 the row rocket, 3 the column rocket.
  void Pick(int32_t tool);

 private:
  // The pick is paid for: the bar empties and the tool flies to the slot.
  void Accept(int32_t tool);
  bool picking_ = false;
};

class ShuffleShopWnd final : public DiceWnd {
 public:
  std::string WndName() const override { return "ShuffleShop"; }
  void OnOpen() override;
  void OnShow() override;
  void ChangeLge() override;

 private:
  void Shuffle();
};

class ReplayWnd final : public DiceWnd {
 public:
  std::string WndName() const override { return "ReplayWnd"; }
  uint8_t CanShowAdsBanner() const override { return 6; }
  void OnOpen() override;
};

class DiceMaskWnd final : public DiceWnd {
 public:
  std::string WndName() const override { return "DiceMask"; }
  bool CanCloseForBlank() const override { return false; }
  void OnShow() override;
  bool OnUpdate(int32_t tick) override;
  void Set(int32_t ms) { leftMs_ = ms; }
  bool OnBackKey() override { return true; }

 private:
  int32_t leftMs_ = 0;
};

}  // namespace Dice
