// Keys of the device's local date: year, month, day of the year, week and month keys.
#pragma once

#include <cstdint>

#include "platform/engine/DeviceClock.h"

class TimeUtils {
 public:
  static int32_t Year();
  static int32_t Month();  // 1..12
  static int32_t Day();    // day of the year, 1..366
  // Year x 100 + month: one key per calendar month.
  static int32_t MonthKey();
  static int32_t DayKey();  // Year x 1000 + day of the year
  // Weekday the year's week numbering starts from (weeks run Sunday to Saturday).
  static int32_t FirstWeekOnYear();
  // (day + FirstWeekOnYear) / 7 + Year x 100; the days before the first Sunday form week 0.
  static int32_t WeekKey();

  // The same keys for a given local date (the tests use these).
  static int32_t MonthKeyOf(const engine::LocalDate& d) { return d.year * 100 + d.month; }
  static int32_t DayKeyOf(const engine::LocalDate& d) { return d.year * 1000 + d.dayOfYear; }
  static int32_t FirstWeekOnYearOf(const engine::LocalDate& d) { return (d.weekday - (d.dayOfYear % 7) + 7) % 7; }
  static int32_t WeekKeyOf(const engine::LocalDate& d) { return (d.dayOfYear + FirstWeekOnYearOf(d)) / 7 + d.year * 100; }

  static engine::LocalDate Today();
};
