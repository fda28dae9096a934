// The board window of Block Merge: the board and the shooter, touches turned into shots and
// tool uses, the step groups of the board played as animations, score, best, combos, praise,
// coins, the tool panel and the first-play guide's elements.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/bignum/BigData.h"
#include "framework/effects/UILable.h"
#include "framework/ui/UIBase.h"
#include "games/blockmerge/model/Launch2048Ctrl.h"
#include "platform/engine/Color.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {
class Button;
class Component;
class Controller;
class Image;
class Object;
class TextField;
class Transition;
}  // namespace toolkit

namespace LaunchDrop2048 {

class Launch2048Params;
class Launch2048Wnd;

// Shows page `page` of a controller of the package; nothing for a missing controller or page.
void SetPage(toolkit::Controller* c, int32_t page);

// One block's view: a "Box" button of package "WaterSort".
class LaunchBoxUI {
 public:
  explicit LaunchBoxUI(toolkit::Button* box);
  // The shade a block's colour is darkened to under its face.
  static engine::Color Shade(engine::Color c) { return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a}; }

  // Number text, colour and coins of a value.
  void Fill(const BigData& value, int32_t coins);
  void SetColor(engine::Color c);
  engine::Color GetColor() const;
  void SetCoins(int32_t coins);
  void SetShow(int32_t page);
  void SetMix(int32_t page);
  void SetSelect(bool on);
  void SetBomMask(bool on);
  void PlayShowStar();
  void PlayDropLight();
  // Back to the resting look at (0, 0): no coins, "show" 0, scale 1, no tweens.
  void Clean();
  // Credits the block's coins and flies a coin from it to the coin counter.
  void CollectCoin();
  engine::Vector2 Center() const;
  // Forgets the shooter's touch handlers (a landed or parked block is no shooter).
  void DropTouches();

  toolkit::Button* Box = nullptr;
  toolkit::Controller* IsCoin = nullptr;
  toolkit::Controller* ShowCtrl = nullptr;
  toolkit::Controller* MixCtrl = nullptr;
  toolkit::Controller* Select = nullptr;
  toolkit::Controller* BomMask = nullptr;
  toolkit::Transition* ShowStar = nullptr;
  toolkit::Transition* DropLight = nullptr;
  toolkit::Object* icon = nullptr;      // the face, in the block's colour
  toolkit::Object* ColorImg = nullptr;  // the darker copy below it, in the colour's shade
  toolkit::Image* CoinImg = nullptr;
  toolkit::Image* mixColor = nullptr;
  int32_t coin_num = 0;
  BigData Value;
};

// The 5 x 6 grid of block views with a pool of spare ones, all children of the board panel.
class BoxsUIMgr {
 public:
  static constexpr int32_t MaxX = 5, MaxY = 6;
  static constexpr float kParked = 5000;

  explicit BoxsUIMgr(toolkit::Component* panel) : panel_(panel) {}
  ~BoxsUIMgr();

  LaunchBoxUI* Get(int32_t x, int32_t y) const;
  void Set(int32_t x, int32_t y, LaunchBoxUI* ui);
  int32_t GetCount() const;
  // The lowest occupied row of a column, -1 when it is empty.
  int32_t GetBtmBoxY(int32_t column) const;
  // The first empty cell, rows first; (0, 0) when there is none.
  Cell GetMinNumChannel() const;
  // A view from the pool, or a new one, under `parent` (the board panel by default).
  LaunchBoxUI* CreateBox(toolkit::Component* parent = nullptr);
  // The view of a cell goes to the pool; the cell is cleared.
  void Dispose(int32_t x, int32_t y);
  // A view (in a cell or not) goes to the pool.
  void Park(LaunchBoxUI* ui);
  void ResetSelect();
  void ShowStar(int32_t x, int32_t y);
  // Every view of the grid and the pool is thrown away (the window closes).
  void Reset();

 private:
  toolkit::Component* panel_;
  std::array<LaunchBoxUI*, MaxX * MaxY> boxs_{};
  std::vector<LaunchBoxUI*> pool_;
  std::vector<std::unique_ptr<LaunchBoxUI>> all_;
};

// The translucent copy of the shooter's block where it would land.
class Launch2048Copy {
 public:
  void CopyCurBox(Launch2048Wnd& wnd, const LaunchBoxUI& cur);
  void SetXY(float x, float y);
  void ResetCopyBox();
  LaunchBoxUI* CopyCurBox_ = nullptr;
  toolkit::TweenHandle FadeTw;
};

