// The platform log: info, warning and error lines on stderr (stdout belongs to the driver).
#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

namespace engine::log {

// The shared logger; created on first use with a stderr sink.
spdlog::logger& Logger();

inline void Info(std::string_view text) { Logger().info("{}", text); }
inline void Warn(std::string_view text) { Logger().warn("{}", text); }
inline void Error(std::string_view text) { Logger().error("{}", text); }

template <typename... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().info(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Logger().error(fmt, std::forward<Args>(args)...);
}

}  // namespace engine::log
