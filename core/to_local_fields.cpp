// Instants beyond the 32-bit range to local calendar fields, and fields read on the other clock;
// the 32-bit path, ToLocalFields, is inline in core/time_core.h.
#include "core/civil_calendar.h"
#include "core/time_core.h"
#include "core/zone_state.h"

namespace chronomark {

bool InstantToLocalFields(std::int64_t instant, CalendarFields& out) {
  if (instant < 0 || instant > LargestConvertibleInstant) return false;
  if (FitsTimeValue(instant)) return ToLocalFields(static_cast<TimeValue>(instant), out);
  // Beyond 32 bits (normalisations past 2106 only): 64-bit division.
  const ActiveZone& zone = CurrentZone();
  const bool daylight = IsDaylightByRule(zone, instant);
  const std::int32_t offset = daylight ? zone.daylightOffsetEast : zone.standardOffsetEast;
  LocalTimeToFields(static_cast<std::int32_t>(instant / SecondsPerDay),
                    static_cast<std::int32_t>(instant % SecondsPerDay) + offset, daylight, out);
  return true;
}

CHRONOMARK_REGISTER_ARGUMENTS void ReadOnClockOf(CalendarFields& f, std::int32_t daylight) {
  const std::int64_t bias = CurrentZone().settings.daylightBias;
  const std::int64_t shift = (std::int64_t{f.daylight > 0} - std::int64_t{daylight > 0}) * bias;
  const std::int64_t secondOfDay = (std::int64_t{f.hour} * 60 + f.minute) * 60 + f.second + shift;
  LocalTimeToFields(static_cast<std::int32_t>(DayNumberOf(f)),
                    static_cast<std::int32_t>(secondOfDay), daylight, f);
}

}  // namespace chronomark
