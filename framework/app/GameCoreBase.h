// The base of every game controller: its status, its tag, and the shared
// handlers of pause, play, restart and close.
#pragma once

#include <cstdint>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

enum class GameCoreStatus : int32_t {
  NONE = 0,
  PLAYER = 1,  // playing
  STOP = 2,    // paused
  OVER = 3,    // ended or closed
};

class GameCoreBase : public MessagerBase, public IMgr, public ITime {
 public:
  explicit GameCoreBase(Registration when = Registration::Now) : MessagerBase(when) {}

  GameCoreStatus Status() const { return status; }
  // Also sets InGame.
  void SetStatus(GameCoreStatus value);

  // True while the last status change put a controller in PLAYER.
  static inline bool InGame = false;

  // 0 water sort, 1 block puzzle, 2 block merge, 6 dice.
  virtual int32_t Tag() const { return 0; }
  // False when the game cannot be entered (its content is missing); the main window then
  // shows its panel as unavailable instead of opening a screen with nothing on it.
  virtual bool Playable() const { return true; }
  // The game controller of this tag among the main managers, or null when that game is not built.
  static const GameCoreBase* Find(int32_t tag);
  virtual IMsgRst* Close(IMsg* msg);
  // Binds MsgID::Pause and MsgID::Play; subclasses bind their own messages and call this.
  void InitMgr() override;
  bool OnUpdate(int32_t tick) override { return true; }
  virtual IMsgRst* Over(IMsg* msg);
  virtual IMsgRst* Play(IMsg* msg);
  virtual IMsgRst* Pause(IMsg* msg);
  virtual IMsgRst* Restart(IMsg* msg);
  virtual IMsgRst* Start(IMsg* msg);

  GameCoreStatus status = GameCoreStatus::NONE;

 protected:
  // Pauses without opening the pause window.
  void Pause();
};
