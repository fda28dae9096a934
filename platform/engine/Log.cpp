#include "platform/engine/Log.h"

#include <spdlog/sinks/stdout_sinks.h>

namespace engine::log {

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    auto l = std::make_shared<spdlog::logger>("ws", sink);
    l->set_pattern("[%L] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}

}  // namespace engine::log
