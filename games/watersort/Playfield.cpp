/*
 * Draws the bottles and turns taps into pours: the first tap lifts a bottle, the next one names
 * the bottle that takes its liquid. A pour settles the outcome at once in RealColor and passes it
 * to the data, while the source's color_index, the colour on show, follows the animation. Tween
 * callbacks lead from one stage to the next: move and tilt, drain, tilt back, land. Layers,
 * streams and bottles come from pools and their pictures are parked between uses, so the callbacks
 * compare a stored use_ with the present one and give up once their object has been reset.
 */
#include "games/watersort/Playfield.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/bus/Msg.h"
#include "framework/effects/Finger.h"
#include "framework/effects/PooledEffects.h"
#include "framework/pools/PoolsMgr.h"
#include "framework/tables/TableManagers.h"
#include "games/watersort/GameEventListen.h"
#include "games/watersort/GameWnd.h"
#include "games/watersort/Parking.h"
#include "games/watersort/model/BottleGroup.h"
#include "games/watersort/model/GameParams.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"

namespace WaterSort {

namespace {

// The list at the end of an entry holds the tilt angles, indexed by the number of layers still
// filled. The emptier the bottle, the further it has to lean: in the first entry 36 degrees at
// four layers and 90 at none.
constexpr std::array<BottleGeometry, 6> kGeometry = {{
    {5, 30, 0, 0.02f, {90, 81, 78, 69, 36}},
    {6, 30, 0.22f, 0, {95, 85, 83, 80, 60}},
    {6, 15, 0.05f, 0.01f, {90, 83, 82, 75, 60}},
    {6, 0, 0.3f, 0.015f, {95, 87, 85, 80, 70}},
    {6, 10, 0.3f, 0, {95, 85, 83, 81, 66}},
    {6, 15, 0.25f, 0.015f, {90, 86, 85, 82, 70}},
}};

// A colour without a record gives a clear tint, so a bad index in the data draws nothing and does
// not crash.
engine::Color ColorOf(int32_t c) {
  BottleColor* record = BottleColorManager::GetSingleData(c);
  return record ? record->GetColor() : engine::Color::Clear();
}

bool Shows(int32_t c) {
  BottleColor* record = BottleColorManager::GetSingleData(c);
  return record && record->ID != 0;
}

void SetHeight(toolkit::Object* o, float h) {
  if (o) o->SetSize(o->Width(), std::max(0.0f, h));
}

// A missing picture of the package stands in as an empty component of the right size, so a
// damaged package leaves the board playable (and the log says what is missing).
std::unique_ptr<toolkit::Component> MakeOrStandIn(const std::string& item, engine::Vector2 size) {
  toolkit::Package::Load("UI/WaterSort");
  auto c = toolkit::Package::Create<toolkit::Component>("WaterSort", item);
  if (c) return c;
  engine::log::Error("WaterSort/{} is missing; the bottle is drawn empty", item);
  c = std::make_unique<toolkit::Component>();
  c->SetSize(size.x, size.y);
  return c;
}

}  // namespace

// The clamp also covers -1, the type of a bottle that has lost its picture: it reads entry 0, and
// a type of 9 reads entry 5.
const BottleGeometry& GeometryOf(int32_t type) { return kGeometry[static_cast<size_t>(std::clamp(type, 0, 5))]; }

// ---------------------------------------------------------------- WaterUI

WaterUI* WaterUI::Get(toolkit::Component* parent, int32_t color, Vector2 pos, float height) {
  WaterUI* w = PoolsMgr::Get<WaterUI>();
  w->SetValue(parent, color, pos, height);
  return w;
}

// Builds the layer's picture on first use and again when the old one has been destroyed. A raw Img
// cannot tell whether its object still lives, so the parking handle is asked. False means that
// there is no stage to hold a picture.
bool WaterUI::EnsureImg() {
  if (Img && Parking::Alive(parked_)) return true;
  Img = nullptr;
  auto made = MakeOrStandIn("Water", {WaterWidth, 60});
  made->SetTouchable(false);
  made->SetPivot(0.5f, 0, true);
  ImgDesc = made->GetChild("img");
  Imging = made->GetChild("imging");
  Pull = made->GetController("Pull");
  // The liquid and its surface stand on the layer's bottom and grow upwards.
  if (ImgDesc) ImgDesc->SetPivot(0.5f, 1, true);
  if (Imging) Imging->SetPivot(0.5f, 1, true);
  auto* stage = toolkit::Stage::Current();
  if (!stage) return false;
  Img = stage->Root().Add(std::move(made));
  parked_ = Parking::Park(Img);
  return parked_ != 0;
}

void WaterUI::SetValue(toolkit::Component* parent, int32_t color, Vector2 pos, float height) {
  if (!EnsureImg()) return;
  Parking::Unpark(Img, parent);
  // A colour index of -1 matches no colour, so Refash sets alpha and tint even if the recycled
  // layer had the same colour before.
  color_index = -1;
  Refash(color, pos, height);
}

void WaterUI::Refash(int32_t color, Vector2 pos, float height) {
  if (color != color_index) {
    color_index = color;
    RealColor = color;
    ChangeColor(color);
  }
  Height = height;
  // ImgingHeight is static, one full mark shared by the layers of all bottles. This works because
  // the bottles on a board have the same type and size.
  ImgingHeight = effect_normal_sp * height;
  if (!Img) return;
  Img->SetXY(pos);
  Img->SetSize(WaterWidth, height);
  Img->SetRotation(0);
  ResetImgDesc();
}

void WaterUI::RefashData(int32_t color) {
  color_index = color;
  RealColor = color;
  ChangeColor(color);
  ResetImgDesc();
}

void WaterUI::ChangeColor(int32_t color) {
  float alpha = Shows(color) ? 1.0f : 0.0f;
  engine::Color tint = ColorOf(color);
  for (toolkit::Object* o : {ImgDesc, Imging}) {
    if (!o) continue;
    o->SetAlpha(alpha);
    o->SetColor(tint);
  }
  // Index 0 is the resting state. CtrlWaterFull therefore has to select index 1 after its call to
  // ChangeColor, not before.
  if (Pull) Pull->SetSelectedIndex(0);
}

// Shows the layer full: clip_ goes to the full mark, which is what FullWater tests. The liquid is
// one unit taller than the layer and stands on its bottom, so it reaches one unit into the layer
// above and leaves no seam.
void WaterUI::ResetImgDesc() {
  clip_ = ImgingHeight;
  if (ImgDesc) {
    ImgDesc->SetSize(WaterWidth, Height + 1);
    ImgDesc->SetXY(WaterWidth * 0.5f, Height);
  }
  if (Imging) {
    Imging->SetSize(Imging->Width() > 0 ? Imging->Width() : WaterWidth, ImgingHeight);
    Imging->SetXY(WaterWidth * 0.5f, Height);
  }
}

// Despite the name this starts a layer at zero height, ready to be filled. Both colours are set at
// once, so the slot counts as taken for the next pour while the liquid is still to come. The
// surface then grows through AddWater, and the liquid itself appears when the full mark is
// reached.
void WaterUI::CtrlWaterFull(int32_t color) {
  color_index = color;
  RealColor = color;
  ChangeColor(color);
  clip_ = 0;
  if (ImgDesc) ImgDesc->SetSize(WaterWidth, 0);
  if (auto* clip = dynamic_cast<toolkit::MovieClip*>(Imging)) clip->SetInterval(0);
  SetHeight(Imging, 0);
  if (Pull) Pull->SetSelectedIndex(1);
  if (Imging) Imging->SetScale(1, 1);
}

// Drains the layer down to `height` and then blanks it. Until the end color_index keeps the old
// colour, so ShownColors still counts the layer as filled. Pour has already set RealColor to 0.
void WaterUI::CtrlWaterZore(float height, float time) {
  if (auto* clip = dynamic_cast<toolkit::MovieClip*>(Imging)) clip->SetInterval(0.033f);
  auto* stage = toolkit::Stage::Current();
  uint32_t use = use_;
  auto done = [this, use] {
    // The layer may have gone back to the pool and be part of another bottle by now; blanking it
    // then would wipe a colour that is not from this pour.
    if (use != use_) return;
    drain_.Clear();
    color_index = 0;
    ChangeColor(0);
    ResetImgDesc();
  };
  if (!stage) {
    done();
    return;
  }
  float fromLiquid = ImgDesc ? ImgDesc->Height() : Height + 1;
  float fromClip = clip_;
  // The surface follows the liquid down, so the layer is seen to drain.
  auto& tw = stage->Tweens().Numbers({fromLiquid, fromClip}, {height, effect_normal_sp * height}, time);
  tw.SetEase(toolkit::Ease::Linear());
  tw.OnUpdate([this, use](const toolkit::Tweener& t) {
    if (use != use_) return;
    SetHeight(ImgDesc, t.Value().x);
    clip_ = t.Value().y;
    SetHeight(Imging, clip_);
  });
  tw.OnComplete(done);
  // The handle is kept so that Reset can stop a drain halfway.
  drain_ = toolkit::TweenManager::HandleOf(tw);
}

// Raises the surface and returns true once the layer is full. Anything above the mark is cut off,
// so a caller can fill a layer at once by passing ImgingHeight.
bool WaterUI::AddWater(float amount) {
  clip_ += amount;
  if (clip_ >= ImgingHeight) {
    if (Pull) Pull->SetSelectedIndex(0);
    ResetImgDesc();
    return true;
  }
  SetHeight(Imging, clip_);
  return false;
}

void WaterUI::PourWaterEffect(int32_t dir) {
  if (Pull) Pull->SetSelectedIndex(1);
  // A horizontal scale of -1 mirrors the surface for a pour to the other side.
  if (Imging) Imging->SetScale(static_cast<float>(dir), 1);
}

void WaterUI::NormalWaterEffect() {
  if (Pull) Pull->SetSelectedIndex(0);
  if (Imging) Imging->SetScale(1, 1);
}

bool WaterUI::FullWater() const { return clip_ >= ImgingHeight; }

void WaterUI::Reset() {
  // The count goes up before the tween is killed, so a callback that the kill might still run
  // finds itself out of date.
  ++use_;
  drain_.Kill();
  drain_.Clear();
  if (Img && Parking::Alive(parked_)) {
    Img->SetRotation(0);
    NormalWaterEffect();
    parked_ = Parking::Park(Img);
  } else {
    // The picture was destroyed together with its parent. With the pointers cleared, the next
    // EnsureImg builds a new one.
    Img = nullptr;
    ImgDesc = nullptr;
    Imging = nullptr;
    Pull = nullptr;
  }
  color_index = -1;
  RealColor = 0;
}

// Drops the pointers without touching the picture, for a bottle whose picture takes its layers
// along. It has to come before Reset, which would otherwise try to park a picture that is gone or
// about to go.
void WaterUI::Forget() {
  Img = nullptr;
  ImgDesc = nullptr;
  Imging = nullptr;
  Pull = nullptr;
  parked_ = 0;
}

// ---------------------------------------------------------------- DrawLine

DrawLine* DrawLine::Get(toolkit::Component* root, Vector2 start, Vector2 end, float width, int32_t color) {
  DrawLine* d = PoolsMgr::Get<DrawLine>();
  if (!d->Line || !Parking::Alive(d->parked_)) {
    auto* stage = toolkit::Stage::Current();
    if (!stage) return d;
    auto g = std::make_unique<toolkit::Graph>();
    g->SetName("_Stream");
    g->SetTouchable(false);
    d->Line = stage->Root().Add(std::move(g));
    d->parked_ = Parking::Park(d->Line);
  }
  // At the origin of the root, the line's own coordinates are those of the root, so start and end
  // can be used as they come.
  d->Line->SetXY(0, 0);
  d->Line->SetSize(1, 1);
  d->Line->DrawLine(start, end, width, ColorOf(color));
  // Below the two pictures of the pour, which were just brought to the front.
  Parking::Unpark(d->Line, root, std::max(0, root->NumChildren() - 2));
  return d;
}

void DrawLine::Reset() {
  if (Line && Parking::Alive(parked_)) {
    parked_ = Parking::Park(Line);
  } else {
    Line = nullptr;
  }
}

// ---------------------------------------------------------------- DefineUI

DefineUI* DefineUI::Get(DefinePanel* panel, toolkit::Component* root, Vector2 rowOrigin, int32_t x, int32_t y,
                        const SlotColors& colors, int32_t screenPos) {
  DefineUI* d = PoolsMgr::Get<DefineUI>();
  d->Panel = panel;
  d->RefashTheme(root, rowOrigin, x, y, colors, screenPos);
  return d;
}

// Puts the bottle on its tile, upright and with the given colours. The picture is rebuilt if the
// type has changed or the old one is gone; otherwise it is reused, so the same call serves new,
// recycled and already placed bottles.
void DefineUI::RefashTheme(toolkit::Component* root, Vector2 rowOrigin, int32_t x, int32_t y,
                           const SlotColors& colors, int32_t screenPos) {
  PanelRoot = root;
  TileX = x;
  TileY = y;
  ScreenPos = screenPos;
  const int32_t type = GameParams::SelectBottleType();
  const bool alive = Box && Parking::Alive(parked_);
  if (BottleType != type || !alive) {
    if (alive) {
      // The layers go with the old picture; their objects start afresh.
      for (WaterUI* w : Waters) {
        w->Forget();
        PoolsMgr::Reset(w);
      }
      Waters.clear();
      Arrow = nullptr;
      BigArrow = nullptr;
      Box->Dispose();
    }
    Box = nullptr;
    auto made = MakeOrStandIn("试管_" + std::to_string(type), BottleThemeData::Size[static_cast<size_t>(type)]);
    made->SetTouchable(false);
    made->SetPivot(0.5f, 0, true);
    // The size as drawn in the package is kept, because the scale is worked out from it: a picture
    // 100 wide that must show 50 wide gets a PicScale of 0.5.
    natural_ = made->Size();
    BoxRoot = made->Get<toolkit::Component>("root");
    Top = made->GetChild("_Top");
    auto* stage = toolkit::Stage::Current();
    if (!stage) return;
    Box = stage->Root().Add(std::move(made));
    // A picture without a "root" child holds the layers itself.
    if (!BoxRoot) BoxRoot = Box;
    parked_ = Parking::Park(Box);
    BottleType = type;
  }
  Parking::Unpark(Box, root);
  // A refresh can arrive in the middle of a move or a fade. The tweens stop where they are, and
  // pivot, angle and alpha are then put back by hand.
  Box->KillTweens(false);
  Box->SetPivot(0.5f, 0, true);
  Box->SetRotation(0);
  Box->SetAlpha(1);
  OffPivot = {};
  const Vector2 real = GameParams::RealBottleSize();
  const Vector2 pitch = GameParams::BottleSize();
  PicScale = natural_.x > 0 ? real.x / natural_.x : 1;
  Box->SetScale(PicScale, natural_.y > 0 ? real.y / natural_.y : 1);
  StartXY = {rowOrigin.x + pitch.x * static_cast<float>(TileX), rowOrigin.y + pitch.y * static_cast<float>(TileY)};
  Box->SetXY(StartXY);
  if (auto* model = Box->GetController("_Model")) model->SetSelectedIndex(GameParams::BgLight() ? 1 : 0);

  // Layer geometry inside the picture's "root".
  float topY = Top ? Top->Y() - (BoxRoot != Box ? BoxRoot->Y() : 0) : BoxRoot->Height() * 0.2f;
  // The space below the top mark is cut into quarters, rounded down. With a root 500 high and no
  // "_Top", topY is 100 and a layer is 100 high, so the layers start at 100, 200, 300 and so on.
  // Layer 0 is the uppermost.
  WaterHeight = std::floor((BoxRoot->Height() - topY) * 0.25f);
  // The rise for one tick and one stream: a layer is full when the ticks add up to PullTime, and
  // in half of that with two streams.
  WaterSp = WaterHeight / static_cast<float>(PullTime);
  for (int i = 0; i < MaxLayer; ++i) Pos[static_cast<size_t>(i)] = {BoxRoot->Width() * 0.5f, topY + static_cast<float>(i) * WaterHeight};
  if (static_cast<int>(Waters.size()) == MaxLayer) {
    for (int i = 0; i < MaxLayer; ++i) Waters[static_cast<size_t>(i)]->Refash(colors[static_cast<size_t>(i)], Pos[static_cast<size_t>(i)], WaterHeight);
  } else {
    for (WaterUI* w : Waters) PoolsMgr::Reset(w);
    Waters.clear();
    for (int i = 0; i < MaxLayer; ++i) {
      Waters.push_back(WaterUI::Get(BoxRoot, colors[static_cast<size_t>(i)], Pos[static_cast<size_t>(i)], WaterHeight));
    }
  }
}

void DefineUI::RefashData(const Bottle& bottle) {
  for (int i = 0; i < MaxLayer && i < static_cast<int>(Waters.size()); ++i) Waters[static_cast<size_t>(i)]->RefashData(bottle[i]);
}

// StartXY is the middle of the tile's top edge, so half a pitch down is the tile's centre. It does
// not follow the picture, and a lifted or travelling bottle is still tapped at its own place.
Vector2 DefineUI::TouchXY() const { return StartXY + Vector2{0, GameParams::BottleSize().y * 0.5f}; }

int32_t DefineUI::Vacancy() const { return WaterSort::Vacancy(ShownColors()); }

WaterUI* DefineUI::TopWater() const {
  const TopRun top = GetTopRun(ShownColors());
  return top.color != 0 ? Waters[static_cast<size_t>(top.layer)] : nullptr;
}

// The colours on show, by which pours are judged. A layer not yet set has -1 and is reported as 0,
// empty.
SlotColors DefineUI::ShownColors() const {
  SlotColors s{};
  for (int i = 0; i < MaxLayer && i < static_cast<int>(Waters.size()); ++i) s[static_cast<size_t>(i)] = std::max(0, Waters[static_cast<size_t>(i)]->color_index);
  return s;
}

// The colours after the pours under way, which is what the data gets. They differ from ShownColors
// in the layers that are still draining.
SlotColors DefineUI::RealColors() const {
  SlotColors s{};
  for (int i = 0; i < MaxLayer && i < static_cast<int>(Waters.size()); ++i) s[static_cast<size_t>(i)] = Waters[static_cast<size_t>(i)]->RealColor;
  return s;
}

int32_t DefineUI::TopWaterSameNum() const { return GetTopRun(ShownColors()).num; }

int32_t DefineUI::TopWaterSlot() const {
  const TopRun top = GetTopRun(ShownColors());
  // An empty bottle gives its lowest layer, the one that would be filled first.
  return top.color != 0 ? top.layer : MaxLayer - 1;
}

void DefineUI::Select() {
  if (!Box) return;
  Box->BringToFront();
  Box->KillTweens(false);
  // WaterHeight is measured inside the picture, so it needs PicScale to become a distance on the
  // board: the bottle rises by one layer as seen.
  Box->TweenMove(StartXY + OffPivot + Vector2{0, -WaterHeight * PicScale}, 0.2f);
  DestroyBigArrow();
}

void DefineUI::DisSelect() {
  // Poureding is 0 at rest, -1 while the bottle itself is pouring or on its way back, and above 0
  // for the number of pours coming in. With -1 the nearest-bottle search passes it over until it
  // has landed.
  Poureding = -1;
  if (!Box) {
    Poureding = 0;
    return;
  }
  uint32_t use = use_;
  Box->KillTweens(false);
  Box->TweenMove(StartXY + OffPivot, 0.25f).OnComplete([this, use] {
    if (use == use_) Poureding = 0;
  });
}

// Gives the side to pour from: 1 holds the source by its right mouth corner, with its body to the
// left of the target, and -1 the reverse. Normally the source stays on the side it came from: from
// x 300 to x 100 gives -1. The first two cases are for the ends of a row, where ScreenPos is 0 at
// the left and 1 at the right: there the body is turned towards the middle so that it does not
// leave the screen.
int32_t DefineUI::DirOf(const DefineUI& s, const DefineUI& t) {
  const bool sameRow = t.TileY == s.TileY;
  if (s.ScreenPos == 1 && (t.ScreenPos == 1 || (sameRow && t.TileX + 1 == s.TileX && t.ScreenPos != 0))) return 1;
  if (s.ScreenPos == 0 && (t.ScreenPos == 0 || (t.TileX <= 1 && t.ScreenPos != 1 && sameRow))) return -1;
  return s.StartXY.x > t.StartXY.x ? -1 : 1;
}

// Moves the pivot from the middle of the top edge to the mouth corner, so the bottle tilts around
// the point where the liquid leaves. The pivot is also the anchor, so the position shifts by the
// same distance and the picture stays where it is. With OffSetX 0.05, Dir 1 and a width of 80, the
// pivot goes from 0.5 to 0.95 and x by 36.
void DefineUI::SetPourPivot() {
  const BottleGeometry& g = GeometryOf(BottleType);
  float px = Dir == 1 ? 1 - g.OffSetX : g.OffSetX;
  PivotX = (0.5f - g.OffSetX) * static_cast<float>(Dir);
  const Vector2 size = GameParams::RealBottleSize();
  OffPivot = {PivotX * size.x, g.OffSetY * size.y};
  if (!Box) return;
  Vector2 old = Box->Pivot();
  Box->SetPivot(px, g.OffSetY, true);
  // The shift is left out when the pivot is already there, or the picture would jump.
  if (old.x != px || old.y != g.OffSetY) Box->SetXY(Box->XY() + OffPivot);
}

// Undoes SetPourPivot. A bottle that has come back to StartXY + OffPivot ends exactly on StartXY;
// OffPivot may be cleared only after that subtraction.
void DefineUI::ResetPivot() {
  if (Box) {
    Vector2 old = Box->Pivot();
    Box->SetPivot(0.5f, 0, true);
    if (old.x != 0.5f || old.y != 0) Box->SetXY(Box->XY() - OffPivot);
  }
  OffPivot = {};
}

// Pours the top run into `t` and returns the bottle that is selected afterwards: none after a
// pour, or `t` when the pour is not allowed but `t` has liquid and is at rest, so the tap changes
// the selection.
DefineUI* DefineUI::Pour(DefineUI* t) {
  const SlotColors from = ShownColors();
  const SlotColors to = t->ShownColors();
  // A bottle without its layers (never shown) takes no liquid.
  const PourJudge judge = t->Waters.size() == MaxLayer ? JudgePour(from, to) : PourJudge{};
  if (!judge.legal) {
    DisSelect();
    if (GetTopRun(to).color != 0 && t->Poureding == 0) {
      t->Select();
      return t;
    }
    return nullptr;
  }
  t->Poureding += 1;
  t->TakeArrowForPour();
  const int32_t moved = judge.moved;
  const int32_t color = judge.color;
  const int32_t slot = GetTopRun(from).layer;
  Poureding = -1;
  // The target has to come to the front last: it then covers the source, and the two are the
  // topmost children, as DrawLine::Get expects.
  if (Box) Box->BringToFront();
  if (t->Box) t->Box->BringToFront();
  Dir = DirOf(*this, *t);
  // The lifting tween must stop before the pivot changes, because it would go on writing positions
  // meant for the old pivot.
  if (Box) Box->KillTweens(false);
  SetPourPivot();
  Waters[static_cast<size_t>(slot)]->PourWaterEffect(Dir);
  // Layers are counted from the top, so this is the number still filled: with a MaxLayer of 4 and
  // the top liquid in layer 1, it is 3.
  const int32_t remaining = MaxLayer - slot;
  int32_t left = moved;
  // The target fills from the bottom up, while the loop after it empties the source from the top
  // down.
  for (int i = MaxLayer - 1; i >= 0 && left > 0; --i) {
    WaterUI* w = t->Waters[static_cast<size_t>(i)];
    if (w->color_index == 0) {
      w->CtrlWaterFull(color);
      --left;
    }
  }
  left = moved;
  for (int i = 0; i < MaxLayer && left > 0; ++i) {
    WaterUI* w = Waters[static_cast<size_t>(i)];
    if (w->color_index != 0) {
      w->RealColor = 0;
      --left;
    }
  }
  Panel->Sync2Data();
  const BottleGeometry& g = GeometryOf(BottleType);
  const uint32_t use = use_;
  const uint32_t tUse = t->use_;
  if (!Box) return nullptr;
  // With the mouth corner as anchor, the target's own x puts the mouth over the middle of the
  // target, one layer's height above its top.
  Box->TweenMove({t->StartXY.x, t->StartXY.y - WaterHeight * PicScale}, 0.35f).OnComplete([=, this] {
    if (use != use_ || tUse != t->use_) return;
    StartDrain(t, moved, remaining, color);
  });
  Rotate(static_cast<float>(Dir) * g.RotateLv[static_cast<size_t>(std::clamp(remaining, 0, 4))], 0.35f);
  return nullptr;
}

// Runs once the source hangs over the target. Tilt, drain and stream share one duration that grows
// with the number of layers moved. The tilt goes on to the angle for what is left: in the first
// geometry entry, two of three layers poured out means from 69 to 81 degrees.
void DefineUI::StartDrain(DefineUI* t, int32_t moved, int32_t remaining, int32_t color) {
  Msg::Send(MsgID::PlayLoopSound, "water-倒水");
  const BottleGeometry& g = GeometryOf(BottleType);
  const float time = static_cast<float>(moved) * PullTimeMs;
  Rotate(static_cast<float>(Dir) * g.RotateLv[static_cast<size_t>(std::clamp(remaining - moved, 0, 4))], time);
  DrawingLine(t, color);
  int32_t left = moved;
  for (int i = 0; i < MaxLayer && left > 0; ++i) {
    WaterUI* w = Waters[static_cast<size_t>(i)];
    if (w->color_index != 0) {
      w->CtrlWaterZore(g.ZoreHeight * GameParams::ScaleSize, time);
      --left;
    }
  }
  const uint32_t use = use_;
  const uint32_t tUse = t->use_;
  auto finish = [=, this] {
    if (use != use_ || tUse != t->use_) return;
    FinishPour(t, color);
  };
  if (auto* stage = toolkit::Stage::Current()) {
    stage->DelayedCall(time, finish);
  } else {
    finish();
  }
}

void DefineUI::FinishPour(DefineUI* t, int32_t color) {
  // The count goes down before DrawingLine is called, because DrawingLine looks at it to see
  // whether this was the last stream into the target.
  t->Poureding -= 1;
  DrawingLine(t, color);
  if (t->Poureding <= 0) Msg::Send(MsgID::StopLoopSound);
  Rotate(0, 0.35f);
  const uint32_t use = use_;
  const uint32_t tUse = t->use_;
  auto landed = [=, this] {
    if (use != use_) return;
    // If the target was reset on the way back, the source must still land, or it would stay busy;
    // it is just told that there is no target.
    Landed(tUse == t->use_ ? t : nullptr);
  };
  if (Box) {
    Box->TweenMove(StartXY + OffPivot, 0.35f).OnComplete(landed);
  }
  // Checked after the last stream has filled the layers up; with another pour still coming in,
  // CheckOver returns and the later pour checks again.
  t->CheckOver();
  if (!Box) landed();
}

void DefineUI::Landed(DefineUI* t) {
  ResetPivot();
  for (WaterUI* w : Waters) w->NormalWaterEffect();
  // Must come before SetWin, which does nothing while a bottle is busy, this one included.
  Poureding = 0;
  // Kept in a local because Reset sets Panel to null, and the lines after SetWin still need it.
  DefinePanel* panel = Panel;
  panel->SetWin();
  if (!t) return;
  const bool hadArrow = t->Arrow != nullptr || t->arrowPoured_;
  t->DestroyArrow();
  // A guide pour into a bottle without an arrow must not leave the screen untouchable.
  if (!hadArrow && panel->GuideBlocked && !panel->HavePoureding()) panel->GuideTouchBack();
}

void DefineUI::Rotate(float angle, float time) {
  auto* stage = toolkit::Stage::Current();
  if (!Box || !stage) return;
  // A tilt still under way ends where it was going, so each step starts from its angle.
  stage->Tweens().Kill(Box, true, toolkit::TweenProp::Rotation);
  Box->TweenRotate(angle, time).SetEase(toolkit::Ease::Linear());
  for (WaterUI* w : Waters) {
    if (!w->Img) continue;
    stage->Tweens().Kill(w->Img, true, toolkit::TweenProp::Rotation);
    // The layers turn back by the same angle in the same time, both linearly, so the liquid stays
    // level at each moment of the tilt.
    w->Img->TweenRotate(-angle, time).SetEase(toolkit::Ease::Linear());
  }
}

Vector2 DefineUI::PointOf(const char* child) const {
  if (!Box) return {};
  toolkit::Object* o = Box->GetChild(child);
  if (!o) {
    // Without the marker: the mouth's corners and the middle of the floor.
    Vector2 s = Box->Size();
    Vector2 p = std::string_view(child) == "_EndPoint1" ? Vector2{0, 0}
                : std::string_view(child) == "_EndPoint2" ? Vector2{s.x, 0}
                                                          : Vector2{s.x * 0.5f, s.y * 0.95f};
    return Box->LocalToGlobal(p);
  }
  return Box->LocalToGlobal(o->XY());
}

// Works as a switch: the call from StartDrain draws the stream, the one from FinishPour takes it
// away. PullWaterNum of the target counts the streams running into it and so sets its filling
// speed.
void DefineUI::DrawingLine(DefineUI* t, int32_t color) {
  if (DrawLine_) {
    PoolsMgr::Reset(DrawLine_);
    DrawLine_ = nullptr;
    t->PullWaterNum = std::max(0, t->PullWaterNum - 1);
    if (t->Poureding <= 0) {
      // The streams have ended: whatever is still filling shows full.
      for (WaterUI* w : t->Waters) {
        if (!w->FullWater()) w->AddWater(WaterUI::ImgingHeight);
      }
    }
    return;
  }
  if (!PanelRoot) return;
  Vector2 start = PointOf(Dir == 1 ? "_EndPoint2" : "_EndPoint1");
  Vector2 bottom = t->PointOf("_BottomPoint");
  Vector2 a = PanelRoot->GlobalToLocal(start);
  // The lower end takes its x from the mouth and its y from the target's floor, so the stream
  // falls straight down.
  Vector2 b = PanelRoot->GlobalToLocal({start.x, bottom.y});
  DrawLine_ = DrawLine::Get(PanelRoot, a, b, GeometryOf(BottleType).LineWidth, color);
  t->PullWaterNum += 1;
}

// Raises the lowest layer that is not yet full, one layer a call, faster with more streams. Empty
// layers rest at the full mark and are passed over, so the water goes to those that CtrlWaterFull
// has started.
void DefineUI::OnUpdate(int32_t tick) {
  if (PullWaterNum <= 0 || tick <= 0) return;
  for (int i = MaxLayer - 1; i >= 0; --i) {
    WaterUI* w = Waters[static_cast<size_t>(i)];
    if (!w->FullWater()) {
      w->AddWater(WaterUI::effect_normal_sp * WaterSp * static_cast<float>(PullWaterNum) * static_cast<float>(tick));
      return;
    }
  }
}

void DefineUI::CheckOver() {
  if (Poureding != 0 || Waters.size() != MaxLayer) return;
  const SlotColors shown = ShownColors();
  // The top layer must hold liquid as well, so an empty bottle is not celebrated, whatever IsOver
  // says of it.
  if (shown[0] == 0 || !IsOver(shown)) return;
  EndCaidai::Get(ScenePoint(PointOf("_BottomPoint")), 200, 200);
  Msg::Send(MsgID::SetVibrator, 15, 170);
  Msg::PlaySound("water-全满一杯");
}

namespace {
// The box owns the marker and the caller gets a borrowed pointer. It is anchored at its bottom
// middle on the box's top edge, so it stands above the bottle. Null means that the package lacks
// the item, and a later call tries again.
toolkit::Component* AddMarker(toolkit::Component* box, const char* item) {
  if (!box) return nullptr;
  toolkit::Package::Load("UI/WaterSort");
  auto a = toolkit::Package::Create<toolkit::Component>("WaterSort", item);
  if (!a) return nullptr;
  a->SetTouchable(false);
  a->SetPivot(0.5f, 1, true);
  a->SetXY(box->Width() * 0.5f, 0);
  return box->Add(std::move(a));
}
}  // namespace

void DefineUI::ShowArrow() {
  if (!Arrow) Arrow = AddMarker(Box, "Arrow");
}

void DefineUI::ShowBigArrow() {
  if (!BigArrow) BigArrow = AddMarker(Box, "引导箭头");
}

void DefineUI::DestroyBigArrow() {
  if (!BigArrow) return;
  BigArrow->Dispose();
  BigArrow = nullptr;
}

// The arrow vanishes when the pour begins, but the guide may go on only after the landing;
// arrowPoured_ remembers it until DestroyArrow sends the message.
void DefineUI::TakeArrowForPour() {
  if (!Arrow) return;
  Arrow->Dispose();
  Arrow = nullptr;
  arrowPoured_ = true;
}

void DefineUI::DestroyArrow() {
  const bool had = Arrow || arrowPoured_;
  if (Arrow) Arrow->Dispose();
  Arrow = nullptr;
  arrowPoured_ = false;
  // Sent last, when the fields are cleared, so a handler can give this same bottle a new arrow.
  if (had) Msg::Send(MsgID::NextGuide1);
}

// Readies the bottle for the pool. A living picture is parked with its type, for RefashTheme to
// use again; a destroyed one leaves BottleType at -1, which forces a new picture.
void DefineUI::Reset() {
  ++use_;
  if (DrawLine_) {
    PoolsMgr::Reset(DrawLine_);
    DrawLine_ = nullptr;
  }
  const bool alive = Box && Parking::Alive(parked_);
  for (WaterUI* w : Waters) {
    // The layers' pictures were children of the lost box, so their pointers must go before the
    // layers are reset.
    if (!alive) w->Forget();
    PoolsMgr::Reset(w);
  }
  Waters.clear();
  if (alive) {
    // The arrows belong to the box. If the box is gone they went with it, and their pointers are
    // just cleared below.
    if (Arrow) Arrow->Dispose();
    if (BigArrow) BigArrow->Dispose();
    Box->SetRotation(0);
    Box->SetPivot(0.5f, 0, true);
    Box->SetAlpha(1);
    parked_ = Parking::Park(Box);
  } else {
    Box = nullptr;
    BoxRoot = nullptr;
    Top = nullptr;
    BottleType = -1;
  }
  Arrow = nullptr;
  BigArrow = nullptr;
  arrowPoured_ = false;
  Poureding = 0;
  PullWaterNum = 0;
  OffPivot = {};
  Panel = nullptr;
  PanelRoot = nullptr;
}

// ---------------------------------------------------------------- DefinePanel

DefinePanel::DefinePanel(GameWnd* gameWnd) : GameWnd_(gameWnd) {
  if (auto* view = gameWnd ? gameWnd->Wnd() : nullptr) {
    Root = view->Get<toolkit::Component>("root");
    Center = view->Find("center");
  }
  if (!Root) {
    engine::log::Error("GameWnd has no component \"root\"; the bottles cannot be shown");
    return;
  }
  // Taps anywhere on the playfield mean the nearest bottle.
  Root->SetOpaque(true);
  Root->SetTouchable(true);
  Root->OnClick([this](toolkit::EventContext& ctx) {
    if (GameWnd_ && GameWnd_->listen && GameWnd_->listen->IsWin()) return;
    ctx.StopPropagation();
    OnClickAt(Root->GlobalToLocal(ctx.Position()));
  });
}

// The bottles are raw pointers from the pool and go back to it through Reset, not here.
DefinePanel::~DefinePanel() = default;

namespace {
// Shrinks the theme's bottle and spacing by `s`. Both fitting steps may shrink: the drain height
// must follow the bottle's whole scale, not the last step's.
void ScaleBottles(float s) {
  GameParams::ScaleSize *= s;
  GameParams::SetRealBottleSize(GameParams::RealBottleSize() * s);
  GameParams::SetOffSet(GameParams::OffSet() * s);
}

// When `count` pitches overflow `room`, shrinks the bottles so that `shares` pitches give the
// overflow back; true when it shrank.
bool ShrinkToFit(float pitch, float count, float shares, float room) {
  // With a pitch of 200, four bottles and a room of 720, 80 are too many: four shares give 20
  // each, the scale is 0.9, and four pitches of 180 fit.
  if (!(pitch * count > room && pitch > 0)) return false;
  const float d = (pitch * count - room) / shares;
  ScaleBottles((pitch - d) / pitch);
  return true;
}

// The height the rows' pictures cover: the pitch between rows, then the last row's picture alone
// (the spacing below it is no part of the board).
float RowsHeight(int32_t rows) {
  // Two rows with a pitch of 300 and a picture of 250 need 550, not 600. No rows count as one.
  return GameParams::BottleSize().y * static_cast<float>(std::max(rows, 1) - 1) + GameParams::RealBottleSize().y;
}
}  // namespace

// Fits the bottle size to the screen and finds the middle of the board. It has to run before
// Build, which reads both.
void DefinePanel::CheckScale(BottleGroup& group) {
  const int32_t count = group.Count();
  const int32_t column = std::max(1, group.RowLength());
  const int32_t n = std::min(column, count);
  auto* stage = toolkit::Stage::Current();
  const float W = stage ? stage->Root().Width() : 720.0f;
  const float H = Center ? Center->Height() : 700.0f;
  if (Center && Root) {
    Vector2 pivot = Center->Pivot();
    CenterPos = Root->GlobalToLocal(Center->LocalToGlobal({pivot.x * Center->Width(), pivot.y * Center->Height()}));
  } else {
    CenterPos = {W * 0.5f, 650};
  }
  GameParams::ScaleSize = 1;
  // The width is fitted first; the height is then measured with the sizes this step leaves.
  ShrinkToFit(GameParams::BottleSize().x, static_cast<float>(n), static_cast<float>(column), W);
  // "center" lies between the tip bubble and the tools: the rows' pictures must stay inside it.
  const float need = RowsHeight(group.Row());
  if (need > H && need > 0) {
    ScaleBottles(H / need);
    CenterPos.y += -0.5f * H * ((Center ? Center->Pivot().y : 0.5f) - 0.5f);
  }
}

Vector2 DefinePanel::GetRowOrigin(int32_t k, int32_t count, int32_t column, int32_t row, int32_t& screenPos) const {
  const Vector2 pitch = GameParams::BottleSize();
  const int32_t tileY = k / column;
  const int32_t tileX = k % column;
  // A last row that is not full is centred by its own length. With 7 bottles in columns of 5,
  // bottle 6 has tile (1, 1) and m = 5 - (10 - 7) = 2, so the row's first bottle stands half a
  // pitch left of the centre and this one half a pitch right.
  const bool shortRow = column * (tileY + 1) > count;
  const int32_t m = shortRow ? column - (column * (tileY + 1) - count) : column;
  screenPos = tileX == 0 ? 0 : (shortRow || tileX == column - 1) ? 1 : 2;
  // Rows centred on "center" by what they show, so the bottles sit in the middle of the area.
  return {CenterPos.x - pitch.x * static_cast<float>(m) * 0.5f + pitch.x * 0.5f, CenterPos.y - RowsHeight(row) * 0.5f};
}

// Bottle k of the group is shown by Defines[k]. Existing ones are placed anew and missing ones are
// added at the end, which keeps the indexes equal; Sync2Data, RefashData and the guide rely on
// that.
void DefinePanel::Build(BottleGroup& group, bool fadeNew) {
  if (!Root) return;
  const int32_t count = group.Count();
  const int32_t column = std::max(1, group.RowLength());
  const int32_t row = group.Row();
  for (int32_t k = 0; k < count; ++k) {
    int32_t screenPos = 0;
    Vector2 origin = GetRowOrigin(k, count, column, row, screenPos);
    const SlotColors& colors = group.Bottles[static_cast<size_t>(k)]->Waters;
    if (k < static_cast<int32_t>(Defines.size())) {
      Defines[static_cast<size_t>(k)]->RefashTheme(Root, origin, k % column, k / column, colors, screenPos);
    } else {
      DefineUI* d = DefineUI::Get(this, Root, origin, k % column, k / column, colors, screenPos);
      Defines.push_back(d);
      if (fadeNew && d->Box) {
        // Transparent at once, or the new bottle would be seen during the delay before its fade.
        d->Box->SetAlpha(0);
        d->Box->TweenFade(1, 0.5f).SetDelay(0.3f);
      }
    }
  }
}

void DefinePanel::Sync2UI(BottleGroup& group) {
  CheckScale(group);
  Build(group, false);
}

void DefinePanel::RefashTheme(BottleGroup& group) {
  Select = nullptr;
  CheckScale(group);
  Build(group, true);
}

void DefinePanel::RefashData(BottleGroup& group) {
  for (int32_t k = 0; k < group.Count() && k < static_cast<int32_t>(Defines.size()); ++k) {
    Defines[static_cast<size_t>(k)]->RefashData(*group.Bottles[static_cast<size_t>(k)]);
  }
}

// Sends the real colours, so a pour still being shown already counts as done in the data.
void DefinePanel::Sync2Data() {
  std::vector<SlotColors> colors;
  colors.reserve(Defines.size());
  for (const DefineUI* d : Defines) colors.push_back(d->RealColors());
  if (GameWnd_ && GameWnd_->listen) GameWnd_->listen->Sync2Data(colors);
}

bool DefinePanel::HavePoureding() const {
  return std::any_of(Defines.begin(), Defines.end(), [](const DefineUI* d) { return d->Poureding != 0; });
}

// Asked for at each landing and passed on when no bottle is busy, so with several pours under way
// the last one to land reports.
void DefinePanel::SetWin() {
  if (HavePoureding()) return;
  if (GameWnd_ && GameWnd_->listen) GameWnd_->listen->SetWin();
}

void DefinePanel::FingerAt(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(Defines.size()) || !Root) return;
  Finger::OnTouch(Root->LocalToGlobal(Defines[static_cast<size_t>(index)]->TouchXY()), nullptr, 9999, 2);
}

