// Components of the resident "UtilsPkg" package that the kit makes from code.
#pragma once

#include <memory>
#include <string_view>

#include "platform/toolkit/Component.h"

// A component of "UtilsPkg", loading the package first if nobody has; null (with the
// toolkit's log line) when it cannot be made.
std::unique_ptr<toolkit::Component> MakeUtilsComponent(std::string_view item);
