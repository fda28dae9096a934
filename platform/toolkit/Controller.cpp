/*
 * Keeps the selected page of a controller and writes the matching property values to objects.
 * Selecting a new page notifies the owning component, which calls ApplyGears on its children; a
 * gear's Apply reads the page index back from its controller. Capture records the values used for
 * pages without an entry, so it has to run before page values alter the object.
 */
#include "platform/toolkit/Controller.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Stage.h"

namespace toolkit {

Controller::Controller(Component& owner, std::string name, std::vector<std::string> pages)
    : owner_(owner), name_(std::move(name)), pages_(std::move(pages)) {}

const std::string& Controller::SelectedPage() const {
  // The result is a reference, so the empty answer needs a string that outlives the call. A
  // controller without pages ends up here, because its index is still 0.
  static const std::string kNone;
  return selected_ >= 0 && selected_ < PageCount() ? pages_[selected_] : kNone;
}

int Controller::PageIndex(std::string_view page) const {
  for (int i = 0; i < PageCount(); ++i) {
    if (pages_[i] == page) return i;
  }
  return -1;
}

void Controller::SetSelectedIndex(int index) {
  if (index < 0 || index >= PageCount()) {
    engine::log::Warn("toolkit: controller '{}' of '{}' has no page {}", name_, owner_.Origin(), index);
    return;
  }
  // Stops a handler that selects the same page again from recursing. As the index starts at 0,
  // selecting page 0 on a new controller applies no gears.
  if (index == selected_) return;
  // The index is stored before anyone is told, because gears read it during the notification.
  selected_ = index;
  owner_.OnControllerChanged(*this);
  if (onChanged_) onChanged_(*this);
}

void Controller::SetSelectedPage(std::string_view page) {
  int i = PageIndex(page);
  if (i < 0) {
    engine::log::Warn("toolkit: controller '{}' of '{}' has no page '{}'", name_, owner_.Origin(), page);
    return;
  }
  SetSelectedIndex(i);
}

// A page has at most one entry, so a second value for it replaces the first and keeps its text.
void Gear::SetValue(int page, TweenValue value) {
  for (auto& p : pages_) {
    if (p.page == page) {
      p.value = value;
      return;
    }
  }
  pages_.push_back({page, value, {}});
}

void Gear::SetText(int page, std::string text) {
  for (auto& p : pages_) {
    if (p.page == page) {
      p.text = std::move(text);
      return;
    }
  }
  pages_.push_back({page, {}, std::move(text)});
}

const Gear::Page* Gear::Find(int page) const {
  for (const auto& p : pages_) {
    if (p.page == page) return &p;
  }
  return nullptr;
}

void Gear::Capture(const Object& o) {
  switch (type_) {
    case GearType::Display: break;
    case GearType::XY: default_ = {o.X(), o.Y()}; break;
    case GearType::Size: default_ = {o.Width(), o.Height(), o.Scale().x, o.Scale().y}; break;
    case GearType::Look:
      // Flags are packed as 1 and 0 beside the numbers, and Apply turns them back with a test
      // against 0.
      default_ = {o.Alpha(), o.Rotation(), o.Grayed() ? 1.0f : 0.0f, o.Touchable() ? 1.0f : 0.0f};
      break;
    case GearType::Color: {
      Color c = o.GetColor();
      default_ = {c.r, c.g, c.b, c.a};
      break;
    }
    case GearType::Text: defaultText_ = std::string(o.Text()); break;
    case GearType::Icon: defaultText_ = std::string(o.Icon()); break;
  }
}

void Gear::Apply(Object& o) const {
  int page = controller_->SelectedIndex();
  if (type_ == GearType::Display) {
    // The object shows on the listed pages alone, so an empty list hides it whatever page is
    // selected.
    o.SetGearVisible(std::find(displayPages_.begin(), displayPages_.end(), page) != displayPages_.end());
    return;
  }
  const Page* p = Find(page);
  const TweenValue& v = p ? p->value : default_;
  const std::string& text = p ? p->text : defaultText_;
  auto* stage = Stage::Current();
  // Tweens are run by the stage, so without a current one, or with no duration, the value is
  // written at once.
  bool animate = tween_ && stage && duration_ > 0;
  // Tweens the property there (after stopping a tween of it still running), or sets it at once.
  auto drive = [&](TweenProp prop, const TweenValue& to, bool killRunning) {
    if (!animate) {
      WriteProp(o, prop, to);
      return;
    }
    if (killRunning) stage->Tweens().Kill(&o, false, prop);
    stage->Tweens().To(o, prop, to, duration_).SetEase(ease_);
  };
  switch (type_) {
    case GearType::XY: drive(TweenProp::XY, v, true); break;
    case GearType::Size:
      drive(TweenProp::Size, v, true);
      // The scale is written directly and jumps to the new page's value even while the size
      // animates.
      o.SetScale(v.z, v.w);
      break;
    case GearType::Look:
      drive(TweenProp::Alpha, {v.x}, true);
      drive(TweenProp::Rotation, {v.y}, false);
      o.SetGrayed(v.z != 0);
      o.SetTouchable(v.w != 0);
      break;
    case GearType::Color: o.SetColor({v.x, v.y, v.z, v.w}); break;
    case GearType::Text: o.SetText(text); break;
    case GearType::Icon: o.SetIcon(text); break;
    case GearType::Display: break;
  }
}

}  // namespace toolkit
