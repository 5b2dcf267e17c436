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
  // Not taken: the inlined conversion's arm for a second of the day more than a day away.
  LocalTimeToFields(static_cast<std::int32_t>(instant / SecondsPerDay),
                    static_cast<std::int32_t>(instant % SecondsPerDay) + offset, daylight, out);
  return true;
}

namespace {

// A date of the table years that names a day its month has: year, month and day of month as a
// conversion gives them.
bool IsProperTableDate(const CalendarFields& f) {
  const CivilTables::Year* entry = TableYear(f.year);
  if (entry == nullptr || static_cast<std::uint32_t>(f.month) > 11) return false;
  return f.monthDay >= 1 &&
         f.monthDay <=
             kCivilTables.monthLength[entry->HasLeapDay()][static_cast<std::size_t>(f.month)];
}

}  // namespace

CHRONOMARK_REGISTER_ARGUMENTS void ReadOnClockOf(CalendarFields& f, std::int32_t daylight) {
  const std::int64_t bias = CurrentZone().settings.daylightBias;
  const std::int64_t shift = (std::int64_t{f.daylight > 0} - std::int64_t{daylight > 0}) * bias;
  // A time of day in range sums in 32 bits and, when the move keeps it within the day on a proper
  // date, leaves the date as it is: only the time of day and the flag change.
  if (IsProperTimeOfDay(f)) {
    const std::int64_t moved = std::int64_t{SecondOfDayOf<std::int32_t>(f)} + shift;
    if (moved >= 0 && moved < SecondsPerDay && IsProperTableDate(f)) {
      SetTimeOfDay(f, static_cast<std::uint32_t>(moved));
      f.daylight = daylight;
      return;
    }
  }
  const std::int64_t secondOfDay = SecondOfDayOf<std::int64_t>(f) + shift;
  LocalTimeToFields(static_cast<std::int32_t>(DayNumberOf(f)),
                    static_cast<std::int32_t>(secondOfDay), daylight, f);
}

}  // namespace chronomark
