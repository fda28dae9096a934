/*
 * Turns log output into a searchable list: construction subscribes to the engine log, destruction
 * unsubscribes, and each line arriving in between is stored behind a one-letter level tag, which
 * searches also match.
 */
#include "tests/support/LogCapture.h"

LogCapture::LogCapture() { engine::log::AddListener(this); }

LogCapture::~LogCapture() { engine::log::RemoveListener(this); }

void LogCapture::OnLine(engine::log::Level level, std::string_view text) {
  using engine::log::Level;
  char tag = level == Level::Error ? 'E' : level == Level::Warn ? 'W' : 'I';
  lines_.push_back(std::string(1, tag) + " " + std::string(text));
}

bool LogCapture::Contains(const std::string& text) const { return CountContaining(text) > 0; }

int LogCapture::CountContaining(const std::string& text) const {
  int n = 0;
  for (const auto& l : Lines()) n += l.find(text) != std::string::npos;
  return n;
}