// The highlight strip of each column ("p0" ... "p4", child "color").
class Launch2048Graph {
 public:
  explicit Launch2048Graph(toolkit::Component& wnd);
  void SetGraph(int32_t index, engine::Color color);
  void ResetGraph();
  std::array<toolkit::Object*, 5> P{};
};

// The swap tool's two chosen cells.
class SwitchBox {
 public:
  void Reset() { X1 = Y1 = X2 = Y2 = -1; }
  // True once two cells are chosen.
  bool TapBox(int32_t x, int32_t y);
  void RefashSelectEffect(BoxsUIMgr& boxs) const;
  void SwingBoxEffect(Launch2048Wnd& wnd, std::function<void()> cb);
  int32_t X1 = -1, Y1 = -1, X2 = -1, Y2 = -1;
};

enum class LaunchUseTools : int32_t { NONE = 0, BOM = 1, SWITCH = 2, SWING = 3 };

// The panel that shows which tool is armed.
class LaunchTools {
 public:
  explicit LaunchTools(Launch2048Wnd& wnd);
  LaunchUseTools Get() const;
  void Set(LaunchUseTools tool);
  void OnUpdate(int32_t tick);

  toolkit::Controller* UseToolsModel = nullptr;
  toolkit::Component* Panel = nullptr;
  toolkit::Object* ToolsBtn = nullptr;
  toolkit::Object* ToolsTitle = nullptr;
  toolkit::Object* ToolsDescLab = nullptr;
  toolkit::Object* Title = nullptr;
  toolkit::Transition* ChangeSize = nullptr;
  toolkit::Transition* Show = nullptr;
  toolkit::Transition* Switch = nullptr;
  toolkit::Controller* Model = nullptr;
  std::function<void()> ResetSwitch;
  int32_t Time = 2000;
};

// The bomb, swap, undo and free-coins buttons.
class ToolsBtns {
 public:
  explicit ToolsBtns(Launch2048Wnd& wnd);
  // The "free" captions of the bomb and swap buttons in the current language.
  void ChangeLge();
  void RefashTools(const Launch2048Params& params);
  void OnUpdate(bool canBack);
  void GuideTips();
  void GuideUnTips();

  toolkit::Button* BomBtn = nullptr;
  toolkit::Button* SwitchBtn = nullptr;
  toolkit::Button* BackBtn = nullptr;
  toolkit::Button* LookAdsBtn = nullptr;
  toolkit::Controller* BomCtl = nullptr;
  toolkit::Controller* SwitchCtrl = nullptr;
  toolkit::Transition* BomTran = nullptr;
  toolkit::Transition* SwitchTran = nullptr;
  bool isBomTops = false;
  bool isSwitchTops = false;

 private:
  Launch2048Wnd& wnd_;
};

class Launch2048Wnd final : public UIBase {
 public:
  static constexpr int32_t kFreeCoins = 100;  // the shop's coins for one rewarded video
  static inline engine::Vector2 CoinPos;      // the open board window's coin counter

