// Block Merge's game controller (tag 2): binds every message of the game and routes it to the
// board, the board window, the guide and the windows; charges the tools; starts, resumes,
// restarts and ends games; and gives the driver's dump its "blockMerge" section.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/app/GameCoreBase.h"

namespace Launch {
class Guide;
}

namespace LaunchDrop2048 {

class Launch2048Ctrl;
class Launch2048Params;
class Launch2048Wnd;
class LaunchBeginWnd;
class LaunchBestWnd;
class LaunchContinueWnd;
class LaunchDoubleWnd;
class LaunchGreatWnd;
class LaunchLogWnd;
class LaunchNoMoveWnd;
class LaunchOverWnd;
class LaunchTapWnd;

class Launch2048 final : public GameCoreBase {
 public:
  Launch2048();
  ~Launch2048() override;

  static inline Launch2048* inst = nullptr;

  int32_t Tag() const override { return 2; }
  void InitMgr() override;
  bool OnUpdate(int32_t tick) override;

  IMsgRst* Start(IMsg* msg) override;
  IMsgRst* Restart(IMsg* msg) override;
  IMsgRst* Close(IMsg* msg) override;
  IMsgRst* Over(IMsg* msg) override;
  IMsgRst* Play(IMsg* msg) override;
  // Only a board on screen pauses (and opens the pause window): another game's pause is not ours.
  IMsgRst* Pause(IMsg* msg) override;

  // The board can take a shot now: nothing settles, moves or waits for an animation.
  bool Busy() const;

  std::unique_ptr<Launch2048Params> Params;
  std::unique_ptr<Launch2048Ctrl> Ctrl;
  std::unique_ptr<Launch2048Wnd> Wnd;
  std::unique_ptr<LaunchOverWnd> OverWnd;
  std::unique_ptr<LaunchBeginWnd> BeginWnd;
  std::unique_ptr<LaunchGreatWnd> GreatWnd;
  std::unique_ptr<LaunchContinueWnd> ContinueWnd;
  std::unique_ptr<LaunchLogWnd> LogWnd;
  std::unique_ptr<LaunchTapWnd> TapWnd;
  std::unique_ptr<LaunchDoubleWnd> DoubleWnd;
  std::unique_ptr<LaunchBestWnd> BestWnd;
  std::unique_ptr<LaunchNoMoveWnd> NoMoveWnd;
  std::unique_ptr<Launch::Guide> Guide;
  bool IsStart = false;

 private:
  void Bindings();
  void EnsureBoard();
  void Refash(bool withTools);
  void OpenTap();
  void GuideStep(int32_t step);
  void ShowSummary();
};

}  // namespace LaunchDrop2048
