// The windows around a Block Merge game: the start choice, tap-to-start, the continue offer,
// the new-maximum reward, the doubling offer, the best-score celebration, the game-over summary,
// the record of produced blocks, and the no-move notice it shares with Block Puzzle.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/bignum/BigData.h"
#include "framework/effects/UILable.h"
#include "framework/ui/UIBase.h"
#include "games/blockmerge/model/Launch2048Ctrl.h"
#include "platform/toolkit/Tween.h"

class SuiPian;

namespace toolkit {
class Button;
class Controller;
class Image;
class ProgressBar;
class TextField;
}  // namespace toolkit

namespace LaunchDrop2048 {

// Spends `price` coins (a price of 0 is paid at once); false when they cannot be paid.
bool PayCoins(int32_t price);

// The base of the game's windows: callbacks handed to other parts (ads, the coin popup, delayed
// calls) are wrapped so that they do nothing once the window object is gone.
class LaunchWindow : public UIBase {
 protected:
  // Spends `price` coins, or opens the shop and answers false.
  bool PayOrShop(int32_t price);

  template <typename F>
  auto Guard(F f) {
    return [life = std::weak_ptr<const char>(life_), f = std::move(f)](auto&&... args) mutable {
      if (!life.expired()) f(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
};

// The start choice: a 2 for free, or a larger first block for coins.
class LaunchBeginWnd final : public LaunchWindow {
 public:
  static constexpr std::array<int32_t, 4> UseCoin = {0, 100, 200, 500};

  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "LaunchBeginWnd"; }
  uint8_t CanShowAdsBanner() const override { return 4; }
  void OnOpen() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;

  // The four choices of a reference value: 2, reference / 4, reference / 2, reference.
  static std::array<BigData, 4> Choices(const BigData& perMax);
  void Select(int32_t index);
  void OnStart();

  std::array<BigData, 4> PerMaxScore;
  toolkit::Controller* Tab = nullptr;
  toolkit::Button* StartBtn = nullptr;
  toolkit::Button* LookAdsBtn = nullptr;
  // The choice that was paid for (0, the free one, until then): only it starts above a 2.
  int32_t Paid = 0;
};

// "Tap to start": any tap closes it, and closing resumes the game.
class LaunchTapWnd final : public LaunchWindow {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "Taptostart"; }
  void OnOpen() override;
  void ChangeLge() override;
  bool OnClose() override;
  // The back key starts the game, as a tap does.
  bool OnBackKey() override {
    BlankOnClick();
    return true;
  }
};

// The continue offer of a stuck board: coins or a video, 10 seconds to decide.
class LaunchContinueWnd final : public LaunchWindow {
 public:
  static constexpr std::array<int32_t, 4> kPrices = {100, 200, 500, 1000};

  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "LaunchContinueWnd"; }
  uint8_t CanShowAdsBanner() const override { return 8; }
  bool CanCloseForBlank() const override { return false; }
  bool UIBatching() const override { return false; }
  // Opens for the c-th continue of a game with `boxNum` blocks on the board.
  void OpenWith(int32_t c, int32_t boxNum);
  void OnOpen() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  void Continue();

  // Runs once the window has closed: the game goes on (true) or ends. By default the bus is told.
  std::function<void(bool continued)> Done;
  toolkit::Button* ContinueBtn = nullptr;
  toolkit::Button* ContinueAdsBtn = nullptr;
  toolkit::TextField* TimeLabel = nullptr;
  toolkit::ProgressBar* bar = nullptr;
  bool isOver = false;
  bool SuccessContinue = false;
  int32_t CoinNum = 100;
  int32_t SumTime = 10000;
  int32_t ContinueCount = 4;
  int32_t BoxNum = 0;

 private:
  void Flash();
  int32_t shownSeconds_ = -1;
  bool flashingVideo_ = false;
};

// The reward for a new largest block.
class LaunchGreatWnd final : public LaunchWindow {
 public:
  static constexpr int32_t kVideoTimes = 3;  // the video's reward is three times the free one
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "LaunchGreatWnd"; }
  bool UIBatching() const override { return false; }
  void OpenWith(const BigData& value);
  void OnOpen() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  void OnCloseBtn(toolkit::EventContext&) override { Finish(); }
  void BlankOnClick() override { Finish(); }
  // Pays the reward through the coin popup (after an interstitial for even exponents without a video).
  void Finish();

