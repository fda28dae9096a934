/*
 * Loads its packages one after another; a failed load is logged and the next still follows.
 */
#include "framework/ui/UIPkgMgr.h"

#include "platform/engine/Log.h"
#include "platform/toolkit/Package.h"

void UIPkgMgr::InitMgr() {
  for (const char* path : {"UI/WaterSort", "UI/UtilsPkg"}) {
    if (!toolkit::Package::Load(path)) engine::log::Error("resident package {} could not be loaded", path);
  }
}
