// Controllers (named page switches of a component) and the gears they drive on its children.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/Ease.h"
#include "platform/toolkit/Tween.h"

namespace toolkit {

class Component;
class Object;

class Controller {
 public:
  Controller(Component& owner, std::string name, std::vector<std::string> pages);

  const std::string& Name() const { return name_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int SelectedIndex() const { return selected_; }
  const std::string& SelectedPage() const;
  int PageIndex(std::string_view page) const;  // -1 if absent
  // Selecting applies every gear of this controller and then calls the change handler;
  // an index out of range is logged and ignored.
  void SetSelectedIndex(int index);
  void SetSelectedPage(std::string_view page);
  void OnChanged(std::function<void(Controller&)> cb) { onChanged_ = std::move(cb); }
  Component& Owner() const { return owner_; }

 private:
  Component& owner_;
  std::string name_;
  std::vector<std::string> pages_;
  int selected_ = 0;
  std::function<void(Controller&)> onChanged_;
};

enum class GearType : uint8_t { Display, XY, Size, Look, Color, Text, Icon };

// Per-page values of one property. Pages without a value use the default, which is
// the object's state when the gear was created. Values by type: XY (x, y); Size
// (width, height, scale x, scale y); Look (alpha, rotation, grayed, touchable);
// Color (r, g, b, a).
class Gear {
 public:
  Gear(GearType type, Controller& controller) : type_(type), controller_(&controller) {}

  GearType Type() const { return type_; }
  Controller& GetController() const { return *controller_; }

  void SetDisplayPages(std::vector<int> pages) { displayPages_ = std::move(pages); }
  void SetValue(int page, TweenValue value);
  void SetText(int page, std::string text);
  // Page changes animate instead of jumping (XY, Size, Look's alpha and rotation).
  void SetTween(bool on, float seconds = 0.3f, Ease ease = Ease::QuadOut()) {
    tween_ = on;
    duration_ = seconds;
    ease_ = ease;
  }

  // Takes the object's current state as the default.
  void Capture(const Object& o);
  const TweenValue& Default() const { return default_; }
  void Apply(Object& o) const;

 private:
  struct Page {
    int page;
    TweenValue value;
    std::string text;
  };
  const Page* Find(int page) const;

  GearType type_;
  Controller* controller_;
  std::vector<int> displayPages_;
  std::vector<Page> pages_;
  TweenValue default_;
  std::string defaultText_;
  bool tween_ = false;
  float duration_ = 0.3f;
  Ease ease_ = Ease::QuadOut();
};

}  // namespace toolkit
