/*
 * Turns a value and a maximum into the width of one child and the text of another. Each setter
 * stores its input and recomputes both, and a tween takes the same path through SetValue.
 */
#include "platform/toolkit/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/toolkit/Stage.h"

namespace toolkit {

void ProgressBar::Setup() {
  bar_ = GetChild("bar");
  title_ = GetChild("title");
  // Read once as the width at ratio 1, so the bar must still have its full width here; Update
  // scales this number, not the current width.
  fullWidth_ = bar_ ? bar_->Width() : 0;
  Update();
}

void ProgressBar::SetValue(double v) {
  value_ = v;
  Update();
}

void ProgressBar::SetMax(double m) {
  max_ = m;
  Update();
}

Tweener& ProgressBar::TweenValue(double to, float seconds) {
  auto& tweens = Stage::Current()->Tweens();
  tweens.Kill(this, false, TweenProp::None);
  // Targeting this bar (with no property) makes its destruction end the tween.
  return tweens.FromTo(*this, TweenProp::None, {static_cast<float>(value_)}, {static_cast<float>(to)}, seconds)
      .SetEase(Ease::Linear())
      .OnUpdate([this](const Tweener& t) { SetValue(t.Value().x); });
}

void ProgressBar::Update() {
  // A maximum of zero or less gives an empty bar instead of a division by zero. 150 of 100 clamps
  // to 1, though the Value title still prints 150.
  double ratio = max_ > 0 ? std::clamp(value_ / max_, 0.0, 1.0) : 0.0;
  if (bar_) bar_->SetSize(static_cast<float>(fullWidth_ * ratio), bar_->Height());
  if (!title_) return;
  auto whole = [](double v) { return std::to_string(static_cast<long long>(std::llround(v))); };
  switch (titleType_) {
    case ProgressTitle::Percent: title_->SetText(whole(ratio * 100) + "%"); break;
    case ProgressTitle::ValueAndMax: title_->SetText(whole(value_) + "/" + whole(max_)); break;
    case ProgressTitle::Value: title_->SetText(whole(value_)); break;
    case ProgressTitle::Max: title_->SetText(whole(max_)); break;
  }
}

}  // namespace toolkit
