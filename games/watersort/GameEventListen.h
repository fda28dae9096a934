// The water game's controller: level start, restart, skip, win and leave; the undo, extra
// bottle, restart and skip tools; the guide's steps; and the board in the state dump.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "framework/app/GameCoreBase.h"
#include "games/watersort/model/PourRule.h"

namespace WaterSort {

class WaterSortCtrl;
class GameWnd;
class GameOverWnd;
class Guide;

class GameEventListen final : public GameCoreBase {
 public:
  // Binds its messages at once (the game starts before the later managers are initialised).
  GameEventListen();
  ~GameEventListen() override;

  static inline GameEventListen* inst = nullptr;

  int32_t Tag() const override { return 0; }
  // False when the level or colour table holds no playable level at all (decided once a run).
  bool Playable() const override;

  IMsgRst* Start(IMsg* msg) override;
  IMsgRst* Restart(IMsg* msg) override;
  IMsgRst* Close(IMsg* msg) override;
  IMsgRst* OnRefashTheme(IMsg* msg);
  IMsgRst* OnBottleTheme(IMsg* msg);
  IMsgRst* OnRefashBgTheme(IMsg* msg);
  IMsgRst* OnWaterGuide(int32_t step);
  IMsgRst* OnNextGuide(IMsg* msg);

  // Called by the playfield and the game window.
  void Sync2Data(std::span<const SlotColors> defines);
  void SetWin();
  bool IsWin() const;
  bool Back();
  bool OnAdd();
  bool AddBottleed() const;
  void SetAddTip();
  void NextGuide();
  void StopGuide();
  void PassLv();
  void NextLv();
  bool Busy() const;
  bool GuideRunning() const;

  // The tools of the game window.
  void BackTool();
  void AddTool();
  void RefashTool();
  void SkipTool();
  void PauseBtn();

  std::unique_ptr<WaterSortCtrl> Ctrl;
  std::unique_ptr<GameWnd> GameWnd_;
  std::unique_ptr<GameOverWnd> GameOverWnd_;
  std::unique_ptr<Guide> Guide_;
  bool isOpenOverWnd = false;

 protected:
  void InitBind() override;

 private:
  // Builds the board of the current level; a level whose record or colours are damaged is
  // logged and passed over. False when no level can be played at all.
  bool LoadLevel();
  void ShowLevelTip();
  void ShowGuideText(const char* text, int32_t color);
  bool skippedDamaged_ = false;
  mutable std::optional<bool> playable_;
  uint32_t winSerial_ = 0;
};

}  // namespace WaterSort
