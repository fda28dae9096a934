/*
 * Holds the behaviour shared by the nodes of the UI tree: placement matrices, event handlers,
 * tweens, gears and removal. A node's matrix maps its units into its parent's, and the global
 * functions chain these up to the root. Tickers, tweens and deferred destruction go through
 * Stage::Current(), so those calls do less, or nothing, when no stage exists. Ownership lies with
 * the parent: Dispose takes the node out of it and hands it to the stage, which keeps the pointer
 * valid for the rest of the frame's update.
 */
#include "platform/toolkit/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Stage.h"

namespace toolkit {

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Component: return "component";
    case Kind::Image: return "image";
    case Kind::Loader: return "loader";
    case Kind::Text: return "text";
    case Kind::RichText: return "richtext";
    case Kind::Button: return "button";
    case Kind::List: return "list";
    case Kind::ProgressBar: return "progress";
    case Kind::Graph: return "graph";
    case Kind::MovieClip: return "movieclip";
    case Kind::Root: return "root";
  }
  return "object";
}

Object::Object(Kind kind) : kind_(kind) {}

Object::~Object() {
  if (ticker_) RegisterTicker(false);
  if (auto* stage = Stage::Current()) stage->ObjectDestroyed(this);
}

void Object::SetXY(float x, float y) {
  x_ = x;
  y_ = y;
}

// Negative sizes become 0. The new size is stored before OnSizeChanged runs, so overrides can read
// it, and an unchanged size does not call them.
void Object::SetSize(float w, float h) {
  w = std::max(0.0f, w);
  h = std::max(0.0f, h);
  if (w == w_ && h == h_) return;
  w_ = w;
  h_ = h;
  OnSizeChanged();
}

void Object::SetPivot(float px, float py, bool asAnchor) {
  pivotX_ = px;
  pivotY_ = py;
  pivotAsAnchor_ = asAnchor;
}

void Object::SetScale(float sx, float sy) {
  sx_ = sx;
  sy_ = sy;
}

void Object::SetRotation(float degrees) { rotation_ = degrees; }

void Object::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void Object::MakeFullScreen() {
  auto* stage = Stage::Current();
  if (!stage) return;
  const auto& root = stage->Root();
  SetSize(root.Width(), root.Height());
  SetXY(0, 0);
}

void Object::BringToFront() {
  if (parent_) parent_->SetChildIndex(this, parent_->NumChildren() - 1);
}

void Object::Dispose() {
  if (disposed_) return;
  // Set before anything else, so a repeated call returns at once. An object without a parent is
  // only marked and loses its tweens; its owner still has to destroy it.
  disposed_ = true;
  auto* stage = Stage::Current();
  if (stage) stage->Tweens().Kill(this);
  if (parent_) {
    auto owned = parent_->RemoveChild(this);
    if (stage) stage->Bury(std::move(owned));
    // Without a stage nobody defers the destruction; the object goes now.
  }
}

// A 100x50 object at (10, 20), pivot (0.5, 0.5), scale 2: the pivot lies at (60, 45), so tx = 60 -
// 100 = -40 and ty = 45 - 50 = -5, and it grows about its centre. With the pivot as anchor, (10,
// 20) itself is the pivot's place.
Affine Object::LocalTransform() const {
  float px = pivotX_ * w_, py = pivotY_ * h_;
  float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // T(origin) * R * S * T(-pivot), written out.
  float ox = pivotAsAnchor_ ? x_ : x_ + px;
  float oy = pivotAsAnchor_ ? y_ : y_ + py;
  Affine m;
  m.a = cs * sx_;
  m.b = sn * sx_;
  m.c = -sn * sy_;
  m.d = cs * sy_;
  m.tx = ox - (m.a * px + m.c * py);
  m.ty = oy - (m.b * px + m.d * py);
  return m;
}

Affine Object::GlobalTransform() const {
  Affine m = LocalTransform();
  // Each ancestor's matrix goes on the left, so it applies after the child's. The root's own
  // matrix is left out, which keeps the result in design units.
  for (const Object* p = parent_; p && p->kind_ != Kind::Root; p = p->parent_) m = p->LocalTransform() * m;
  return m;
}

Vector2 Object::LocalToGlobal(Vector2 local) const { return GlobalTransform().Apply(local); }

