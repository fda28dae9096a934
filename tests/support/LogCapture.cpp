#include "tests/support/LogCapture.h"

#include <spdlog/sinks/base_sink.h>

#include <mutex>

#include "platform/engine/Log.h"

namespace {
class VectorSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  std::vector<std::string> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    char level = msg.level == spdlog::level::err ? 'E' : msg.level == spdlog::level::warn ? 'W' : 'I';
    lines.push_back(std::string(1, level) + " " + std::string(msg.payload.data(), msg.payload.size()));
  }
  void flush_() override {}
};
}  // namespace

LogCapture::LogCapture() : sink_(std::make_shared<VectorSink>()) { engine::log::Logger().sinks().push_back(sink_); }

LogCapture::~LogCapture() {
  auto& sinks = engine::log::Logger().sinks();
  std::erase(sinks, sink_);
}

const std::vector<std::string>& LogCapture::Lines() const { return static_cast<VectorSink&>(*sink_).lines; }

bool LogCapture::Contains(const std::string& text) const { return CountContaining(text) > 0; }

int LogCapture::CountContaining(const std::string& text) const {
  int n = 0;
  for (const auto& l : Lines()) n += l.find(text) != std::string::npos;
  return n;
}
