// The base of every object of the retained UI tree: placement, look, touch and events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/toolkit/Events.h"
#include "platform/toolkit/Geometry.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {

using engine::Color;

class Component;
class DrawContext;
class Gear;
class Controller;
enum class GearType : uint8_t;

enum class Kind : uint8_t { Component, Image, Loader, Text, RichText, Button, List, ProgressBar, Graph, MovieClip, Root };
std::string_view KindName(Kind kind);

class Object {
 public:
  explicit Object(Kind kind);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Kind GetKind() const { return kind_; }
  std::string_view KindName() const { return toolkit::KindName(kind_); }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Component* Parent() const { return parent_; }

  // Placement in the parent, in design units. (x, y) is the top-left corner, or the
  // pivot's place when the pivot acts as anchor; scale and rotation turn about the pivot.
  float X() const { return x_; }
  float Y() const { return y_; }
  Vector2 XY() const { return {x_, y_}; }
  void SetXY(float x, float y);
  void SetXY(Vector2 p) { SetXY(p.x, p.y); }
  void SetX(float x) { SetXY(x, y_); }
  void SetY(float y) { SetXY(x_, y); }
  float Width() const { return w_; }
  float Height() const { return h_; }
  Vector2 Size() const { return {w_, h_}; }
  void SetSize(float w, float h);
  Vector2 Pivot() const { return {pivotX_, pivotY_}; }
  void SetPivot(float px, float py, bool asAnchor = false);
  Vector2 Scale() const { return {sx_, sy_}; }
  void SetScale(float sx, float sy);
  float Rotation() const { return rotation_; }  // degrees, clockwise on screen
  void SetRotation(float degrees);
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // Visible as set, and not hidden by a display gear.
  bool Visible() const { return visible_ && gearVisible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool Touchable() const { return touchable_; }
  void SetTouchable(bool t) { touchable_ = t; }
  bool Grayed() const { return grayed_; }
  virtual void SetGrayed(bool g) { grayed_ = g; }
  bool Draggable() const { return draggable_; }
  void SetDraggable(bool d) { draggable_ = d; }

  // The colour of the kinds that have one (image tint, graph fill, text); white elsewhere.
  virtual Color GetColor() const { return Color::White(); }
  virtual void SetColor(Color) {}
  // The text of text fields and button titles; the localization's setters call SetText.
  virtual std::string_view Text() const { return {}; }
  virtual void SetText(std::string) {}
  // The icon address of loaders and buttons.
  virtual std::string_view Icon() const { return {}; }
  virtual void SetIcon(std::string) {}

  // Makes the object as large as the root (the whole screen in design units) and puts it at the origin.
  void MakeFullScreen();
  // Raises the object above its siblings.
  void BringToFront();
  // Detaches from the parent and destroys the object at the end of the frame's update;
  // until then the pointer stays valid and IsDisposed() answers true.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  // Coordinates: local units of this object <-> design coordinates of the root.
  Affine LocalTransform() const;
  Affine GlobalTransform() const;
  Vector2 LocalToGlobal(Vector2 local) const;
  Vector2 GlobalToLocal(Vector2 global) const;
  // Axis-aligned bounds on the root, in design units.
  Rect GlobalRect() const;
  bool IsAncestorOf(const Object* other) const;
  // Visible here and in every ancestor.
  bool OnStage() const;

  // Events. Handlers may open, close or dispose anything, including this object.
  ListenerId On(EventType type, EventHandler handler);
  ListenerId OnClick(EventHandler handler) { return On(EventType::Click, std::move(handler)); }
  void Off(ListenerId id);
  void Off(EventType type);
  bool HasListener(EventType type) const;
  // Calls this object's own handlers of the context's type (no bubbling).
  void Dispatch(EventContext& context);
  // Sends an event of this type to this object's own handlers (Changed and the like).
  void Emit(EventType type);

  // Tweens of this object's properties on the stage's clock.
  Tweener& TweenMove(Vector2 to, float seconds);
  Tweener& TweenScale(Vector2 to, float seconds);
  Tweener& TweenRotate(float degrees, float seconds);
  Tweener& TweenFade(float alpha, float seconds);
  Tweener& TweenResize(Vector2 size, float seconds);
  void KillTweens(bool complete = false);

  // Gears: page-driven values of this object owned by a controller of its parent.
  Gear& AddGear(GearType type, Controller& controller);
  void ApplyGears(const Controller& changed);
  void SetGearVisible(bool v) { gearVisible_ = v; }

  // Where the object came from ("Package/Component/child"), for log lines.
  const std::string& Origin() const { return origin_; }
  void SetOrigin(std::string origin) { origin_ = std::move(origin); }

  // Drawing and hit testing; `world` maps local units to screen pixels.
  virtual void Draw(DrawContext& ctx, const Affine& world, float alpha) {}
  // The top-most touchable object at `local` (in this object's units), or null.
  virtual Object* HitTest(Vector2 local);
  // Called by the stage while the finger presses this object or its children.
  virtual void OnPress(bool down) {}
  // Per-frame update for objects registered as tickers (movie clips).
  virtual void Tick(float dt) {}

 protected:
  virtual void OnSizeChanged() {}
  void RegisterTicker(bool on);

 private:
  friend class Component;
  Kind kind_;
  Component* parent_ = nullptr;
  std::string name_;
  std::string origin_;
  float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  float pivotX_ = 0, pivotY_ = 0;
  float sx_ = 1, sy_ = 1, rotation_ = 0, alpha_ = 1;
  bool pivotAsAnchor_ = false;
  bool visible_ = true;
  bool gearVisible_ = true;
  bool touchable_ = true;
  bool grayed_ = false;
  bool draggable_ = false;
  bool disposed_ = false;
  bool ticker_ = false;
  struct Listener {
    EventType type;
    ListenerId id;
    EventHandler handler;
  };
  std::vector<Listener> listeners_;
  std::vector<std::unique_ptr<Gear>> gears_;
};

}  // namespace toolkit