void DefinePanel::OnWaterGuide1(int32_t index) {
  // From now on a tap anywhere on the playfield means this bottle, until a pour is tried and
  // OnClickAt sets the index back to -1.
  GuideIndex = index;
  FingerAt(index);
}

void DefinePanel::OnWaterGuide2(int32_t index) {
  OnWaterGuide1(index);
  if (index >= 0 && index < static_cast<int32_t>(Defines.size())) Defines[static_cast<size_t>(index)]->ShowArrow();
}

void DefinePanel::ShowBigArrow() {
  if (!Defines.empty()) Defines[0]->ShowBigArrow();
}

void DefinePanel::OnWaterGuideOnlyOne() {
  OnWaterGuide1(0);
  ShowBigArrow();
}

void DefinePanel::OnUpdate(int32_t tick) {
  for (DefineUI* d : Defines) d->OnUpdate(tick);
}

void DefinePanel::Reset() {
  for (DefineUI* d : Defines) PoolsMgr::Reset(d);
  Defines.clear();
  Select = nullptr;
  GuideIndex = -1;
  GuideBlocked = false;
}

void DefinePanel::StopGuideHint() {
  if (!GameWnd_ || !GameWnd_->listen) return;
  GameWnd_->listen->StopGuide();
  // Only the guide's own text goes; a level's lasting tip stays.
  if (GameWnd_->listen->GuideRunning()) GameWnd_->SetTip("", true);
}

