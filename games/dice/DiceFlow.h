// The timed side of Dice Master's rules: a drop, the chain that resolves one merge every
// 0.5 s, the tools going off, the end-of-game check with its revive offer, the game over and
// the clearing of the desk, each shown on the game window while the model changes at once.
#pragma once

#include <cstdint>
#include <functional>

#include "games/dice/model/GameCenter.h"
#include "platform/engine/Vector2.h"

namespace Dice {

class DiceMain;

class DiceFlow {
 public:
  // The window the flow shows its work on; null when it is not made (the model still runs).
  static inline DiceMain* Main = nullptr;

  // Places a die (scoring a face); with `loop` the chain starts 0.1 s later. A tool piece goes
  // off 0.5 s after it lands.
  static void Insert(int32_t key, int32_t index, int32_t param, bool loop);
  // One round of the chain: merges the next group, or saves the board and, 0.5 s later, checks
  // for the end of the game.
  static void Loop(bool once);
  // The end-of-game check: a full desk offers a revive while there are some, else ends the game.
  // One check at a time, and none while a chain or a tool may still free a cell.
  static void OtCheck();
  // The game is back on screen or playing again: a check that waited for it runs.
  static void Resume();
  // The revive window closed with a revive: nine cells are knocked off 1 s later.
  static void Revive();
  // The revive offer ended without one, or there was none: the game is over.
  static void GameOverWnd();
  // Ends the round from outside (the pause window's restart): the desk clears and the game
  // data resets; `ReStart` is kept for the callers' sake.
  static void GameOver(bool ReStart);

  // A chain, a check, a tool, a blast or a clearing is on its way.
  static bool Busy();
  // The game has ended and its result is being shown.
  static bool Over() { return over_; }
  // A new game started: the game-over state clears.
  static void Started() { over_ = false; }
  // Calls still pending from an earlier round do nothing.
  static void NewRound();

 private:
  static void After(float seconds, std::function<void()> cb);
  static void ScheduleChain();
  // The end-of-game check 0.5 s later.
  static void CheckLater();
  static void PlayEffect();
  static void MaxEffect(const MergeResult& r);
  static void GoOff(int32_t key, int32_t value);
  // A die that left the desk by a tool or a blast: its mark is told, its flare shows.
  static void Removed(const Die& d, bool flare);
  static void SendSuper(const Die& d);
  static void DeleteAll();
  static void DeleteGrid();
  static engine::Vector2 CellCenter(int32_t key);
  static void BusyFor(float seconds);

  static inline uint32_t round_ = 1;
  static inline bool chainRunning_ = false;
  static inline bool checkPending_ = false;
  static inline bool offerOpen_ = false;
  static inline bool over_ = false;
  static inline int32_t pendingTools_ = 0;
  static inline double busyUntil_ = -1;
  static inline bool deferredCheck_ = false;
};

}  // namespace Dice
