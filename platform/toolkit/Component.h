// A component: an object with children, controllers, transitions and an optional convex mask.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Object.h"
#include "platform/toolkit/Transition.h"

namespace toolkit {

class Component : public Object {
 public:
  Component() : Object(Kind::Component) {}
  explicit Component(Kind kind) : Object(kind) {}
  ~Component() override;

  // Children, drawn first to last (the last is on top).
  Object* AddChild(std::unique_ptr<Object> child);
  Object* AddChildAt(std::unique_ptr<Object> child, int index);
  template <typename T>
  T* Add(std::unique_ptr<T> child) {
    return static_cast<T*>(AddChild(std::move(child)));
  }
  std::unique_ptr<Object> RemoveChild(Object* child);
  void RemoveChildren();
  int NumChildren() const { return static_cast<int>(children_.size()); }
  Object* GetChildAt(int index) const;
  int GetChildIndex(const Object* child) const;
  void SetChildIndex(Object* child, int index);
  // The first direct child of that name, or null.
  Object* GetChild(std::string_view name) const;
  // A descendant by names separated by '/': "_BtmPanel/title".
  Object* Find(std::string_view path) const;
  // A child of that name and type (null when absent or of another type).
  template <typename T>
  T* Get(std::string_view path) const {
    return dynamic_cast<T*>(Find(path));
  }
  std::span<const std::unique_ptr<Object>> Children() const { return children_; }

  Controller* AddController(std::string name, std::vector<std::string> pages);
  Controller* GetController(std::string_view name) const;
  const std::vector<std::unique_ptr<Controller>>& Controllers() const { return controllers_; }

  Transition* AddTransition(std::string name, std::vector<TransitionItem> items);
  Transition* GetTransition(std::string_view name) const;
  // Plays a transition by name; false (and nothing runs) when there is none.
  bool PlayTransition(std::string_view name, std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  const std::vector<std::unique_ptr<Transition>>& Transitions() const { return transitions_; }

  // An opaque component catches touches on its whole area (a blocker); otherwise only its children do.
  bool Opaque() const { return opaque_; }
  void SetOpaque(bool on) { opaque_ = on; }
  // Children are clipped to this convex polygon (local units); empty turns the mask off.
  void SetMask(std::vector<Vector2> convexPolygon) { mask_ = std::move(convexPolygon); }
  const std::vector<Vector2>& Mask() const { return mask_; }

  // Called by a controller after it changed page.
  virtual void OnControllerChanged(Controller& c);

  void Draw(DrawContext& ctx, const Affine& world, float alpha) override;
  Object* HitTest(Vector2 local) override;
  void SetGrayed(bool g) override;

 protected:
  virtual void DrawChildren(DrawContext& ctx, const Affine& world, float alpha);
  std::vector<std::unique_ptr<Object>> children_;

 private:
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<std::unique_ptr<Transition>> transitions_;
  std::vector<Vector2> mask_;
  bool opaque_ = false;
};

}  // namespace toolkit
