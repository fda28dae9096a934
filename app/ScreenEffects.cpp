#include "app/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/UIRoot.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Stage.h"

namespace {
constexpr float kMaxDim = 0.45f;
}  // namespace

ScreenEffects::~ScreenEffects() {
  if (dim_ && !dim_->IsDisposed()) dim_->Dispose();
}

void ScreenEffects::Shake(int64_t ms) {
  toolkit::Component& root = stage_.Root();
  float seconds = std::clamp(static_cast<float>(ms) / 1000.0f, 0.05f, 0.5f);
  stage_.Tweens()
      .Numbers({0}, {1}, seconds)
      .OnUpdate([&root](const toolkit::Tweener& t) {
        float k = t.Value().x;
        float amp = 6.0f * (1.0f - k);
        root.SetXY(amp * std::sin(k * 60.0f), amp * std::cos(k * 47.0f));
      })
      .OnComplete([&root] { root.SetXY(0, 0); });
}

void ScreenEffects::SetBrightness(float value) {
  // The stand-in for a darker screen only hints at it: enough to notice, never so much that a
  // window cannot be read, and the window asking the player back stays bright above it.
  float dark = std::min(1.0f - std::clamp(value, 0.0f, 1.0f), kMaxDim);
  if (UIRoot::inst && UIRoot::inst->UIRoot_) {
    UIRoot::inst->SetDim(dark);
    return;
  }
  if (!dim_ || dim_->IsDisposed()) {
    auto g = std::make_unique<toolkit::Graph>();
    g->SetName("Dimmer");
    g->SetSize(toolkit::Stage::kDesignWidth, toolkit::Stage::kDesignHeight);
    g->SetTouchable(false);
    dim_ = stage_.Root().Add(std::move(g));
  }
  // Never fully black: the player must still see where to tap.
  dim_->DrawRect(0, toolkit::Color::Clear(), toolkit::Color{0, 0, 0, dark});
  dim_->SetVisible(dark > 0.001f);
  dim_->BringToFront();
}