// The counterpart of the DisTouch in OnClickAt, which blocks the screen while a guided pour runs.
void DefinePanel::GuideTouchBack() {
  GuideBlocked = false;
  if (GameWnd_) GameWnd_->CanTouch();
}

void DefinePanel::OnClickAt(Vector2 local) {
  if (GameWnd_ && GameWnd_->listen && GameWnd_->listen->IsWin()) return;
  DefineUI* target = nullptr;
  if (GuideIndex >= 0 && GuideIndex < static_cast<int32_t>(Defines.size())) {
    target = Defines[static_cast<size_t>(GuideIndex)];
  } else {
    float best = 0;
    for (DefineUI* d : Defines) {
      // A bottle that is pouring or returning is passed over. One that is being filled stays a
      // target, so several bottles can pour into it at the same time.
      if (d->Poureding == -1) continue;
      Vector2 delta = d->TouchXY() - local;
      float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y);
      if (!target || dist < best) {
        target = d;
        best = dist;
      }
    }
  }
  if (!target) return;
  if (target == Select) {
    Select->DisSelect();
    Select = nullptr;
    return;
  }
  if (Select) {
    StopGuideHint();
    if (GuideIndex >= 0) {
      if (GameWnd_) GameWnd_->DisTouch();
      GuideBlocked = true;
      GuideIndex = -1;
    }
    const int32_t before = target->Poureding;
    Select = Select->Pour(target);
    // An illegal pour in the guide ends no pour, so nothing would give the screen back.
    if (GuideBlocked && target->Poureding == before && !HavePoureding()) GuideTouchBack();
    return;
  }
  // A bottle still being filled cannot be lifted; the tap then does nothing.
  if (target->Poureding == 0) {
    target->Select();
    Select = target;
    Msg::PlaySound("water-点击瓶子");
    if (GameWnd_ && GameWnd_->listen) GameWnd_->listen->NextGuide();
  }
}

}  // namespace WaterSort
