// How an explanation (explanation.h) writes times for a game author: dates with month names,
// readings of time values with their clock and offset, sums of fields before they carry, and
// the limits of the time values.
//
//   DateWords(f)          "31 March 2024"
//   ReadingWords(f)       "Sunday 31 March 2024 01:00:00, standard time (UTC+01:00)"
//   ValueWords(t)         "1711846800 (Sunday 31 March 2024 01:00:00, standard time (UTC+01:00))"
//   FieldSumWords(f)      "31 February 2024 01:00:00": the fields as they stand, the month in
//                         0-11, the day and the time of day as they are
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WORDS_H
#define CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WORDS_H

#include <cstdint>
#include <optional>
#include <string>

#include "core/time_core.h"

namespace chronomark::tool {

inline constexpr char FirstValueWords[] = "1970-01-01 00:00:00 UTC";
inline constexpr char LastValueWords[] = "2106-02-07 06:28:14 UTC";

std::string MonthName(std::int32_t month);  // 0 = January; any other number: "month N+1"
std::string DateWords(const CalendarFields& f);
std::string DateTimeWords(const CalendarFields& f);  // "31 March 2024 01:00:00"

// The clock a daylight-saving flag names, with its offset: "standard time (UTC+01:00)"; in a
// zone without daylight saving only the offset, "UTC+00:00".
std::string ClockNameWords(bool daylight);

std::string ReadingWords(const CalendarFields& f);  // the weekday, date, time and clock
std::string ValueWords(TimeValue t);                // t and its local reading

// A count with its unit: "1 month", "3 days", "-2 hours".
std::string CountWords(std::int64_t n, const char* unit);

// Fields whose month lies in 0-11 but whose day and time of day may lie outside their ranges, as
// written, and the proper date and time they carry to (nullopt when they are proper already, or
// so far off that no date holds them).
std::string FieldSumWords(const CalendarFields& f);
std::optional<CalendarFields> CarriedFields(const CalendarFields& f);

// How far an instant of the normaliser lies from the range, or nullopt inside it:
// "before 1970-01-01 00:00:00 UTC, where time values begin".
std::optional<std::string> OutOfRangeWords(std::int64_t instant);

// "2 hours 30 minutes later than t", "the same time value as t".
std::string DistanceWords(TimeValue from, TimeValue to, const char* fromName);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_EXPLAIN_WORDS_H
