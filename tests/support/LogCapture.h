// Collects the log lines written while it exists, for tests that provoke an error.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace spdlog::sinks {
class sink;
}

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every line, as "W text" / "E text" / "I text".
  const std::vector<std::string>& Lines() const;
  // Whether some line contains `text`.
  bool Contains(const std::string& text) const;
  int CountContaining(const std::string& text) const;

 private:
  std::shared_ptr<spdlog::sinks::sink> sink_;
};
