// Test helpers for zone settings written as a TZ string writes them: the rule dates Mm.w.d, Jn
// and n, and the settings of a zone with or without daylight saving. H is an hour in seconds; a
// rule's time is 02:00 unless given.
#ifndef CHRONOMARK_TESTS_CORE_RULE_FIXTURE_H
#define CHRONOMARK_TESTS_CORE_RULE_FIXTURE_H

#include <cstdint>

#include "core/zone_settings.h"

namespace chronomark::testing_rules {

inline constexpr std::int32_t H = 3600;

// Mm.w.d: weekday `weekDay` (0 = Sunday) of week `week` (5 = last) of `month` (1-12).
inline DateRule Mwd(int month, int week, int weekDay, std::int32_t time = 2 * H) {
  DateRule r;
  r.kind = DateRule::Kind::MonthWeekDay;
  r.month = static_cast<std::int8_t>(month);
  r.week = static_cast<std::int8_t>(week);
  r.weekDay = static_cast<std::int8_t>(weekDay);
  r.time = time;
  return r;
}

// Jn or n: day `day` of the year, counted as `kind` counts it.
inline DateRule DayOfYear(DateRule::Kind kind, int day, std::int32_t time) {
  DateRule r;
  r.kind = kind;
  r.day = static_cast<std::int16_t>(day);
  r.time = time;
  return r;
}
inline DateRule Julian(int day, std::int32_t time = 2 * H) {
  return DayOfYear(DateRule::Kind::Julian, day, time);
}
inline DateRule ZeroBased(int day, std::int32_t time = 2 * H) {
  return DayOfYear(DateRule::Kind::ZeroBased, day, time);
}

// A zone `west` seconds west of UTC all year.
inline ZoneSettings Standard(std::int32_t west) {
  ZoneSettings z;
  z.standardOffsetWest = west;
  return z;
}

// A zone `west` seconds west of UTC whose daylight time reads `bias` seconds more, from `start`
// to `end`.
inline ZoneSettings Daylight(std::int32_t west, std::int32_t bias, DateRule start, DateRule end) {
  return ZoneSettings{west, true, bias, start, end};
}

}  // namespace chronomark::testing_rules

#endif  // CHRONOMARK_TESTS_CORE_RULE_FIXTURE_H
