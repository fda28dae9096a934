/*
 * Puts a repeating shine on a button's "bgimg", as wide as 5% of its longer side (10 for 200 by
 * 80), and does nothing when there is no such image.
 */
#include "framework/ui/Highlight.h"

#include <algorithm>

#include "platform/toolkit/Component.h"
#include "platform/toolkit/Image.h"

void ShineMainButton(toolkit::Object* button) {
  auto* comp = dynamic_cast<toolkit::Component*>(button);
  auto* img = comp ? comp->Get<toolkit::Image>("bgimg") : nullptr;
  if (!img) return;
  toolkit::Image::Shine shine;
  shine.angle = 135;
  shine.width = 0.05f * std::max(img->Width(), img->Height());
  shine.loopSeconds = 3.3f;
  shine.intervalSeconds = 3;
  img->SetShine(shine);
}
