/*
 * Formats log lines and passes them through one spdlog logger to stderr and to a sink of our own.
 * That sink first copies the line into a fixed ring of recent lines, then calls the registered
 * listeners. CopyTail reads the ring through an atomic count alone, without going through the
 * logger or its locks.
 */
#include "platform/engine/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::log {

namespace {

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Off: break;
  }
  return spdlog::level::off;
}

// Narrows spdlog's wider scale: trace and debug become Info, and critical becomes Error.
Level FromSpd(spdlog::level::level_enum level) {
  if (level <= spdlog::level::info) return Level::Info;
  if (level == spdlog::level::warn) return Level::Warn;
  if (level == spdlog::level::err || level == spdlog::level::critical) return Level::Error;
  return Level::Off;
}

// The last lines, in fixed slots that a signal handler can read without locks: a writer fills a
// slot, then publishes it by bumping the count.
constexpr std::size_t kTailLines = 32;
constexpr std::size_t kTailWidth = 240;
char gTail[kTailLines][kTailWidth];
std::atomic<std::size_t> gTailCount{0};

void RememberLine(Level level, std::string_view text) {
  std::size_t n = gTailCount.load(std::memory_order_relaxed);
  char* slot = gTail[n % kTailLines];
  const char tag = level == Level::Error ? 'E' : level == Level::Warn ? 'W' : 'I';
  slot[0] = '[';
  slot[1] = tag;
  slot[2] = ']';
  slot[3] = ' ';
  // Four bytes go to the "[E] " tag and one to the terminator, so at most 235 bytes of text are
  // kept.
  std::size_t len = std::min(text.size(), kTailWidth - 5);
  std::memcpy(slot + 4, text.data(), len);
  // Keeps each remembered line on a single line, as CopyTail separates them by newlines.
  for (std::size_t k = 4; k < 4 + len; ++k) {
    if (slot[k] == '\n') slot[k] = ' ';
  }
  slot[4 + len] = '\0';
  // Pairs with the acquire load in CopyTail: a reader that sees the new count also sees the bytes
  // written before it.
  gTailCount.store(n + 1, std::memory_order_release);
}

// Hands every line to the registered listeners.
class ListenerSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  void Add(Listener* l) {
    // The same mutex guards delivery, so the list cannot change while sink_it_ walks it.
    std::lock_guard lock(mutex_);
    listeners.push_back(l);
  }
  void Remove(Listener* l) {
    std::lock_guard lock(mutex_);
    std::erase(listeners, l);
  }

 protected:
  // Runs under the base sink's mutex, which is not recursive: a listener must not log, add or
  // remove listeners from OnLine.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    Level level = FromSpd(msg.level);
    std::string_view text(msg.payload.data(), msg.payload.size());
    RememberLine(level, text);
    for (Listener* l : listeners) l->OnLine(level, text);
  }
  void flush_() override {}

 private:
  std::vector<Listener*> listeners;
};

struct Backend {
  // Kept here as well as in the logger, so AddListener and RemoveListener can reach the sink by
  // its own type.
  std::shared_ptr<ListenerSink> listeners = std::make_shared<ListenerSink>();
  std::shared_ptr<spdlog::logger> logger;
  Backend() {
    auto err = std::make_shared<spdlog::sinks::stderr_sink_st>();
    logger = std::make_shared<spdlog::logger>("ws", spdlog::sinks_init_list{err, listeners});
    logger->set_pattern("[%L] %v");
    logger->set_level(spdlog::level::info);
  }
};

Backend& Get() {
  // Built on first use, so logging works even during static initialisation.
  static Backend backend;
  return backend;
}

void AddArg(fmt::dynamic_format_arg_store<fmt::format_context>& store, const Arg& a) {
  switch (a.kind) {
    case Arg::Kind::Int: store.push_back(a.i); break;
    case Arg::Kind::Uint: store.push_back(a.u); break;
    case Arg::Kind::Float: store.push_back(a.f); break;
    // Bool and char both travel in `i`; restoring their types prints "true" or a letter instead of
    // a number.
    case Arg::Kind::Bool: store.push_back(a.i != 0); break;
    case Arg::Kind::Char: store.push_back(static_cast<char>(a.i)); break;
    case Arg::Kind::Text: store.push_back(fmt::string_view(a.s.data, a.s.size)); break;
    case Arg::Kind::Pointer: store.push_back(a.p); break;
  }
}

}  // namespace

std::string FormatText(std::string_view format, const Arg* args, std::size_t count) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  store.reserve(count, 0);
  for (std::size_t k = 0; k < count; ++k) AddArg(store, args[k]);
  // Format checks only the number of fields at compile time, so a specifier that does not suit its
  // argument, such as "{:d}" for text, throws here.
  try {
    return fmt::vformat(fmt::string_view(format.data(), format.size()), store);
  } catch (const fmt::format_error&) {
    return std::string(format);
  }
}

void Write(Level level, std::string_view text) {
  // The text goes in as an argument, so braces inside it are not parsed as fields.
  Get().logger->log(ToSpd(level), "{}", text);
}

void Write(Level level, std::string_view format, const Arg* args, std::size_t count) {
  auto& logger = *Get().logger;
  // Skips the formatting work for a line that would be dropped.
  if (!logger.should_log(ToSpd(level))) return;
  logger.log(ToSpd(level), "{}", FormatText(format, args, count));
}

void SetLevel(Level level) { Get().logger->set_level(ToSpd(level)); }

Level GetLevel() { return FromSpd(Get().logger->level()); }

void AddListener(Listener* listener) { Get().listeners->Add(listener); }

void RemoveListener(Listener* listener) { Get().listeners->Remove(listener); }

std::size_t CopyTail(char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t n = gTailCount.load(std::memory_order_acquire);
  // After 40 lines the ring holds 8 to 39, so the copy starts at 8.
  std::size_t first = n > kTailLines ? n - kTailLines : 0;
  std::size_t used = 0;
  for (std::size_t k = first; k < n; ++k) {
    const char* line = gTail[k % kTailLines];
    std::size_t len = strnlen(line, kTailWidth);
    // Leaves room for the newline and the final terminator; a line that does not fit ends the copy
    // whole, never cut.
    if (used + len + 1 >= capacity) break;
    std::memcpy(out + used, line, len);
    used += len;
    out[used++] = '\n';
  }
  out[used] = '\0';
  return used;
}

}  // namespace engine::log
