#include <gtest/gtest.h>

#include "framework/app/TimeUtils.h"

namespace {

engine::LocalDate Date(int year, int month, int dayOfYear, int weekday) {
  engine::LocalDate d;
  d.year = year;
  d.month = month;
  d.dayOfYear = dayOfYear;
  d.weekday = weekday;
  return d;
}

TEST(TimeUtils, WeeksRunSundayToSaturdayFromWeekZero) {
  // 2024 began on a Monday: 1-6 January are week 0, Sunday 7 January starts week 1.
  struct {
    int day, weekday, week;
  } cases[] = {{1, 1, 0}, {6, 6, 0}, {7, 0, 1}, {13, 6, 1}, {14, 0, 2}, {366, 2, 52}};
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtils::WeekKeyOf(Date(2024, 1, c.day, c.weekday)), 2024 * 100 + c.week) << "day " << c.day;
  }
  // 2023 began on a Sunday: the first day is already week 1.
  EXPECT_EQ(TimeUtils::WeekKeyOf(Date(2023, 1, 1, 0)), 2023 * 100 + 1);
}

TEST(TimeUtils, MonthKeysNeverRepeatAcrossYears) {
  EXPECT_EQ(TimeUtils::MonthKeyOf(Date(2026, 11, 305, 0)), 202611);
  EXPECT_NE(TimeUtils::MonthKeyOf(Date(2026, 11, 305, 0)), TimeUtils::MonthKeyOf(Date(2027, 1, 1, 5)));
  EXPECT_NE(TimeUtils::MonthKeyOf(Date(2026, 12, 335, 2)), TimeUtils::MonthKeyOf(Date(2027, 2, 32, 1)));
  EXPECT_EQ(TimeUtils::DayKeyOf(Date(2026, 12, 356, 2)), 2026356);
}

TEST(TimeUtils, LocalDateFromTheDeviceClock) {
  // 2026-12-22 12:00 UTC, read with a fixed zone of UTC+2.
  auto d = engine::DeviceClock::LocalFromUnix(1797940800000LL, 120);
  EXPECT_EQ(d.year, 2026);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 22);
  EXPECT_EQ(d.dayOfYear, 356);
  EXPECT_EQ(d.weekday, 2);
  EXPECT_EQ(d.hour, 14);
}

}  // namespace
