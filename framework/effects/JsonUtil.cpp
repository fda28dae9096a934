/*
 * Logs a warning for JSON that gave no record, quoting at most its first 80 bytes.
 */
#include "framework/effects/JsonUtil.h"

#include "platform/engine/Log.h"

namespace JsonUtil {

void LogBadJson(std::string_view what, std::string_view error) {
  constexpr size_t kShown = 80;
  engine::log::Warn("JSON record not read ({}): {}{}", error, what.substr(0, kShown),
                    what.size() > kShown ? "..." : "");
}

}  // namespace JsonUtil
