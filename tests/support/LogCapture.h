// Collects the log lines written while it exists, for tests that provoke an error.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Log.h"

class LogCapture final : engine::log::Listener {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every line, as "W text" / "E text" / "I text".
  const std::vector<std::string>& Lines() const { return lines_; }
  // Whether some line contains `text`.
  bool Contains(const std::string& text) const;
  int CountContaining(const std::string& text) const;

 private:
  void OnLine(engine::log::Level level, std::string_view text) override;
  std::vector<std::string> lines_;
};
