// The playfield of the water game: the displayed bottles and their liquid layers, the taps
// that select and pour, and the pour animation (flight, tilt, stream, drain, fill). Every
// pour is judged by the pour rule on the displayed colours; several can run at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/pools/IPool.h"
#include "games/watersort/model/PourRule.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {
class Component;
class Controller;
class EventContext;
class Graph;
class Object;
}  // namespace toolkit

namespace WaterSort {

using engine::Vector2;

class BottleGroup;
class Bottle;
class DefinePanel;
class GameWnd;

// Geometry of one bottle style (the picture sizes live in the theme state).
struct BottleGeometry {
  float LineWidth;
  float ZoreHeight;
  float OffSetX;
  float OffSetY;
  std::array<float, 5> RotateLv;  // the tilt when n layers remain
};
const BottleGeometry& GeometryOf(int32_t type);

// One displayed liquid layer: the "Water" component with its liquid picture "img", the
// animated surface "imging" and the controller "Pull" (0 still, 1 pouring or filling).
class WaterUI final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::WaterUI;
  static constexpr float WaterWidth = 500;
  static constexpr float effect_normal_sp = 5.0f / 3.0f;
  static inline float ImgingHeight = 96;

  static WaterUI* Get(toolkit::Component* parent, int32_t color, Vector2 pos, float height);
  void SetValue(toolkit::Component* parent, int32_t color, Vector2 pos, float height);
  void Refash(int32_t color, Vector2 pos, float height);
  // Shows a colour settled (the board after an undo).
  void RefashData(int32_t color);
  void ChangeColor(int32_t color);
  // Empty and ready to fill with `color`.
  void CtrlWaterFull(int32_t color);
  // Drains to `height` over `time` seconds, then shows nothing.
  void CtrlWaterZore(float height, float time);
  // Grows the surface while filling; true when it reached the full layer and settled.
  bool AddWater(float amount);
  void PourWaterEffect(int32_t dir);
  void NormalWaterEffect();
  void ResetImgDesc();
  bool FullWater() const;
  // Drops the pointers to a component that goes with its bottle's picture.
  void Forget();

  PoolType GetPoolType() const override { return kPoolType; }
  void Reset() override;

  int32_t color_index = -1;
  int32_t RealColor = 0;
  float Height = 0;
  toolkit::Component* Img = nullptr;
  toolkit::Object* ImgDesc = nullptr;
  toolkit::Object* Imging = nullptr;
  toolkit::Controller* Pull = nullptr;

 private:
  bool EnsureImg();
  uint32_t parked_ = 0;  // serial of the parking the component belongs to
  uint32_t use_ = 0;     // bumped at every return to the pool, so late callbacks do nothing
  float clip_ = 0;       // height of the surface while filling or draining
  toolkit::TweenHandle drain_;
};

// The stream of one pour: a round-ended line in the pour colour.
class DrawLine final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::DrawLine;
  static DrawLine* Get(toolkit::Component* root, Vector2 start, Vector2 end, float width, int32_t color);
  PoolType GetPoolType() const override { return kPoolType; }
  void Reset() override;

  toolkit::Graph* Line = nullptr;

 private:
  uint32_t parked_ = 0;
};

