/*
 * Starts the flash on a button's "bgimg" image; a null button or one that is no Component is
 * ignored.
 */
#include "framework/effects/MainButtonShine.h"

#include "framework/effects/ShaderUtils.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Image.h"

void ShineMainButton(toolkit::Object* button) {
  auto* comp = dynamic_cast<toolkit::Component*>(button);
  if (auto* img = comp ? comp->Get<toolkit::Image>("bgimg") : nullptr) ShaderUtils::SetFlash(img, 135, 0.05f, 3.3f, 3);
}
