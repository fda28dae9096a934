/*
 * Reads the local date afresh for each key, from the player's clock or, without a player, from the
 * device's, so two calls around midnight can belong to different days.
 */
#include "framework/app/TimeUtils.h"

#include "platform/engine/Player.h"

engine::LocalDate TimeUtils::Today() {
  if (auto* player = engine::Player::Current()) return player->Clock().Local();
  return engine::DeviceClock().Local();
}

int32_t TimeUtils::Year() { return Today().year; }
int32_t TimeUtils::Month() { return Today().month; }
int32_t TimeUtils::Day() { return Today().dayOfYear; }
int32_t TimeUtils::MonthKey() { return MonthKeyOf(Today()); }
int32_t TimeUtils::DayKey() { return DayKeyOf(Today()); }
int32_t TimeUtils::FirstWeekOnYear() { return FirstWeekOnYearOf(Today()); }
int32_t TimeUtils::WeekKey() { return WeekKeyOf(Today()); }
