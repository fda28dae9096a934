// A button: a component with a title ("title"), an icon ("icon"), an optional
// controller "button" whose pages "up"/"down" show its state, and check or radio modes.
#pragma once

#include "platform/toolkit/Component.h"

namespace toolkit {

class Loader;
class TextField;

enum class ButtonMode : uint8_t { Common, Check, Radio };

class Button : public Component {
 public:
  Button() : Component(Kind::Button) {}

  // Finds "title", "icon" and the "button" controller; the package builder calls it.
  void Setup();

  std::string_view Title() const;
  void SetTitle(std::string title);
  std::string_view Text() const override { return Title(); }
  void SetText(std::string text) override { SetTitle(std::move(text)); }
  std::string_view Icon() const override;
  void SetIcon(std::string url) override;
  TextField* TitleField() const { return title_; }
  Loader* IconLoader() const { return icon_; }

  ButtonMode Mode() const { return mode_; }
  void SetMode(ButtonMode mode) { mode_ = mode; }
  bool Selected() const { return selected_; }
  // Changing the selection sends a Changed event.
  void SetSelected(bool on);
  // Pressed buttons shrink to this scale (1 = no effect).
  void SetDownScale(float s) { downScale_ = s; }

  void OnPress(bool down) override;
  // The stage tells a button it was clicked before its handlers run.
  void Clicked();

 private:
  void ShowState();
  TextField* title_ = nullptr;
  Loader* icon_ = nullptr;
  Controller* state_ = nullptr;
  ButtonMode mode_ = ButtonMode::Common;
  bool selected_ = false;
  bool down_ = false;
  float downScale_ = 1;
  Vector2 upScale_{1, 1};
};

}  // namespace toolkit
