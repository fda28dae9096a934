// The game window of Dice Master and its five parts: the piece slot (generation, rotation,
// drag start, tools, shuffle), the drop handling with its live preview, the score and best,
// the tutorial, and the collection bar that earns a tool.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/UIBase.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {
class Button;
class Component;
class Controller;
class List;
class TextField;
}  // namespace toolkit

namespace Dice {

class DeskView;
class DiceInfo;
class DiceMain;

// The piece in the slot: a single, or a pair that turns about the slot centre.
class DiceCur {
 public:
  explicit DiceCur(DiceMain& wnd);
  // Shows the current piece at once; with reset the pair first goes back to type 0 (then
  // the dice move to the piece's type).
  void SetData(bool reset);
  // A new piece arrives: a single flies in from "Point", a pair die by die.
  void Tween(std::function<void()> cb = {});
  void Hide();
  void Show();
  bool Animating() const;
  // Where on the root the slot shows the die that lands in cell A (the left or upper one).
  engine::Vector2 DragFrom() const;
  engine::Vector2 Center() const;

  toolkit::Component* Slot = nullptr;
  toolkit::Component* Zero = nullptr;
  toolkit::Component* Point = nullptr;
  toolkit::Component* SingleA = nullptr;
  toolkit::Component* SingleB = nullptr;
  toolkit::Component* UIDouble = nullptr;  // the pair root
  toolkit::Component* PairBtn = nullptr;    // its button "UIDouble"
  toolkit::Component* DiceA = nullptr;
  toolkit::Component* DiceB = nullptr;
  toolkit::Object* Blank = nullptr;

 private:
  void PlacePair(int type);
  DiceMain& wnd_;
  double busyUntil_ = -1;
};

// The slot's input and the pieces that replace the current one.
class DiceFactory {
 public:
  explicit DiceFactory(DiceMain& wnd);
  void OnClickRotate();
  void FreeShuffle();
  void SetTool(int32_t tool);
  bool Busy() const;

  DiceCur Cur;

 private:
  // Tumbles the current piece off, then after 0.5 s brings in `next` (or a new one).
  void Swap(const char* clip, std::function<void()> replace);
  DiceMain& wnd_;
  double swapUntil_ = -1;
};

// Dragging the piece onto the desk: the agent under the finger, the cells it covers, the
// preview of what will merge, and the drop (or the flight back).
class DiceDragDrop {
 public:
  explicit DiceDragDrop(DiceMain& wnd);
  ~DiceDragDrop();
  void OnTouchBegin(engine::Vector2 pos);
  void OnTouchMove(engine::Vector2 pos);
  void OnTouchEnd(engine::Vector2 pos);
  bool OnClick();  // false when the press was a drag
  bool OnUpdate(int32_t tick);
  // Flies the piece back to the slot and shows it there again.
  void DropError();
  // Ends a drag that cannot finish (the window goes): the piece goes back at once.
  void Cancel();
  bool Dragging() const { return Draging; }
  bool Busy() const;

  // The cells under the agent's dice; A is -999 when the drop would be refused.
  int32_t CheckPosition(int32_t& b) const;

  toolkit::Component* Agent = nullptr;  // "_DragCom", shown while dragging
  engine::Vector2 ErrorPos;
  bool Draging = false;
  int32_t LastA = -2, LastB = -2;

 private:
  bool StartDrag(engine::Vector2 pos);
  void Follow(engine::Vector2 pos);
  void DragMove();
  void OnDrop();
  void FlyBack(bool hand);
  engine::Vector2 PosA() const;
  engine::Vector2 PosB() const;
  DiceMain& wnd_;
  bool pressed_ = false, moved_ = false, endedDrag_ = false;
  engine::Vector2 down_, grab_;
  double flyUntil_ = -1;
};

// The score wheels and the best score.
class DiceUI {
 public:
  static constexpr int kWheels = 10;  // five show always; more come for a larger score
  explicit DiceUI(DiceMain& wnd);
  // The best's title and the wheels at once.
  void Reset();
  // The wheels follow the score: the ones at once, the others one after another.
  void Refresh();
  // Scrolls wheel `index` (0 the ones) past 9 to `digit`.
  void SetScore(int32_t index, int32_t digit);
  int32_t Shown(int32_t index) const { return shown_[static_cast<size_t>(index)]; }
  int32_t WheelsShown() const { return wheels_; }

  toolkit::Button* Best = nullptr;
  toolkit::Component* Score = nullptr;
  std::array<toolkit::List*, kWheels> Array{};

 private:
  void Layout(int32_t count);
  void Scroll(int32_t index, int32_t item, float seconds);
  DiceMain& wnd_;
  std::array<int32_t, kWheels> shown_{};
  std::array<toolkit::TweenHandle, kWheels> scrolls_{};
  int32_t wheels_ = 5;
};

// The collection bar: the dice merged toward a tool, the tool button when it is full.
class DiceCollect {
 public:
  explicit DiceCollect(DiceMain& wnd);
  void Reset();
  void Refresh();
  bool OnUpdate(int32_t tick);
  void OnSuper();
  bool Busy() const { return Loop; }

  float CollectScore = 0;  // the amount shown, at most 100
  int32_t OldScore = 0;    // the number the titles show while counting up
  bool Loop = false;
  int32_t Tick_ = 0;

  toolkit::Component* Bar = nullptr;
  toolkit::Component* SuperDice = nullptr;
  toolkit::Object* Mask = nullptr;
  toolkit::Component* Bg = nullptr;
  toolkit::Button* Super = nullptr;
  toolkit::Object* Title = nullptr;

 private:
  void ShowTitles();
  // The bar's fill as `fill_` has it, and the background's stage for a collected amount.
  void ShowFill();
  void ShowStage(int32_t amount);
  DiceMain& wnd_;
  float fill_ = 0;  // the fill shown, 0 ... 1
  float fullWidth_ = 0;
  int32_t last_ = -1;
};

class DiceGuide;

class DiceMain final : public UIBase {
 public:
  DiceMain();
  ~DiceMain() override;

  std::string PkgName() const override { return "Game"; }
  std::string WndName() const override { return "DiceMain"; }
  bool UIBatching() const override { return false; }
  void OnOpen() override;
  void OnShow() override;
  void OnHide() override;
  bool OnUpdate(int32_t tick) override;
  bool OnClose() override;
  void ChangeLge() override;

  // A game starts (restored or new): the piece shows, the tutorial starts if due, the score
  // and the collection bar show the game's state.
  void Start();
  // The next piece animates into the slot; the tutorial follows it.
  void Reftesh();
  // Effects, drags, flights and slot animations still running.
  bool Busy() const;

  std::unique_ptr<DeskView> Desk;
  std::unique_ptr<DiceFactory> Factory;
  std::unique_ptr<DiceDragDrop> DragDrop;
  std::unique_ptr<DiceUI> UI;
  std::unique_ptr<DiceGuide> Guide;
  std::unique_ptr<DiceCollect> Collect;
  toolkit::Component* Effects = nullptr;
  toolkit::Controller* GuideCtrl = nullptr;
  toolkit::Button* Pause = nullptr;
  toolkit::Button* ShuaXin = nullptr;
};

}  // namespace Dice
