/*
 * Builds the phrases of an explanation from calendar fields, time values and plain numbers. The
 * phrases nest: a time value is converted to local fields, these become a reading with weekday and
 * clock, and the reading uses the date, month and year phrases. The offset of the clock comes from
 * the zone that is current at the time of the call, not from the fields.
 */
#include "tools/chronomark/explain_words.h"

#include "core/civil_calendar.h"
#include "core/zone_state.h"
#include "tools/chronomark/time_wording.h"

namespace chronomark::tool {
namespace {

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr const char* kWeekDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// Widened to 64 bits first, since adding 1900 to a year near the 32-bit maximum would overflow.
std::string YearWords(std::int32_t yearsSince1900) {
  return std::to_string(std::int64_t{yearsSince1900} + 1900);
}

}  // namespace

std::string MonthName(std::int32_t month) {
  // A month outside the table is worded by its number counted from 1: 12 gives "month 13" and -1
  // gives "month 0".
  if (month >= 0 && month < 12) return kMonthNames[month];
  return "month " + std::to_string(std::int64_t{month} + 1);
}

std::string DateWords(const CalendarFields& f) {
  return std::to_string(f.monthDay) + " " + MonthName(f.month) + " " + YearWords(f.year);
}

std::string DateTimeWords(const CalendarFields& f) {
  return DateWords(f) + " " + TimeOfDayText(f);
}

std::string ClockNameWords(bool daylight) {
  const ActiveZone& zone = CurrentZone();
  const std::string offset =
      FormatUtcOffset(daylight ? zone.daylightOffsetEast : zone.standardOffsetEast);
  if (!zone.settings.observesDaylight) return offset;
  return std::string(daylight ? "daylight time (" : "standard time (") + offset + ")";
}

std::string ReadingWords(const CalendarFields& f) {
  // A weekday outside 0-6 is left out instead of being looked up beyond the table. A daylight flag
  // of 0 or -1 selects the standard clock.
  const std::string weekDay =
      f.weekDay >= 0 && f.weekDay < 7 ? std::string(kWeekDayNames[f.weekDay]) + " " : "";
  return weekDay + DateTimeWords(f) + ", " + ClockNameWords(f.daylight > 0);
}

std::string ValueWords(TimeValue t) {
  CalendarFields f;
  ToLocalFields(t, f);
  return std::to_string(t) + " (" + ReadingWords(f) + ")";
}

std::string CountWords(std::int64_t n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 || n == -1 ? "" : "s");
}

std::string FieldSumWords(const CalendarFields& f) {
  return DateTimeWords(f);
}

std::optional<CalendarFields> CarriedFields(const CalendarFields& f) {
  const bool properDay = f.monthDay >= 1 && f.month >= 0 && f.month < 12 &&
                         f.monthDay <= DaysInMonth(std::int64_t{f.year} + 1900, f.month);
  if (properDay && IsProperTimeOfDay(f)) return std::nullopt;
  // Floor division keeps the remainder within a day for negative times too: an hour of -1 is -3600
  // seconds, which makes day -1 and second 82800, 23:00 on the day before.
  const FloorQuotient<std::int64_t> days =
      FloorDivide(SecondOfDayOf<std::int64_t>(f), std::int64_t{SecondsPerDay});
  const std::int64_t day = DayNumberOf(f) + days.quotient;
  // Tested in 64 bits, before the casts below narrow the day to 32.
  if (day < INT32_MIN / 2 || day > INT32_MAX / 2) return std::nullopt;
  CalendarFields out{};
  LocalTimeToFields(static_cast<std::int32_t>(day), static_cast<std::int32_t>(days.remainder),
                    f.daylight, out);
  return out;
}

std::optional<std::string> OutOfRangeWords(std::int64_t instant) {
  if (instant < 0) return std::string("before ") + FirstValueWords + ", where time values begin";
  if (instant > LastValidInstant) {
    return std::string("after ") + LastValueWords + ", the last time value (4294967294)";
  }
  return std::nullopt;
}

std::string DistanceWords(TimeValue from, TimeValue to, const char* fromName) {
  if (from == to) return std::string("the same time value as ") + fromName;
  const bool later = to > from;
  // The smaller value is taken from the larger, so the count is positive and the direction is
  // worded apart: 90000 seconds are 1 day and a rest of 3600.
  const std::int64_t seconds = later ? std::int64_t{to} - from : std::int64_t{from} - to;
  const std::int64_t days = seconds / SecondsPerDay;
  const std::int64_t rest = seconds % SecondsPerDay;
  // Appended a piece at a time: GCC 12 takes a sum of temporaries here for an overlapping copy.
  std::string distance;
  if (days > 0) distance += CountWords(days, "day");
  if (days > 0 && rest != 0) distance += ' ';
  if (rest != 0 || days == 0) distance += DurationText(rest);
  distance += later ? " later than " : " earlier than ";
  distance += fromName;
  return distance;
}

}  // namespace chronomark::tool
