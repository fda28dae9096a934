// The pause windows: one per game, opened by the pausing controller; closing
// resumes, restarts or leaves the game (the last two after an interstitial).
#pragma once

#include <functional>
#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/ui/UIBase.h"

namespace toolkit {
class Button;
class Object;
}  // namespace toolkit

enum class PauseStatus : int32_t { None = 0, Restart = 1, Home = 2 };

class PauseWnd : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "PauseWnd"; }
  uint8_t CanShowAdsBanner() const override { return 6; }
  void OnOpen() override;
  void OnShow() override { PauseStatus_ = PauseStatus::None; }
  void ChangeLge() override;
  bool OnClose() override;

  virtual void Continue();
  virtual void MusicBtn();
  virtual void SoundBtn();
  virtual void PhbBtn();
  virtual void RestartBtn();
  virtual void HomeBtn();
  // The game's restart and leave actions.
  virtual void OnRestart();
  virtual void OnHome();

  toolkit::Button* SoundBtn_ = nullptr;
  toolkit::Button* MusicBtn_ = nullptr;
  toolkit::Button* PhbBtn_ = nullptr;
  toolkit::Button* ShareBtn_ = nullptr;
  PauseStatus PauseStatus_ = PauseStatus::None;
  // How many times a pause window has been built.
  static inline int32_t Index = 0;

 protected:
  // Sets the status and closes; the closing applies it.
  void CloseWith(PauseStatus status);
};

class WaterPauseWnd final : public PauseWnd {
 public:
  std::string WndName() const override { return "WaterPauseWnd"; }
  void OnOpen() override;
  void RestartBtn() override {}  // the water game restarts from its own tools
  void OnHome() override;
};

class ElsPauseWnd final : public PauseWnd {
 public:
  void OnOpen() override;
  void OnRestart() override;
  void OnHome() override;
};

class DicePauseWnd final : public PauseWnd {
 public:
  void OnRestart() override;
  void OnHome() override;

  // Ends the dice round (clears the desk, resets the game); set by the application.
  static inline std::function<void()> EndRound;
};

class PauseMgr final : public MessagerBase, public IMgr {
 public:
  void InitMgr() override;

  std::unique_ptr<WaterPauseWnd> WaterPause;
  std::unique_ptr<ElsPauseWnd> ElsPauseUI;
  std::unique_ptr<PauseWnd> LaunchPause;
  std::unique_ptr<DicePauseWnd> DicePauseWnd_;
};