// One displayed bottle.
class DefineUI final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::DefineUI;
  static constexpr int32_t MaxLayer = kMaxLayer;
  static constexpr int32_t PullTime = 500;  // milliseconds to pour one layer
  static constexpr float PullTimeMs = static_cast<float>(PullTime) / 1000;  // the same in seconds
  static inline float WaterSp = 0;  // fill speed, pixels per millisecond

  static DefineUI* Get(DefinePanel* panel, toolkit::Component* root, Vector2 rowOrigin, int32_t x, int32_t y,
                       const SlotColors& colors, int32_t screenPos);
  void RefashTheme(toolkit::Component* root, Vector2 rowOrigin, int32_t x, int32_t y, const SlotColors& colors,
                   int32_t screenPos);
  void RefashData(const Bottle& bottle);

  Vector2 TouchXY() const;
  int32_t Vacancy() const;
  WaterUI* TopWater() const;
  int32_t TopWaterSameNum() const;
  int32_t TopWaterSlot() const;
  SlotColors RealColors() const;
  SlotColors ShownColors() const;

  void Select();
  void DisSelect();
  // Pours into `target`; answers the bottle to select next, or null.
  DefineUI* Pour(DefineUI* target);
  void OnUpdate(int32_t tick);
  void CheckOver();
  void ShowArrow();
  // The guide's arrow goes as soon as a pour into this bottle starts: it has shown the way.
  void TakeArrowForPour();
  // At the end of a pour: the arrow goes, if still there, and the guide moves on when this bottle
  // had one.
  void DestroyArrow();
  void ShowBigArrow();
  void DestroyBigArrow();
  void Rotate(float angle, float time);
  // The stream into `target` starts, or (when one runs) stops.
  void DrawingLine(DefineUI* target, int32_t color);
  // The side a pour from `s` into `t` tilts to: 1 right, -1 left (edge bottles pour inwards).
  static int32_t DirOf(const DefineUI& s, const DefineUI& t);

  PoolType GetPoolType() const override { return kPoolType; }
  void Reset() override;

  toolkit::Component* Box = nullptr;
  toolkit::Component* BoxRoot = nullptr;
  toolkit::Object* Top = nullptr;
  toolkit::Component* Arrow = nullptr;
  toolkit::Component* BigArrow = nullptr;
  std::array<Vector2, kMaxLayer> Pos{};
  std::vector<WaterUI*> Waters;
  Vector2 StartXY;
  Vector2 OffPivot;
  toolkit::Component* PanelRoot = nullptr;
  DefinePanel* Panel = nullptr;
  int32_t BottleType = -1;
  float WaterHeight = 0;
  int32_t Dir = 1;
  float PivotX = 0;
  int32_t Poureding = 0;
  int32_t PullWaterNum = 0;
  int32_t ScreenPos = 0;
  int32_t TileX = 0;
  int32_t TileY = 0;
  DrawLine* DrawLine_ = nullptr;
  // A running pour took this bottle's guide arrow; its end moves the guide on.
  bool arrowPoured_ = false;
  // The picture's scale: distances inside it (a layer) times this are playfield units.
  float PicScale = 1;

 private:
  void SetPourPivot();
  void ResetPivot();
  void StartDrain(DefineUI* target, int32_t moved, int32_t remaining, int32_t color);
  void FinishPour(DefineUI* target, int32_t color);
  void Landed(DefineUI* target);
  Vector2 PointOf(const char* child) const;
  Vector2 natural_{1, 1};  // the picture's size in the package
  uint32_t parked_ = 0;
  uint32_t use_ = 0;  // bumped at every return to the pool, so late callbacks of an old use do nothing
};

class DefinePanel {
 public:
  explicit DefinePanel(GameWnd* gameWnd);
  ~DefinePanel();

  void Sync2UI(BottleGroup& group);
  void RefashTheme(BottleGroup& group);
  void RefashData(BottleGroup& group);
  void Sync2Data();
  void SetWin();
  bool HavePoureding() const;
  void OnWaterGuide1(int32_t index);
  void OnWaterGuide2(int32_t index);
  void ShowBigArrow();
  void OnWaterGuideOnlyOne();
  void OnUpdate(int32_t tick);
  void Reset();
  // A tap at a point of the root.
  void OnClickAt(Vector2 local);
  // The playfield's part of the guide: stop the finger and the text.
  void StopGuideHint();
  // A pour into an arrowed bottle has ended while the guide held the screen.
  void GuideTouchBack();

  std::vector<DefineUI*> Defines;
  GameWnd* GameWnd_ = nullptr;
  toolkit::Component* Root = nullptr;
  toolkit::Object* Center = nullptr;
  DefineUI* Select = nullptr;
  Vector2 CenterPos;
  int32_t GuideIndex = -1;
  bool GuideBlocked = false;  // the guide made the screen ignore touches until a pour ends

 private:
  // Fits the board to the screen by shrinking the theme's bottle size in place, so the callers
  // run GameParams::Reset() first.
  void CheckScale(BottleGroup& group);
  void Build(BottleGroup& group, bool fadeNew);
  Vector2 GetRowOrigin(int32_t k, int32_t count, int32_t column, int32_t row, int32_t& screenPos) const;
  void FingerAt(int32_t index);
};

}  // namespace WaterSort
