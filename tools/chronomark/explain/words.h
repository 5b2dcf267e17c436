// How explanations write times for a game author: the zone's clocks by name, dates with month
// names, readings of time values, values as the host and the module see them, counts and
// distances.
//
//   clocks.Name(false)          "standard time (CET, UTC+01:00)"; "UTC" in UTC
//   ReadingWords(clocks, f)     "Sunday 31 March 2024 01:00:00, standard time (CET, UTC+01:00)"
//   ValueWords(clocks, t)       "1711843200 (Sunday 31 March 2024 01:00:00, standard time ...)"
//                               "-2 (as a time value 4294967294, Sunday 7 February 2106 06:28:14
//                               UTC)"
//   DistanceWords(t, r)         "1 day later than t", "23 hours later than t"
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WORDS_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WORDS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time_core.h"

namespace chronomark::tool {

// The zone in use as explanations name its clocks, read once per explained line.
struct ZoneClocks {
  const ActiveZone* zone;
  std::string standardName;  // as its TZ rule writes it ("CET", "+01"); empty where none
  std::string daylightName;

  static ZoneClocks InUse();

  bool ObservesDaylight() const { return zone->settings.observesDaylight; }
  std::int32_t OffsetEast(bool daylight) const {
    return daylight ? zone->daylightOffsetEast : zone->standardOffsetEast;
  }
  // The local fields of t in this zone, as ToLocalFields gives them.
  CalendarFields Reading(TimeValue t) const {
    CalendarFields f;
    ValueToLocalFields(*zone, t, IsDaylightAtValue(*zone, t), f);
    return f;
  }
  // "standard time (CET, UTC+01:00)", "daylight time (UTC+02:00)"; in a zone without daylight
  // saving "CET (UTC+01:00)", "UTC+05:30" or "UTC".
  std::string Name(bool daylight) const;
};

std::string DateWords(const CalendarFields& f);      // "31 March 2024"
std::string DayDateWords(const CalendarFields& f);   // "Sunday 31 March 2024"
std::string TimeWords(const CalendarFields& f);      // "02:30", "01:59:30"
std::string DateTimeWords(const CalendarFields& f);  // "31 March 2024 02:30"
std::string ReadingWords(const ZoneClocks& clocks, const CalendarFields& f);
std::string ValueWords(const ZoneClocks& clocks, TimeValue t);
// The reading alone, after the host's number where it sees the value as negative:
// "Sunday 31 March 2024 01:00:00, ...", "-2 as a time value 4294967294, Sunday 7 February ...".
std::string ValueReadingWords(const ZoneClocks& clocks, TimeValue t);
// A time value by its number alone, both spellings where the host sees it as negative:
// "1711843200", "-2 (as a time value 4294967294)".
std::string NumberWords(TimeValue t);
std::string CountWords(std::int64_t n, const char* unit);      // "1 month", "3 days", "-2 hours"
std::string ListWords(const std::vector<std::string>& parts);  // "a, b and c"
// A length of time in days, hours, minutes and seconds: "1 day", "2 hours 30 minutes".
std::string LengthWords(std::int64_t seconds);
// "1 day later than t", "the same time value as t".
std::string DistanceWords(TimeValue from, TimeValue to, const char* fromName);

// Whether a wall time lies in the years 1 to 9999, where it has a date to write.
bool IsDatable(std::int64_t wall);
// Its date and time where it has one, else the side of those years it lies on:
// "31 March 2024 02:30", "a date after the year 9999".
std::string WallDateTimeWords(std::int64_t wall);

// Fields whose day may lie past the end of their month (31 February), a proper time of day and a
// month in 0-11: the date as written and the date it rolls over to; nullopt for any other fields.
struct MonthEnd {
  std::string asked;   // "31 February 2024"
  std::string rolled;  // "2 March 2024"
};
std::optional<MonthEnd> MonthEndOf(const CalendarFields& f);

// Whether fields name a date and time as written: a month in 0-11, a day the month has, and a
// proper time of day.
bool IsProperReading(const CalendarFields& f);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WORDS_H
