// Dice Master's controllers: DiceMgr (tag 6) runs the game window and binds the game's
// messages; the secondary controllers each own one window and open it on their message.
#pragma once

#include <memory>

#include "framework/app/GameCoreBase.h"

namespace Dice {

class DiceMain;
class ContinueWnd;
class NullStepWnd;
class DiceResultWnd;
class DiceHighScore;
class GameToolWnd;
class StartEffectWnd;
class ShuffleShopWnd;
class ReplayWnd;
class DiceMaskWnd;

class DiceMgr final : public GameCoreBase {
 public:
  DiceMgr();
  ~DiceMgr() override;

  static inline DiceMgr* inst = nullptr;

  int32_t Tag() const override { return 6; }
  // The game can be entered when its package is there.
  bool Playable() const override;
  void InitMgr() override;
  bool OnUpdate(int32_t tick) override { return true; }

  IMsgRst* Start(IMsg* msg) override;
  IMsgRst* Restart(IMsg* msg) override;
  IMsgRst* Close(IMsg* msg) override;
  IMsgRst* Play(IMsg* msg) override;

  // A merge chain, a tool, an effect or a piece on its way: what the dump calls busy.
  bool Busy() const;

  std::unique_ptr<DiceMain> Main;
};

// The managers below keep tag 0, as the game's secondary controllers do.
class ContinueMgr final : public GameCoreBase {
 public:
  ContinueMgr();
  ~ContinueMgr() override;
  void InitMgr() override;
  std::unique_ptr<ContinueWnd> Wnd;
};

class DiceResultMgr final : public GameCoreBase {
 public:
  DiceResultMgr();
  ~DiceResultMgr() override;
  void InitMgr() override;
  std::unique_ptr<NullStepWnd> NullStep;
  std::unique_ptr<DiceResultWnd> Result;
  std::unique_ptr<DiceHighScore> HighScore;
};

class GameToolMgr final : public GameCoreBase {
 public:
  GameToolMgr();
  ~GameToolMgr() override;
  void InitMgr() override;
  std::unique_ptr<GameToolWnd> Wnd;
};

class StartMgr final : public GameCoreBase {
 public:
  StartMgr();
  ~StartMgr() override;
  void InitMgr() override;
  std::unique_ptr<StartEffectWnd> Wnd;
};

class ShuffleShopMgr final : public GameCoreBase {
 public:
  ShuffleShopMgr();
  ~ShuffleShopMgr() override;
  void InitMgr() override;
  std::unique_ptr<ShuffleShopWnd> Wnd;
};

class ReplayMgr final : public GameCoreBase {
 public:
  ReplayMgr();
  ~ReplayMgr() override;
  void InitMgr() override;
  std::unique_ptr<ReplayWnd> Wnd;
};

class MaskMgr final : public GameCoreBase {
 public:
  MaskMgr();
  ~MaskMgr() override;
  void InitMgr() override;
  std::unique_ptr<DiceMaskWnd> Wnd;
};

}  // namespace Dice
