#include "framework/effects/UtilsPkg.h"

#include "platform/toolkit/Package.h"

std::unique_ptr<toolkit::Component> MakeUtilsComponent(std::string_view item) {
  if (!toolkit::Package::Get("UtilsPkg")) toolkit::Package::Load("UI/UtilsPkg");
  return toolkit::Package::Create<toolkit::Component>("UtilsPkg", item);
}
