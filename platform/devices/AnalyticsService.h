// The analytics stand-in: one JSON line per event appended to events.jsonl in
// the data folder (time, kind, event id and label; level events as their own kinds).
#pragma once

#include <filesystem>
#include <string>

namespace devices {

class AnalyticsService {
 public:
  static AnalyticsService& Get();

  // Starts the service with the app key and channel of the sign text; events before it are dropped.
  void Start(const std::string& appKey, const std::string& channel);
  bool Started() const { return started_; }

  void Event(const std::string& id, const std::string& label);
  void LevelStart(const std::string& level);
  void LevelFinish(const std::string& level);
  void LevelFail(const std::string& level);

  std::filesystem::path File() const;
  int Dropped() const { return dropped_; }
  void Reset();

 private:
  void Append(const char* kind, const std::string& id, const std::string& label);

  bool started_ = false;
  bool warnedUnwritable_ = false;
  bool warnedNotStarted_ = false;
  std::string appKey_;
  std::string channel_;
  int dropped_ = 0;
};

}  // namespace devices
