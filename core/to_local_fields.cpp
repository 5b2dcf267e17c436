// Time values and instants to local calendar fields.
#include "core/civil_calendar.h"
#include "core/time_core.h"
#include "core/zone_state.h"

namespace chronomark {
namespace {

// Fields of the local time `dayNumber` days and `secondOfDay` seconds after 1970-01-01 00:00:00,
// where secondOfDay may lie a few days either side of [0, 86400).
void FillFields(std::int32_t dayNumber, std::int32_t secondOfDay, std::int32_t daylight,
                CalendarFields& out) {
  // Floor division with 32-bit arithmetic: secondOfDay is within a few days of [0, 86400).
  std::int32_t carry = secondOfDay / SecondsPerDay;
  secondOfDay -= carry * SecondsPerDay;
  if (secondOfDay < 0) secondOfDay += SecondsPerDay, --carry;
  const CivilDate date = CivilFromDays(dayNumber + carry);
  const std::uint32_t sod = static_cast<std::uint32_t>(secondOfDay);  // [0, 86399]
  out.second = static_cast<std::int32_t>(sod % 60);
  out.minute = static_cast<std::int32_t>(sod / 60 % 60);
  out.hour = static_cast<std::int32_t>(sod / 3600);
  out.monthDay = date.monthDay;
  out.month = date.month;
  out.year = date.year - 1900;
  out.weekDay = date.weekDay;
  out.yearDay = date.yearDay;
  out.daylight = daylight;
}

// Seconds east of UTC that the local clock shows at the UTC instant s, and the daylight flag.
std::int32_t LocalOffsetAt(const ActiveZone& zone, std::int64_t s, std::int32_t& daylight) {
  const ZoneSettings& settings = zone.settings;
  daylight = IsDaylightAt(zone, s) ? 1 : 0;
  return -settings.standardOffsetWest - (daylight ? settings.daylightBias : 0);
}

}  // namespace

bool ToLocalFields(TimeValue t, CalendarFields& out) {
  std::int32_t daylight = 0;
  const std::int32_t offset = LocalOffsetAt(CurrentZone(), t, daylight);
  FillFields(static_cast<std::int32_t>(t / 86400u), static_cast<std::int32_t>(t % 86400u) + offset,
             daylight, out);
  return true;
}

bool InstantToLocalFields(std::int64_t instant, CalendarFields& out) {
  if (instant < 0 || instant > LargestConvertibleInstant) return false;
  if (instant <= 0xFFFFFFFF) return ToLocalFields(static_cast<TimeValue>(instant), out);
  std::int32_t daylight = 0;
  const std::int32_t offset = LocalOffsetAt(CurrentZone(), instant, daylight);
  FillFields(static_cast<std::int32_t>(instant / SecondsPerDay),
             static_cast<std::int32_t>(instant % SecondsPerDay) + offset, daylight, out);
  return true;
}

}  // namespace chronomark
