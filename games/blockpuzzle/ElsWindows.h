// The windows at the end of a Block Puzzle game: the no-move notice, score protection, the
// continue offer, the new-best celebration, the game-over window and the records window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIBase.h"

class Firework;
class Victory_Left;
class Victory_Right;
namespace TamselStudio {
class UILabelInt;
}

namespace Els {

class SuduLog;

// Delayed calls of a window, ended when the window object goes (tests make and drop windows).
class Later {
 public:
  Later() = default;
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;
  ~Later() { Clear(); }
  void Call(float seconds, std::function<void()> cb);
  void Clear();

 private:
  std::vector<toolkit::TweenHandle> calls_;
};

// "NoMoveWnd": a band with a text that fades in and out, then closes itself and runs its callback.
class NoMoveWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "NoMoveWnd"; }
  bool CanCloseForBlank() const override { return false; }
  void SetValue(std::string title, std::function<void()> cb, float _alpha);
  // The back key skips the notice, as its close button does.
  bool OnBackKey() override {
    if (Exist() && !TouchBlocked()) Close();
    return true;
  }
  void OnOpen() override;
  bool OnClose() override;

 private:
  std::string title_;
  std::function<void()> cb_;
  float alpha_ = 1;
};

// "ProtectionWnd": a video keeps the score for the next game.
class ProtectionWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ProtectionWnd"; }
  bool CanCloseForBlank() const override { return false; }
  void SetValue(int32_t score) { score_ = score; }
  void SetCb(std::function<void()> success, std::function<void()> cancel);
  void OnOpen() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;

 private:
  int32_t score_ = 0;
  bool success_ = false;
  std::function<void()> successCb_, cancelCb_;
};

// "101ContinueWnd": ten seconds to watch a video for three single cells.
class ElsContinueWnd final : public UIBase {
 public:
  static constexpr int32_t kCountdownMs = 10000;
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "101ContinueWnd"; }
  bool CanCloseForBlank() const override { return false; }
  void SetCb(std::function<void()> success, std::function<void()> cancel);
  void OnOpen() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  int32_t RemainingMs() const { return remaining_; }

 private:
  void TimeUp();
  int32_t remaining_ = kCountdownMs;
  int32_t shownSeconds_ = -1;
  bool continued_ = false;
  bool ending_ = false;
  std::function<void()> successCb_, cancelCb_;
};

// "ElsBestWnd": the trophy and the new best; it closes itself after 4 s and runs its action.
class ElsBestWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ElsBestWnd"; }
  bool CanCloseForBlank() const override { return false; }
  void SetValue(int32_t best, std::function<void()> act);
  void OnOpen() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  ElsBestWnd();
  ~ElsBestWnd() override;

  std::function<void()> Act;

 private:
  int32_t best_ = 0;
  std::unique_ptr<TamselStudio::UILabelInt> num_, contextNum_;
  Victory_Left* left_ = nullptr;
  Victory_Right* right_ = nullptr;
  uint32_t gen_ = 0;
  Later later_;
};

// "ElsOverWnd": the score run, the leaderboard lines, fireworks, restart, home, records and a
// video for free coins.
class ElsOverWnd final : public UIBase {
 public:
  static constexpr int32_t kFreeGetCoins = 100;  // the shop's coins for one video
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ElsOverWnd"; }
  bool CanCloseForBlank() const override { return false; }
  void SetScore(int32_t Score_, int32_t MaxScore, int32_t PreMaxScore);
  void SetCb(std::function<void()> restart, std::function<void()> close);
  void OnOpen() override;
  bool OnClose() override;
  void OnCloseBtn(toolkit::EventContext&) override { CloseFor(false); }
  // Closes for a restart (true) or for leaving (false).
  void CloseFor(bool restart);
  // "_LogBtn": the records window.
  std::function<void()> OnLog;

 private:
  void StopFireworks();
  // The fireworks' sound again in 6 s while this opening lasts.
  void FireworkSound(uint32_t gen);
  int32_t score_ = 0, best_ = 0, preBest_ = 0;
  bool restart_ = true;
  bool watched_ = false;
  std::function<void()> restartCb_, closeCb_;
  Firework* firework_ = nullptr;
  uint32_t gen_ = 0;
  Later later_;
};

// "ElsLogWnd": the best score of the day, week, month and year.
class ElsSuduLogWnd final : public UIBase {
 public:
  explicit ElsSuduLogWnd(const SuduLog& log) : log_(log) {}
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "ElsLogWnd"; }
  void OnOpen() override;

 private:
  const SuduLog& log_;
};

}  // namespace Els
