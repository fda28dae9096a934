/*
 * Turns each game event into a line of a local log, with the public event calls all going through
 * Append. Start must come first: until then Append only counts the event as dropped. Each of the
 * two kinds of loss is logged once, while the counter keeps rising.
 */
#include "platform/devices/AnalyticsService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/devices/Environment.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

namespace devices {

AnalyticsService& AnalyticsService::Get() {
  static AnalyticsService service;
  return service;
}

// Assigns over the single instance, so references from Get stay valid; the event file is left
// alone.
void AnalyticsService::Reset() { *this = AnalyticsService(); }

void AnalyticsService::Start(const std::string& appKey, const std::string& channel) {
  appKey_ = appKey;
  channel_ = channel;
  started_ = true;
  engine::log::Info("analytics started (channel {})", channel);
}

std::filesystem::path AnalyticsService::File() const { return Environment::Get().dataDir / "events.jsonl"; }

void AnalyticsService::Append(const char* kind, const std::string& id, const std::string& label) {
  if (!started_) {
    ++dropped_;
    if (!warnedNotStarted_) engine::log::Info("analytics is off; events are dropped");
    warnedNotStarted_ = true;
    return;
  }
  auto* player = engine::Player::Current();
  // Without a current player the time is written as 0.
  nlohmann::json line = {{"time", player ? player->Clock().UnixMs() : 0}, {"kind", kind}};
  if (!id.empty()) line["id"] = id;
  line["label"] = label;
  const std::filesystem::path file = File();
  std::ofstream out(file, std::ios::app);
  // Invalid UTF-8 is replaced, where the default handler would throw; newlines inside a label are
  // escaped, keeping one record per line.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // A failed open also ends up here, because the stream stays in its failed state.
  if (!out.good()) {
    ++dropped_;
    if (!warnedUnwritable_) engine::log::Error("analytics: {} cannot be written; events are dropped", file.string());
    warnedUnwritable_ = true;
  }
}

void AnalyticsService::Event(const std::string& id, const std::string& label) { Append("event", id, label); }
void AnalyticsService::LevelStart(const std::string& level) { Append("level_start", "", level); }
void AnalyticsService::LevelFinish(const std::string& level) { Append("level_finish", "", level); }
void AnalyticsService::LevelFail(const std::string& level) { Append("level_fail", "", level); }

}  // namespace devices
