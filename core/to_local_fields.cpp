// Time values and instants to local calendar fields. A 32-bit value takes 32-bit arithmetic
// throughout: its daylight-saving state from the zone's buckets, its day and second of day by
// dividing by a constant, the date from the calendar tables.
#include "core/civil_calendar.h"
#include "core/time_core.h"
#include "core/zone_state.h"

namespace chronomark {
namespace {

// Fields of the local time `dayNumber` days and `secondOfDay` seconds after 1970-01-01 00:00:00,
// where secondOfDay may lie a few days either side of [0, 86400).
[[gnu::always_inline]] inline void FillFields(std::int32_t dayNumber, std::int32_t secondOfDay,
                                              std::int32_t daylight, CalendarFields& out) {
  // Floor division by a day. Zone offsets are less than a day, so the carry is -1, 0 or 1 and two
  // compares find it; larger offsets take a 32-bit division.
  std::int32_t carry;
  if (secondOfDay >= -SecondsPerDay && secondOfDay < 2 * SecondsPerDay) [[likely]] {
    carry = std::int32_t{secondOfDay >= SecondsPerDay} - std::int32_t{secondOfDay < 0};
  } else {
    carry = secondOfDay / SecondsPerDay - (secondOfDay % SecondsPerDay < 0);
  }
  secondOfDay = static_cast<std::int32_t>(secondOfDay - std::int64_t{carry} * SecondsPerDay);
  // Wrapping: a date read back from fields the host scribbled over may lie anywhere.
  const std::int32_t day = static_cast<std::int32_t>(static_cast<std::uint32_t>(dayNumber) +
                                                     static_cast<std::uint32_t>(carry));
  CivilDate date;
  if (!TableCivilFromDays(day, date)) [[unlikely]] {
    date = CivilFromDays(day);
  }
  const std::uint32_t sod = static_cast<std::uint32_t>(secondOfDay);  // [0, 86399]
  const std::uint32_t minutes = sod / 60;
  out.second = static_cast<std::int32_t>(sod - minutes * 60);
  out.minute = static_cast<std::int32_t>(minutes % 60);
  out.hour = static_cast<std::int32_t>(sod / 3600);
  out.monthDay = date.monthDay;
  out.month = date.month;
  out.year = static_cast<std::int32_t>(static_cast<std::uint32_t>(date.year) - 1900u);
  out.weekDay = date.weekDay;
  out.yearDay = date.yearDay;
  out.daylight = daylight;
}

}  // namespace

bool ToLocalFields(TimeValue t, CalendarFields& out) {
  const ActiveZone& zone = CurrentZone();
  const bool daylight = IsDaylightAtValue(zone, t);
  const std::int32_t offset = daylight ? zone.daylightOffsetEast : zone.standardOffsetEast;
  FillFields(static_cast<std::int32_t>(t / 86400u), static_cast<std::int32_t>(t % 86400u) + offset,
             daylight, out);
  return true;
}

bool InstantToLocalFields(std::int64_t instant, CalendarFields& out) {
  if (instant < 0 || instant > LargestConvertibleInstant) return false;
  if (instant <= 0xFFFFFFFF) return ToLocalFields(static_cast<TimeValue>(instant), out);
  // Beyond 32 bits (normalisations past 2106 only): 64-bit division.
  const ActiveZone& zone = CurrentZone();
  const bool daylight = IsDaylightByRule(zone, instant);
  const std::int32_t offset = daylight ? zone.daylightOffsetEast : zone.standardOffsetEast;
  FillFields(static_cast<std::int32_t>(instant / SecondsPerDay),
             static_cast<std::int32_t>(instant % SecondsPerDay) + offset, daylight, out);
  return true;
}

void LocalTimeToFields(std::int32_t dayNumber, std::int32_t secondOfDay, std::int32_t daylight,
                       CalendarFields& out) {
  FillFields(dayNumber, secondOfDay, daylight, out);
}

}  // namespace chronomark
