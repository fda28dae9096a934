// The device's wall clock and local date; tests and whole-app runs can pin it.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

struct LocalDate {
  int year = 1970;
  int month = 1;      // 1..12
  int day = 1;        // day of the month, 1..31
  int dayOfYear = 1;  // 1..366
  int weekday = 4;    // 0 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class DeviceClock {
 public:
  // Unix time in milliseconds (UTC).
  int64_t UnixMs() const;
  LocalDate Local() const;

  // Pins the clock to a moment; from then on it moves only by Advance.
  void SetFixed(int64_t unixMs) { fixedMs_ = unixMs; }
  void Advance(int64_t ms);
  bool IsFixed() const { return fixedMs_.has_value(); }
  // Local time as UTC plus this offset instead of the system's zone.
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }

  static LocalDate LocalFromUnix(int64_t unixMs, std::optional<int> utcOffsetMinutes);

 private:
  std::optional<int64_t> fixedMs_;
  int64_t offsetMs_ = 0;
  std::optional<int> utcOffsetMinutes_;
};

}  // namespace engine
