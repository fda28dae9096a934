/*
 * Supplies wall-clock time from the system clock plus a shift, or from a pinned value that ignores
 * the shift. Local dates are derived from that same time, so Advance moves both.
 */
#include "platform/engine/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace engine {

int64_t DeviceClock::UnixMs() const {
  if (fixedMs_) return *fixedMs_;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + offsetMs_;
}

void DeviceClock::Advance(int64_t ms) {
  if (fixedMs_) {
    *fixedMs_ += ms;
  } else {
    offsetMs_ += ms;
  }
}

LocalDate DeviceClock::Local() const { return LocalFromUnix(UnixMs(), utcOffsetMinutes_); }

LocalDate DeviceClock::LocalFromUnix(int64_t unixMs, std::optional<int> utcOffsetMinutes) {
  std::time_t secs = static_cast<std::time_t>(unixMs / 1000);
  std::tm tm{};
  // Shifting the seconds and then reading them as UTC gives local time without the system zone: 90
  // minutes adds 5400 seconds.
  if (utcOffsetMinutes) {
    secs += static_cast<std::time_t>(*utcOffsetMinutes) * 60;
    gmtime_r(&secs, &tm);
  } else {
    localtime_r(&secs, &tm);
  }
  LocalDate d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.dayOfYear = tm.tm_yday + 1;
  d.weekday = tm.tm_wday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

}  // namespace engine
