// Local calendar fields to an instant: the fields carry linearly, the wall time is read as
// standard time, then as daylight time where the flag or the rule says so.
#include "core/civil_calendar.h"
#include "core/time_core.h"
#include "core/zone_state.h"

namespace chronomark {
namespace {

// Years since 1900 that the normaliser accepts: 1969 to 3000.
constexpr bool YearAccepted(std::int64_t yearsSince1900) {
  return yearsSince1900 >= 69 && yearsSince1900 <= 1100;
}

}  // namespace

std::optional<std::int64_t> NormalizeFields(CalendarFields& f) {
  std::int64_t year = f.year;
  if (!YearAccepted(year)) return std::nullopt;
  if (f.month < 0 || f.month > 11) {
    year += f.month / 12;
    f.month %= 12;  // the sign of the month
    if (f.month < 0) f.month += 12, --year;
    if (!YearAccepted(year)) return std::nullopt;
  }
  // The day, hour, minute and second carry linearly; signed 64 bits hold any 32-bit fields.
  const std::int64_t days = DaysFromCivil(year + 1900, f.month) + f.monthDay - 1;
  const std::int64_t wall = ((days * 24 + f.hour) * 60 + f.minute) * 60 + f.second;

  const ActiveZone& zone = CurrentZone();
  std::int64_t s = wall + zone.settings.standardOffsetWest;  // the wall time read as standard time
  if (s < 0 || s > LargestConvertibleInstant) return std::nullopt;
  if (f.daylight > 0 || (f.daylight < 0 && IsDaylightAt(zone, s))) {
    s += zone.settings.daylightBias;
    if (s < 0) return std::nullopt;
  }
  if (!InstantToLocalFields(s, f)) return std::nullopt;
  return s;
}

}  // namespace chronomark