  Launch2048Wnd();
  ~Launch2048Wnd() override;

  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "LaunchWnd"; }
  bool UIBatching() const override { return false; }
  uint8_t CanShowAdsBanner() const override { return 4; }
  // The board cannot be left by a tap beside it.
  bool CanCloseForBlank() const override { return false; }
  void OnOpen() override;
  bool OnClose() override;
  // The views go at once: a restart opens the window again in the same frame.
  void Close() override;
  bool OnUpdate(int32_t tick) override;
  void ChangeLge() override;

  void Refash(const Launch2048Params& params, bool withTools);
  void SetMaxScore(const Launch2048Params& params);
  // The shooter's view for the model's block; `forced` rebuilds a shown one.
  void RefashBox(const Launch2048Ctrl& ctrl, bool forced);
  // Plays, advances and retires the step groups.
  void RefashData(std::vector<LaunchStepGroup*>& groups);
  // One view per block of the model.
  void BtmBox(Launch2048Ctrl& ctrl);
  void CreateBox(const LaunchBox& box, int32_t x, int32_t y);
  void SetCanTouch(bool on);
  void UIDestroy(int32_t x, int32_t y);
  void BomDestroy(int32_t x, int32_t y);
  void BigDouble(const LaunchBox& box, int32_t x, int32_t y);
  void ShowStar(const std::vector<Cell>& cells);
  void OnComNum(int32_t n);
  void NeedGood(int32_t n);
  void ShowTaskRed(int32_t n);
  void RefashTools(const Launch2048Params& params);
  void PlayShowStart();
  void SetFinger(int32_t column, int32_t count);
  void NoClockForLongTme();
  void GuideTips();
  void GuideUnTips();
  // The guide's texts and transitions; `done` runs when the transition ends.
  void PlayGuide(const char* lab, const char* lab2, const char* transition, std::function<void()> done);
  void PlayExitGuide(const char* transition, std::function<void()> done);
  void GuideDispose();
  void SetGuideMode(bool on);

  // The view accepts a shot now (for the driver: nothing moves, no tool animation runs).
  bool Idle() const;
  // Design coordinates of a tap on each column.
  std::array<engine::Vector2, 5> ColumnTaps() const;
  BoxsUIMgr* Boxes() const { return Boxs.get(); }
  // Touches on the whole window off (counted: every off has its on) and on again.
  void Block(bool on);

  // Set by the game controller: the model the view reads.
  Launch2048Ctrl* Ctrl = nullptr;

  bool DragCurBox = false;
  bool CanBack = false;
  bool CanTouch_ = false;
  toolkit::Button* PauseBtn = nullptr;
  toolkit::Button* TaskBtn = nullptr;
  toolkit::Controller* Redstatus = nullptr;
  toolkit::TextField* MaxScoreLab = nullptr;
  toolkit::Component* MaxGroup = nullptr;
  std::unique_ptr<VqCommon::UILable> ScoreLab;
  std::unique_ptr<ToolsBtns> ToolsBtns_;
  LaunchBoxUI* CurBox = nullptr;
  std::array<toolkit::Transition*, 3> Goods{};
  toolkit::Transition* ShowStart = nullptr;
  engine::Vector2 CurBoxPos;
  std::unique_ptr<LaunchTools> LaunchTools_;
  toolkit::Component* BoxRoot = nullptr;
  toolkit::Component* BoxPanel_ = nullptr;
  toolkit::Component* BoxTouch = nullptr;
  std::unique_ptr<BoxsUIMgr> Boxs;
  float MinOffSetX = 0, MinOffSetY = 0;
  float SingleWidth = 132;
  int32_t PreX = -1, PreY = -1;
  std::unique_ptr<Launch2048Graph> GraphMgr;
  Launch2048Copy CopyMgr;
  LaunchDrop2048::SwitchBox SwitchTools;
  toolkit::TextField* ComboNum = nullptr;
  toolkit::Transition* ComboEff = nullptr;
  toolkit::Controller* OnGuide = nullptr;
  std::array<int32_t, 30> SaveData{};
  toolkit::TweenHandle CurBoxTw;

  // Touch, drag and tool handling (public for the tests that drive the window directly).
  void Preview(engine::Vector2 pos);
  void OnTouchEnd(engine::Vector2 pos);
  void OnDragEnd(engine::Vector2 pos);
  void ArmBom();
  void ArmSwitch();
  void Undo();
  void FreeCoins();
  void SetTool(LaunchUseTools tool);
  LaunchUseTools Tool() const;

  // A generation of the open view: callbacks of an older view do nothing.
  uint32_t Generation() const { return generation_; }
  bool Current(uint32_t gen) const { return gen == generation_ && Exist(); }

 private:
  void PlayGroup(LaunchStepGroup& group);
  void PlayMove(LaunchStepGroup& group, const MoveStep& step);
  void PlayMix(LaunchStepGroup& group, const MixStep& step, bool first);
  // Nothing to undo any more: no landed block, no cell.
  void ForgetLanded();
  // The shooter's drag: begin marks it, move previews the column, end releases it.
  void MakeDraggable(LaunchBoxUI* ui);
  int32_t ColumnAt(engine::Vector2 pos) const;
  void HidePreview();
  void SlideBack(float seconds);
  Cell NearestBlock(engine::Vector2 pos) const;

  uint32_t generation_ = 0;
  int32_t blockCount_ = 0;
  // The view of the last shot block while undo may take it back.
  LaunchBoxUI* landed_ = nullptr;
};

}  // namespace LaunchDrop2048
