// Dice Master's controller DiceMgr (tag 6) runs the game window and binds the game's messages;
// the managers of the smaller windows each own one window and open it on their message.
#pragma once

#include <memory>

#include "framework/app/GameCoreBase.h"
#include "framework/bus/MsgID.h"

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
  IMsgRst* Pause(IMsg* msg) override;

  // A merge chain, a tool, an effect or a piece on its way: what the dump calls busy.
  bool Busy() const;

  std::unique_ptr<DiceMain> Main;
  // The game window when it is made, else null.
  DiceMain* Made() const;
};

// The managers of the game's smaller windows: each binds its window's message and makes the
// window on first use. They hold no game state of their own, so they are no game controllers
// (as such they would count as a second game of tag 0).
class DiceWndMgr : public MessagerBase, public IMgr, public ITime {
 public:
  bool OnUpdate(int32_t) override { return true; }
};

class ContinueMgr final : public DiceWndMgr {
 public:
  ContinueMgr();
  ~ContinueMgr() override;
  void InitMgr() override;
  std::unique_ptr<ContinueWnd> Wnd;
};

class DiceResultMgr final : public DiceWndMgr {
 public:
  DiceResultMgr();
  ~DiceResultMgr() override;
  void InitMgr() override;
  std::unique_ptr<NullStepWnd> NullStep;
  std::unique_ptr<DiceResultWnd> Result;
  std::unique_ptr<DiceHighScore> HighScore;
};

// A manager whose window opens on message `Open` and takes nothing from it (instantiated for
// the windows below in DiceMgr.cpp).
template <typename W, MsgID Open>
class OpenWndMgr final : public DiceWndMgr {
 public:
  OpenWndMgr();
  ~OpenWndMgr() override;
  void InitMgr() override;
  std::unique_ptr<W> Wnd;
};

using GameToolMgr = OpenWndMgr<GameToolWnd, MsgID::OpenDiceTool>;
using StartMgr = OpenWndMgr<StartEffectWnd, MsgID::DiceStartEffectWnd>;
using ShuffleShopMgr = OpenWndMgr<ShuffleShopWnd, MsgID::OpenShuffleShop>;
using ReplayMgr = OpenWndMgr<ReplayWnd, MsgID::OpenReplayWnd>;

class MaskMgr final : public DiceWndMgr {
 public:
  MaskMgr();
  ~MaskMgr() override;
  void InitMgr() override;
  std::unique_ptr<DiceMaskWnd> Wnd;
};

}  // namespace Dice