  BigData Value;
  int32_t index = 0;
  bool OnLookAds = false;
  int32_t RewardCommon = 0;
  int32_t RewardLookAds = 0;
  SuiPian* SuiPian_ = nullptr;
  toolkit::Button* LookAdsBtn = nullptr;

 private:
  bool finishing_ = false;
  bool videoShown_ = false;
};

// The offer to double one of two equal largest blocks.
class LaunchDoubleWnd final : public LaunchWindow {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "LaunchDoubleNumWnd"; }
  bool UIBatching() const override { return false; }
  void OpenWith(int32_t x, int32_t y);
  void OnOpen() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;

  bool CanChange = false;
  SuiPian* SuiPian_ = nullptr;
  int32_t index = 0;
  int32_t RewardCommon = 0;
  int32_t x_ = 0, y_ = 0;
  BigData Value;
};

// The new-best celebration, on the best-score window Block Puzzle uses too.
class LaunchBestWnd final : public LaunchWindow {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ElsBestWnd"; }
  bool UIBatching() const override { return false; }
  void OpenWith(std::function<void()> cb, const BigData& best, int32_t model);
  void OnOpen() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;

  std::function<void()> Cb;
  SuiPian* SuiPian_ = nullptr;
  std::unique_ptr<VqCommon::UILable> NumLab;
  std::unique_ptr<VqCommon::UILable> ContextNumLab;
  BigData Best;
  int32_t Model = 1;
};

// The summary of a finished game.
class LaunchOverWnd final : public LaunchWindow {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "DropOverWnd"; }
  bool UIBatching() const override { return false; }
  bool CanCloseForBlank() const override { return false; }
  void OpenWith(const BigData& score, const BigData& best, const BigData& perBest, std::vector<LogBoxNum> boxs);
  void OnOpen() override;
  void ChangeLge() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  void OnCloseBtn(toolkit::EventContext&) override { Home(); }
  // The back key leaves for the main window, also while the score still counts.
  bool OnBackKey() override {
    Home();
    return true;
  }
  void Home();
  // Leaves the summary: with the video's reward, coins fly in first.
  void Leave();

  BigData Score, MaxScore, PerScore;
  std::vector<LogBoxNum> DropBoxs;
  std::unique_ptr<VqCommon::UILable> CurScoreLab;
  toolkit::Button* StartBtn = nullptr;
  toolkit::Button* LookAdsBtn = nullptr;
  int32_t DoubleReward = 1;
  int32_t Reward = 20;
  int32_t Status = 0;
  int32_t delay = 500;
  // Runs once the window has closed with its status (1: to the main window) and reward factor; by
  // default the bus is told (leave, or restart after an interstitial unless a video was watched).
  std::function<void(int32_t status, int32_t reward)> Done;

 private:
  void BlocksJumpIn();
  void Ready();
  bool leaving_ = false;
  bool videoReady_ = false;
  bool ready_ = false;
};

// The record of produced blocks with today's best and the best.
class LaunchLogWnd final : public LaunchWindow {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "LogWnd"; }
  void OpenWith(const std::map<BigData, int32_t>& log, const BigData& today, const BigData& best);
  void OnOpen() override;
  void ChangeLge() override;

  std::map<BigData, int32_t> Log;
  BigData Today, Best;

 private:
  void Fill();
};

// The no-move notice: a band with a text that shows, holds and goes, then runs its callback.
class LaunchNoMoveWnd final : public LaunchWindow {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "NoMoveWnd"; }
  bool UIBatching() const override { return false; }
  bool CanCloseForBlank() const override { return false; }
  void OpenWith(std::string title, std::function<void()> cb, float alpha);
  void OnOpen() override;
  void ChangeLge() override;
  bool OnClose() override;
  // The back key (and "_CloseBtn") skip the wait.
  bool OnBackKey() override {
    if (Exist()) Close();
    return true;
  }

  std::string Title;
  std::function<void()> Cb;
  float Alpha = 1;
};

}  // namespace LaunchDrop2048
