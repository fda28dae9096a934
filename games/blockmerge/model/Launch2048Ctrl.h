// The board of Block Merge: 5 columns of 6 rows packed against row 0, the shooter's block,
// shooting, gravity, merge passes with the upward rule and the deferral, removals, the tools'
// effects on the board, and the saved board. Every change leaves step records for the view;
// the board is examined again only once the view has retired every step group.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/bignum/BigData.h"
#include "games/blockmerge/model/LaunchBox.h"
#include "games/blockmerge/model/LaunchStep.h"

namespace LaunchDrop2048 {

enum class LaunchCtrlStatus : int32_t { NORMAL = 0, STOP = 1, OVER = 2 };

struct Cell {
  int32_t x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

struct LogBoxNum {
  BigData Data;
  int32_t Num = 0;
};

class Launch2048Ctrl {
 public:
  static constexpr int32_t MaxX = 5;
  static constexpr int32_t MaxY = 6;
  static constexpr const char* kBoardKey = "Launch2048_BomBoxs";

  enum class LoadResult { Empty, Loaded, Damaged };

  // An empty board; its owner reads the saved one with LoadBoxs.
  Launch2048Ctrl();
  ~Launch2048Ctrl();
  Launch2048Ctrl(const Launch2048Ctrl&) = delete;
  Launch2048Ctrl& operator=(const Launch2048Ctrl&) = delete;

  // One tick of the board: settles it when the view has played everything, then makes sure
  // the shooter holds a block.
  void OnUpdate(int32_t tick);
  // Shoots the shooter's block into a column; false (nothing changes) when refused.
  bool Launch(int32_t column);
  // The shooter's block takes a value (a start choice); false for a value no block can hold.
  bool BuyBox(const BigData& value);
  // Puts a new block of `value` into a cell (the guide); null when the cell is not free.
  LaunchBox* CreateBox(int32_t x, int32_t y, int32_t value);
  // Bomb: empties the cell; the board settles 1.5 s later.
  bool BomSingle(int32_t x, int32_t y);
  // Swap: two blocks change cells and the board settles.
  bool SwitchBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Undo: whether (x, y) holds the last shot block, landed without anything happening since.
  bool CanBack(int32_t x, int32_t y) const;
  // Undo: that block goes back into the shooter; the next block is dropped; the board is saved.
  bool Back(int32_t x, int32_t y);
  // Doubling reward: the block doubles and the board settles; null when it cannot.
  LaunchBox* BigDouble(int32_t x, int32_t y);
  // Removes every block below `value`; true when something went.
  bool GetMinLv(const BigData& value);
  // Continue reward on a full board: the 15 smallest blocks go; the board settles 1.5 s later.
  bool GetMin15Num();
  int32_t GetNum() const;
  bool CheckAllNil() const { return GetNum() == 0; }
  // The game-over summary: up to three largest values of 16 or more with their counts.
  const std::vector<LogBoxNum>& GetMax3Box();
  // Empties everything: grid, shooter, step groups (back to their pool), pending removals.
  void Reset();
  // Returns every step group to its pool without playing it (Reset, and boards played without a view).
  void DropSteps();

  LaunchBox* At(int32_t x, int32_t y);
  const LaunchBox* At(int32_t x, int32_t y) const;
  // Puts a copy of `box` into a cell, or empties it (tests, the guide, the reference model).
  void Put(int32_t x, int32_t y, const std::optional<LaunchBox>& box);

  // The stored text of the board and its reading. Reading checks every cell: a board that is not
  // 30 entries of "0" or "<power of two>_<coins 0..2>" logs once and leaves the board empty.
  std::string SaveText() const;
  LoadResult LoadText(const std::string& text);
  void SaveData() const;
  LoadResult LoadBoxs();

  // A removal waits for its 1.2 s sound and its 1.5 s settling.
  bool RemovalPending() const { return !timers_.empty(); }
  // The shooter's block cannot land anywhere: every column is full and no bottom block takes it.
  bool CheckFill() const;

  std::optional<LaunchBox> CtrlBox;
  std::vector<LaunchStepGroup*> StepGroup;
  std::vector<Cell> LastVec2;
  int32_t MixNum = 0;
  std::array<bool, 4> CheckB{};
  LaunchCtrlStatus Status = LaunchCtrlStatus::NORMAL;
  std::vector<Cell> Vec2;
  BigData PreTipData;
  std::vector<LogBoxNum> MaxSortData;
  // Switches touches on the whole interface off and on again (the continue reward).
  std::function<void(bool)> SetInterfaceTouch;
  // False for boards that are not the game's (benchmarks, reference models): nothing is stored.
  bool Persist = true;

 private:
  bool CheckMove();
  bool CheckMix();
  bool CheckSingleMix(int32_t x, int32_t y);
  int32_t GetMixNum(int32_t x, int32_t y) const;
  bool CheckMaxBox();
  void CheckDoubleBox();
  void Settled();
  // The shooter gets a fresh block when it has none.
  void DrawNext();
  // One more merge of this settling; from the fourth on it is a combo.
  void CountMix();
  void After(int32_t ms, std::function<void()> action);
  void UnlockTouch();
  void AddVec2(Cell c);
  LaunchStepGroup* NewGroup();
  static bool Inside(int32_t x, int32_t y) { return x >= 0 && x < MaxX && y >= 0 && y < MaxY; }

  std::array<std::optional<LaunchBox>, MaxX * MaxY> boxs_;
  std::map<BigData, int32_t> maxSort_;
  struct Timer {
    int32_t ms;
    std::function<void()> action;
  };
  std::vector<Timer> timers_;
  std::vector<LaunchBox> min15_;
  // The last shot block's cell while undo may take it back.
  std::optional<Cell> lastShot_;
  bool touchLocked_ = false;
};

}  // namespace LaunchDrop2048