Vector2 Object::GlobalToLocal(Vector2 global) const { return GlobalTransform().Inverse().Apply(global); }

Rect Object::GlobalRect() const { return TransformBounds(GlobalTransform(), {0, 0, w_, h_}); }

bool Object::IsAncestorOf(const Object* other) const {
  for (const Object* p = other ? other->parent_ : nullptr; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

bool Object::OnStage() const {
  for (const Object* p = this; p; p = p->parent_) {
    if (!p->Visible()) return false;
  }
  return true;
}

ListenerId Object::On(EventType type, EventHandler handler) {
  // One counter serves all objects, so an id from one object matches no listener of another.
  static ListenerId next = 1;
  ListenerId id = next++;
  listeners_.push_back({type, id, std::move(handler)});
  return id;
}

void Object::Off(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Object::Off(EventType type) {
  std::erase_if(listeners_, [type](const Listener& l) { return l.type == type; });
}

bool Object::HasListener(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [type](const Listener& l) { return l.type == type; });
}

void Object::Dispatch(EventContext& context) {
  context.sender_ = this;
  // A handler may add or remove handlers: walk by index and stop at the count seen first.
  size_t n = listeners_.size();
  for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
    if (listeners_[i].type != context.type_) continue;
    // Copy: the handler may remove itself.
    EventHandler h = listeners_[i].handler;
    // The loop reads listeners_ again after this call, so the object must outlive it; with a
    // stage, Dispose defers destruction and allows that.
    h(context);
  }
}

void Object::Emit(EventType type) {
  EventContext ctx;
  ctx.type_ = type;
  ctx.initiator_ = this;
  ctx.chainLength_ = HasListener(type) ? 1 : 0;
  Dispatch(ctx);
}

namespace {

TweenManager* Tweens() {
  auto* stage = Stage::Current();
  if (!stage) {
    // Tweens need the stage's clock; a stray call without one is a programmer error.
    engine::log::Error("toolkit: a tween was asked for without a stage");
    // The tween methods return a reference, so some manager has to exist even here.
    static TweenManager orphan;
    return &orphan;
  }
  return &stage->Tweens();
}

}  // namespace

Tweener& Object::TweenMove(Vector2 to, float seconds) { return Tweens()->To(*this, TweenProp::XY, {to.x, to.y}, seconds); }
Tweener& Object::TweenScale(Vector2 to, float seconds) {
  return Tweens()->To(*this, TweenProp::Scale, {to.x, to.y}, seconds);
}
Tweener& Object::TweenRotate(float degrees, float seconds) {
  return Tweens()->To(*this, TweenProp::Rotation, {degrees}, seconds);
}
Tweener& Object::TweenFade(float alpha, float seconds) { return Tweens()->To(*this, TweenProp::Alpha, {alpha}, seconds); }
Tweener& Object::TweenResize(Vector2 size, float seconds) {
  return Tweens()->To(*this, TweenProp::Size, {size.x, size.y}, seconds);
}
void Object::KillTweens(bool complete) {
  if (auto* stage = Stage::Current()) stage->Tweens().Kill(this, complete);
}

Gear& Object::AddGear(GearType type, Controller& controller) {
  // An object keeps one gear per type: adding a second destroys the first, and references to it
  // end.
  std::erase_if(gears_, [type](const auto& g) { return g->Type() == type; });
  gears_.push_back(std::make_unique<Gear>(type, controller));
  gears_.back()->Capture(*this);
  return *gears_.back();
}

void Object::ApplyGears(const Controller& changed) {
  for (const auto& g : gears_) {
    if (&g->GetController() == &changed) g->Apply(*this);
  }
}

Object* Object::HitTest(Vector2 local) {
  if (!Visible() || !touchable_) return nullptr;
  // Left and top edges count, right and bottom do not, so neighbours sharing an edge do not both
  // take the point.
  return (local.x >= 0 && local.y >= 0 && local.x < w_ && local.y < h_) ? this : nullptr;
}

void Object::RegisterTicker(bool on) {
  auto* stage = Stage::Current();
  if (!stage || on == ticker_) return;
  ticker_ = on;
  if (on) {
    stage->AddTicker(this);
  } else {
    stage->RemoveTicker(this);
  }
}

}  // namespace toolkit
