// The game window of Block Puzzle ("1010AddOneWnd"): the board's cells, the piece views of the
// tray and the storage slot, touch selection, the lifted drag with its snapped preview, the
// drop and its line bursts, the rotate, storage and refresh tools, the score panel and praise.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIBase.h"
#include "games/blockpuzzle/model/ElsRules.h"
#include "platform/engine/Vector2.h"

namespace toolkit {
class Button;
class Component;
class Controller;
class Object;
class ProgressBar;
class TextField;
class Transition;
}  // namespace toolkit
namespace TamselStudio {
class UILabelInt;
}

namespace Els {
class Els1010;
class ElsAddOneWnd;

// One cell's look ("elsunit": controllers "Status", "color", "Tips", transition "show").
struct ElsUnitUI {
  toolkit::Component* View = nullptr;
  toolkit::Controller* status = nullptr;
  toolkit::Controller* color = nullptr;
  toolkit::Controller* tips = nullptr;
  int32_t _X = 0, _Y = 0;
  void Show(ElsStatus s, int32_t c);
  void SetTips(bool on);
};

// Cell views made once per window and reused: idle ones wait hidden inside the game panel, so
// they go with the window.
class ElsUnitPool {
 public:
  explicit ElsUnitPool(toolkit::Component* panel);
  ElsUnitUI Take(toolkit::Component* parent);
  void Give(ElsUnitUI& unit);

 private:
  toolkit::Component* panel_ = nullptr;
  toolkit::Component* idle_ = nullptr;
  std::vector<toolkit::Component*> free_;
};

// `ElsPanelUI`: the board's 100 cell views over the model board, the preview marks, the clear
// bursts, the idle hint and the grey of the end.
class ElsPanelUI {
 public:
  ElsPanelUI(ElsAddOneWnd& wnd, toolkit::Component* gamePanel, engine::Vector2 panelOffset);
  ~ElsPanelUI();

  static constexpr engine::Vector2 _FixOffset{10, 10};
  // The centre of cell (x, y) in the game panel.
  engine::Vector2 CellCentre(int32_t x, int32_t y) const;
  // Shows the model's cell.
  void Sync(int32_t x, int32_t y);
  void SyncAll();
  // The board cell that can take a piece nearest to `p` (game panel units) within 43, or none.
  bool Nearest(engine::Vector2 p, CellPos& out) const;
  // Plays the bursts of a drop's cleared cells.
  void Burst(const DropResult& r);
  bool Bursting() const { return pendingBursts_ > 0; }
  void SetGrey(int32_t k, bool grey);
  void ClearGrey();
  // The idle hint: `TimeUpdate` counts down and marks a placement of the first piece that fits.
  void TimeUpdate(const std::array<ElsPiece, kBoxMax>& pieces, bool isGuide);
  void SetTips(std::span<const CellPos> cells, CellPos anchor);
  void ClearAllTips();
  void ResetTime();

  ElsBoard& Board();
  ElsUnitPool& Pool() { return pool_; }
  int32_t _Time = 15000;
  static inline int32_t _PlayerNum = 0;
  std::vector<CellPos> _Tips;

 private:
  ElsAddOneWnd& wnd_;
  toolkit::Component* gamePanel_;
  engine::Vector2 offset_;
  ElsUnitPool pool_;
  std::array<std::array<ElsUnitUI, kPanelHeight>, kPanelWidth> _Datas{};
  int32_t pendingBursts_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace Els

// A piece view of one slot: its cells, its place, and the drag. (Global: the bus names it.)
class ElsGroupUI {
 public:
  static constexpr float _SmaillSize = 0.5f;
  static constexpr float _RunScale = 0.85f;
  // The piece floats this far above the finger, in design units on every screen.
  static constexpr engine::Vector2 _TouchOffSetY{0, -220};

  ElsGroupUI(Els::ElsAddOneWnd& wnd, int32_t slot);
  ~ElsGroupUI();

  // Builds the view of `piece` at rest on `rest` (game panel units), sliding in from the right.
  void Refash(const Els::ElsPiece& piece, engine::Vector2 rest, bool slideIn);
  void Clear();
  bool Live() const { return Root && !_Release; }
  Els::ElsPiece Piece() const { return {kind_, _ColorIndex, _RotateIndex}; }
  // The anchor cell's centre relative to the root at scale 1.
  engine::Vector2 AnchorLocal() const { return _BigOffSetData; }
  // The same for any rotation's cells: SmallCenterXY(68) centres the piece on its root.
  static engine::Vector2 AnchorOffset(std::span<const Els::CellPos> cells);

  void OnMoveBegin(engine::Vector2 p);
  void OnMoveUpdate(engine::Vector2 p);
  void OnMoveEnd();
  void Check();
  void UndoPreview();
  // The rotate button's tap (free uses and coins are checked by the window).
  void OnClick();
  void MoveTo(int32_t slot, engine::Vector2 rest);

