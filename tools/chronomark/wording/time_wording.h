// How the command writes times for the zone's report and warnings: clock readings and offsets
// (hh:mm, with :ss only when the seconds are not 0), durations in words, dates and wall-clock
// readings of calendar fields, and a daylight-saving rule in words.
//
//   ClockText(-5400)        "-01:30"
//   FormatUtcOffset(20700)  "UTC+05:45"
//   DurationText(5400)      "1 hour 30 minutes"
//   WallText(fields)        "Sun 2024-03-31 02:00:00"
//   DescribeRule(zone)      "from the last Sunday of March, 02:00 standard time, to ..."
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_WORDING_TIME_WORDING_H
#define CHRONOMARK_TOOLS_CHRONOMARK_WORDING_TIME_WORDING_H

#include <cstdint>
#include <string>
#include <string_view>

#include "core/time_core.h"
#include "core/zone_settings.h"

namespace chronomark::tool {

// A number of seconds (at least 0) as hours, minutes and seconds; the hours are not bounded.
struct ClockParts {
  std::int64_t hours;
  std::int32_t minutes;  // [0, 59]
  std::int32_t seconds;  // [0, 59]
};
constexpr ClockParts SplitClock(std::int64_t magnitude) {
  return {magnitude / 3600, static_cast<std::int32_t>(magnitude / 60 % 60),
          static_cast<std::int32_t>(magnitude % 60)};
}

// "January" for 0, "Sunday" for 0; empty outside 0-11 and 0-6.
std::string_view MonthName(std::int32_t month);
std::string_view WeekdayName(std::int32_t weekDay);

std::string TwoDigits(std::int32_t n);  // "05", "12", "123"

// hh:mm, with :ss when the seconds are not 0, and a '-' before a negative amount: "02:00",
// "26:00", "-01:00:30".
std::string ClockText(std::int32_t seconds);

std::string FormatUtcOffset(std::int32_t secondsEast);  // "UTC+01:00", "UTC-03:30", "UTC+00:00:30"

// "1 hour", "30 minutes", "2 hours 30 minutes", "10 seconds", "0 seconds"; seconds >= 0.
std::string DurationText(std::int64_t seconds);

std::string DateText(const CalendarFields& f);       // "2024-03-31"
std::string TimeOfDayText(const CalendarFields& f);  // "02:00:00"
std::string DateTimeText(const CalendarFields& f);   // "2024-03-31 02:00:00"
std::string WallText(const CalendarFields& f);       // "Sun 2024-03-31 02:00:00"

std::string DescribeRule(const ZoneSettings& zone);

// A count of seconds since 1970-01-01 00:00 on a clock without offset (an instant in UTC, or a
// wall time) as calendar fields, the weekday included, and back.
CalendarFields FieldsOfSeconds(std::int64_t seconds);
std::int64_t SecondsOfFields(const CalendarFields& f);  // "from the last Sunday of March, ..."

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_WORDING_TIME_WORDING_H
