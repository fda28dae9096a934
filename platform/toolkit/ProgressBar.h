// A progress bar: a component whose child "bar" grows with value/max and whose
// optional text "title" shows the progress.
#pragma once

#include "platform/toolkit/Component.h"

namespace toolkit {

enum class ProgressTitle : uint8_t { Percent, ValueAndMax, Value, Max };

class ProgressBar : public Component {
 public:
  ProgressBar() : Component(Kind::ProgressBar) {}
  // Finds "bar" and "title" and takes the bar's width as the full width.
  void Setup();

  double Value() const { return value_; }
  double Max() const { return max_; }
  void SetValue(double v);
  void SetMax(double m);
  void SetTitleType(ProgressTitle t) { titleType_ = t; Update(); }
  // Moves the value over time; the bar follows every frame.
  Tweener& TweenValue(double to, float seconds);

 private:
  void Update();
  Object* bar_ = nullptr;
  Object* title_ = nullptr;
  float fullWidth_ = 0;
  double value_ = 0;
  double max_ = 100;
  ProgressTitle titleType_ = ProgressTitle::Percent;
};

}  // namespace toolkit
