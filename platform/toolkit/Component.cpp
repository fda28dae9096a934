/*
 * Owns an object's children, controllers and transitions, and passes drawing, hit tests, graying
 * and page changes down to the children. The order of the child vector is the drawing order, and
 * HitTest walks it backwards so that the topmost object wins. Drawing multiplies transforms and
 * alpha on the way down, while hit testing takes the point back through the inverse transforms. A
 * child that is removed is also reported to the transitions through Forget.
 */
#include "platform/toolkit/Component.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/toolkit/Draw.h"

namespace toolkit {

Component::~Component() {
  // Transitions refer to children; they go first. Children go newest first.
  transitions_.clear();
  while (!children_.empty()) children_.pop_back();
}

Object* Component::AddChild(std::unique_ptr<Object> child) { return AddChildAt(std::move(child), NumChildren()); }

// Takes ownership even when it refuses: a child that already has a parent is destroyed on return,
// and the caller gets null. The index is clamped, so with three children 10 appends and -1 inserts
// at the front.
Object* Component::AddChildAt(std::unique_ptr<Object> child, int index) {
  if (!child) return nullptr;
  if (child->parent_) {
    engine::log::Error("toolkit: {} '{}' already has a parent", child->KindName(), child->Name());
    return nullptr;
  }
  Object* raw = child.get();
  raw->parent_ = this;
  index = std::clamp(index, 0, NumChildren());
  children_.insert(children_.begin() + index, std::move(child));
  return raw;
}

// Hands ownership to the caller, so dropping the result destroys the child. An object that is not
// a direct child gives null.
std::unique_ptr<Object> Component::RemoveChild(Object* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  // The transitions must let go of the child here, since the caller may destroy it at once.
  for (auto& t : transitions_) t->Forget(owned.get());
  return owned;
}

void Component::RemoveChildren() {
  // Transitions hear of the children while these are still alive; destroying first would pass them
  // dangling pointers.
  for (auto& t : transitions_) {
    for (const auto& c : children_) t->Forget(c.get());
  }
  while (!children_.empty()) children_.pop_back();
}

Object* Component::GetChildAt(int index) const {
  return index >= 0 && index < NumChildren() ? children_[index].get() : nullptr;
}

int Component::GetChildIndex(const Object* child) const {
  for (int i = 0; i < NumChildren(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return -1;
}

void Component::SetChildIndex(Object* child, int index) {
  int from = GetChildIndex(child);
  if (from < 0) return;
  // The index is the final position, counted after the child is taken out: moving A to 2 in A B C
  // D leaves B C D and then gives B C A D.
  index = std::clamp(index, 0, NumChildren() - 1);
  if (from == index) return;
  auto owned = std::move(children_[from]);
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, std::move(owned));
}

Object* Component::GetChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->Name() == name) return c.get();
  }
  return nullptr;
}

Object* Component::Find(std::string_view path) const {
  const Component* at = this;
  while (true) {
    // Each pass resolves one name: "a/b" finds "a" here and then "b" inside it. Without a slash,
    // substr takes the whole rest and the search ends there.
    auto slash = path.find('/');
    Object* o = at->GetChild(path.substr(0, slash));
    if (!o || slash == std::string_view::npos) return o;
    at = dynamic_cast<Component*>(o);
    if (!at) return nullptr;
    path.remove_prefix(slash + 1);
  }
}

Controller* Component::AddController(std::string name, std::vector<std::string> pages) {
  controllers_.push_back(std::make_unique<Controller>(*this, std::move(name), std::move(pages)));
  return controllers_.back().get();
}

Controller* Component::GetController(std::string_view name) const {
  for (const auto& c : controllers_) {
    if (c->Name() == name) return c.get();
  }
  return nullptr;
}

Transition* Component::AddTransition(std::string name, std::vector<TransitionItem> items) {
  transitions_.push_back(std::make_unique<Transition>(*this, std::move(name), std::move(items)));
  return transitions_.back().get();
}

Transition* Component::GetTransition(std::string_view name) const {
  for (const auto& t : transitions_) {
    if (t->Name() == name) return t.get();
  }
  return nullptr;
}

bool Component::PlayTransition(std::string_view name, std::function<void()> onComplete, int times, float delay) {
  Transition* t = GetTransition(name);
  if (!t) return false;
  t->Play(std::move(onComplete), times, delay);
  return true;
}

void Component::OnControllerChanged(Controller& c) {
  for (const auto& child : children_) child->ApplyGears(c);
}

void Component::SetGrayed(bool g) {
  Object::SetGrayed(g);
  // The flag goes to the children present now; AddChild does not pass it on to later ones.
  for (const auto& c : children_) c->SetGrayed(g);
}

void Component::Draw(DrawContext& ctx, const Affine& world, float alpha) {
  // Fewer than three points enclose no area, so such a mask counts as none, here and in HitTest.
  if (mask_.size() >= 3) {
    ctx.PushClip(mask_, world);
    DrawChildren(ctx, world, alpha);
    ctx.PopClip();
  } else {
    DrawChildren(ctx, world, alpha);
  }
}

void Component::DrawChildren(DrawContext& ctx, const Affine& world, float alpha) {
  for (const auto& c : children_) {
    if (!c->Visible()) continue;
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. A child that is nearly
    // invisible is skipped with its whole subtree.
    float a = alpha * c->Alpha();
    if (a <= 0.002f) continue;
    c->Draw(ctx, world * c->LocalTransform(), a);
  }
}

Object* Component::HitTest(Vector2 local) {
  if (!Visible() || !Touchable()) return nullptr;
  if (mask_.size() >= 3 && !InsideConvex(mask_, local)) return nullptr;
  for (int i = NumChildren() - 1; i >= 0; --i) {
    Object* c = children_[i].get();
    if (!c->Visible() || !c->Touchable()) continue;
    // The inverse transform gives the point in the child's own units: for a child merely shifted
    // by (10, 0), the point (15, 5) becomes (5, 5).
    Vector2 p = c->LocalTransform().Inverse().Apply(local);
    if (Object* hit = c->HitTest(p)) return hit;
  }
  // Reached when no child was hit, so children win over the blocker, even those lying outside its
  // area. The far edges are exclusive: at width 100, x = 100 misses.
  if (opaque_ && local.x >= 0 && local.y >= 0 && local.x < Width() && local.y < Height()) return this;
  return nullptr;
}

}  // namespace toolkit
