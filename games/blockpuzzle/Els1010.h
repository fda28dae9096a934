// The Block Puzzle controller (tag 1): start, restart and close, the piece supply with its saved
// tray, scoring and bests, the tools' charges, the tutorial, the end-of-game flow with its
// windows, and the "blockPuzzle" section of the state dump.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/app/GameCoreBase.h"
#include "games/blockpuzzle/ElsParams.h"
#include "games/blockpuzzle/model/ElsRules.h"

namespace Els {

class ElsAddOneWnd;
class NoMoveWnd;
class ProtectionWnd;
class ElsContinueWnd;
class ElsBestWnd;
class ElsOverWnd;
class ElsSuduLogWnd;

// `ElsAddOneCtrl`: the four slots of logical pieces (tray 0 ... 2 and storage 3) with their keys.
class ElsAddOneCtrl {
 public:
  ElsAddOneCtrl();
  std::array<ElsPiece, kBoxMax> Groups{};
  ElsRandom RandomMgr;

  // Empties the slot and its key.
  void ResetSingle(int32_t index);
  // Reads the slots from their keys; a value naming no piece is logged and the slot left empty.
  // False when some key was damaged.
  bool InitButtom();
  // A new set for slots 0 ... 2 when they are all empty; true when one was dealt.
  bool RefashButtom(const ElsBoard& board, int32_t score, bool save);
  void SetSlot(int32_t slot, const ElsPiece& piece, bool save);
  void OnSwitchButtom(int32_t from, int32_t to);
  bool NeedRefashNewGroup() const;
};

// `ELS.Guide`: the ten tutorial steps of the first game.
class Guide {
 public:
  Guide();
  int32_t Step = 0;
  bool OnGuide = false;
  void Update();
};

class Els1010 final : public GameCoreBase {
 public:
  Els1010();
  ~Els1010() override;
  static inline Els1010* inst = nullptr;

  int32_t Tag() const override { return 1; }
  void InitMgr() override;
  bool OnUpdate(int32_t tick) override;
  IMsgRst* Start(IMsg* msg) override;
  IMsgRst* Restart(IMsg* msg) override;
  IMsgRst* Close(IMsg* msg) override;

  // Called by the game window.
  void AddScore(int32_t cells, int32_t bonus, int32_t lines);
  void SetScore(int32_t value);
  // A placed piece frees its slot; the tray refills when empty.
  void RefashButtom(int32_t slot);
  void RefashGroupView();
  bool PushAllowed() const;
  bool GuideRunning() const;
  int32_t Coins() const;
  // Moves the piece of `from` into the storage slot and pays for it.
  void SwitchButtom(int32_t from);
  // The rotation charge of a piece placed in another rotation than it was dealt in.
  void ChargeRotation();
  // The refresh tool's tap.
  void OnSwitchAll();
  // The end-of-game sequence after the board has greyed.
  void OpenNoMove();
  void Over1010();
  void OnElsBest(int32_t v);
  void OpenOverWnd();
  void OpenLogWnd();
  void SaveBoard();

  int32_t score = 0;
  int32_t MaxScore = 0;
  int32_t PreMaxScore = 0;
  bool IsStart = false;
  bool IsContinued = false;
  bool bestShown_ = false;  // the new-best banner of this game
  ElsBoard Board;
  SuduLog Sudu;
  std::unique_ptr<ElsAddOneCtrl> Ctrl;
  std::unique_ptr<ElsAddOneWnd> Wnd_;
  std::unique_ptr<Guide> Guide_;
  std::unique_ptr<NoMoveWnd> NoMoveWnd_;
  std::unique_ptr<ProtectionWnd> ProtectionWnd_;
  std::unique_ptr<ElsContinueWnd> ContinueWnd;
  std::unique_ptr<ElsBestWnd> BestWnd;
  std::unique_ptr<ElsOverWnd> OverWnd;
  std::unique_ptr<ElsSuduLogWnd> LogWnd;
  bool ending_ = false;  // the end sequence of this game runs

 private:
  void BindAll();
  void LoadBoard();
  void GuideStep(int32_t step);
  void UnGuide(float seconds);
  void ContinueGame();
};

}  // namespace Els