  toolkit::Component* Root = nullptr;
  std::vector<Els::ElsUnitUI> _ContentUnits;
  int32_t _RotateIndex = 0;
  int32_t _ColorIndex = 0;
  int32_t _Solt = 0;
  engine::Vector2 _StartPos;
  engine::Vector2 _BigOffSetData;
  engine::Vector2 _TouchPos;
  int32_t _OnTouch = -1;
  bool _HasTarget = false;
  Els::CellPos _MinDisUnit;
  std::vector<Els::CellPos> _CtrlPanelUnit;
  std::vector<Els::CellPos> _CanBomUnit;
  int32_t _BomLine = 0;
  bool _PushD = false;
  bool _Release = true;
  int32_t _IsFirstOnclick = -1;
  bool _Rotateing = false;
  bool Landing() const { return landing_; }

 private:
  void Build(bool slideIn);
  void Place();
  void ReturnHome();
  Els::ElsAddOneWnd& wnd_;
  int32_t kind_ = -1;
  bool landing_ = false;
};

namespace Els {

class ElsAddOneWnd final : public UIBase {
 public:
  static constexpr int32_t _BoxMax = kBoxMax;
  explicit ElsAddOneWnd(Els1010& listen);
  ~ElsAddOneWnd() override;

  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "1010AddOneWnd"; }
  bool CanCloseForBlank() const override { return false; }
  uint8_t CanShowAdsBanner() const override { return 0; }
  void OnOpen() override;
  bool OnUpdate(int32_t tick) override;
  // At once: a restart opens the window again in the same frame.
  void Close() override;
  bool OnClose() override;
  void OnCloseBtn(toolkit::EventContext&) override;
  // While the tutorial pauses or the end greys the board the key is swallowed; otherwise the
  // game pauses (the window layer does that for a game screen).
  bool OnBackKey() override { return TouchBlocked(); }

  // Rebuilds the views of slots whose piece has none, then runs the end-of-game test.
  void RefashGroup(const std::array<ElsPiece, kBoxMax>& pieces);
  // After a refresh or a continue: slots 0 ... 2 show their new pieces.
  void SwitchAll(const std::array<ElsPiece, kBoxMax>& pieces);
  void Update3One(const std::array<ElsPiece, kBoxMax>& pieces);
  // The end-of-game test; true when the game is over.
  bool GameOver(const std::array<ElsPiece, kBoxMax>& pieces);
  void StartGreyOut(std::function<void()> done);
  void SetScore(int32_t score, int32_t best, bool animate);
  void PlayEffect(int32_t lines);
  void SwitchBtm(ElsGroupUI* view);
  bool GetDPos(engine::Vector2 rootPos, bool cancel);
  void DataReset(bool isGuide, int32_t num);
  ElsGroupUI* GetGroup(int32_t i) const;
  void RefashTools();
  void RefashRotate();
  void SetGuideText(std::string_view key, bool lineBreak);
  void FadeGuide(float seconds, float delay = 0);
  void ShowButtons(bool on);
  void ShowTaskRed(int32_t n);
  void SetPushBlock(int32_t page);
  int32_t PushBlock() const;
  void StopStorageHint();
  // Touches on the hand area.
  void OnTouchBegin(engine::Vector2 global);
  void OnTouchMove(engine::Vector2 global);
  void OnTouchEnd(engine::Vector2 global);
  // True while a drop lands, a clear bursts, a tool animates or the end greys the board.
  bool Busy() const;
  // Slot anchors and cells in design coordinates, for the state dump.
  engine::Vector2 SlotGlobal(int32_t slot) const;
  engine::Vector2 CellGlobal(int32_t x, int32_t y) const;

  Els1010& Listener() { return listen_; }
  // Changes whenever the view is built or forgotten; pending animations of an older view stop.
  uint32_t Gen() const { return generation_; }
  std::unique_ptr<ElsPanelUI> _PanelUI;
  std::array<std::unique_ptr<ElsGroupUI>, kBoxMax> _Groups;
  std::array<toolkit::Component*, kBoxMax> r{};
  std::array<toolkit::Object*, 3> p{};
  std::array<toolkit::Button*, kBoxMax> rr{};
  toolkit::Component* _GamePanel = nullptr;
  toolkit::Object* _TouchPanel = nullptr;
  toolkit::Object* _PanelImg = nullptr;
  toolkit::Component* good = nullptr;
  toolkit::Controller* _DCtrl = nullptr;
  toolkit::Controller* _PushBlock = nullptr;
  toolkit::Button* _SwitchBtn = nullptr;
  toolkit::Button* _PauseBtn = nullptr;
  toolkit::Button* _TaskBtn = nullptr;
  toolkit::TextField* _GuideLab = nullptr;
  toolkit::ProgressBar* _MaxScoreLab = nullptr;
  std::unique_ptr<TamselStudio::UILabelInt> _ScoreLab;
  float _DisRect = 160;
  int32_t _SelectIndex = -1;
  bool _IsGameOver = false;
  bool isGuide = false;
  bool _NeedYindao = false;
  int32_t _NeedYindaoBox = -1;
  static inline uint8_t _SwitchLightCtl = 0;
  int32_t shownBest_ = -1;
  int32_t animating_ = 0;  // tool and show-in animations running

 private:
  void Build();
  void ForgetViews();
  Els1010& listen_;
  bool greying_ = false;
  uint32_t generation_ = 0;
  bool hintShown_ = false;
};

}  // namespace Els
