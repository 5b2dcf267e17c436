/*
 * Puts dates, clock times, durations, UTC offsets and daylight-saving rules into words, and
 * converts between a count of seconds and calendar fields. Longer texts are built from shorter
 * ones: DescribeRule joins a date and a time for each end of the rule, and rule times and offsets
 * both rest on ClockText. Calendar fields count years from 1900 and months from 0, whereas a
 * DateRule counts its months from 1.
 */
#include "tools/chronomark/wording/time_wording.h"

#include <cstdio>

#include "core/civil_calendar.h"

namespace chronomark::tool {
namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
constexpr const char* kWeekDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
// The entry at 0 is padding, so that a rule's week indexes directly: 1 is "first" and 5 is "last".
constexpr const char* kOrdinals[] = {"", "first", "second", "third", "fourth", "last"};

std::string DateRuleText(const DateRule& rule) {
  // The branch left open is for no kind: every DateRule::Kind is named.
  switch (rule.kind) {
    case DateRule::Kind::Julian:
      return "day " + std::to_string(rule.day) + " of the year (29 February not counted)";
    case DateRule::Kind::ZeroBased:
      return "day " + std::to_string(rule.day) +
             " of the year counted from 0 (29 February counted)";
    case DateRule::Kind::MonthWeekDay:
      break;
  }
  // Nothing is range-checked here: week must be 1 to 5, weekDay 0 to 6 from Sunday, and month 1 to
  // 12.
  return std::string("the ") + kOrdinals[rule.week] + " " + kWeekDayNames[rule.weekDay] + " of " +
         kMonths[rule.month - 1];
}

// "02:00", or for times outside the day "26:00 (02:00 1 day later)".
std::string RuleTimeText(std::int32_t time) {
  std::string written = ClockText(time);
  if (time >= 0 && time < SecondsPerDay) return written;
  // Rounding down keeps the remainder within the day for negative times too: -3600 gives day -1
  // and 82800 seconds, written "-01:00 (23:00 1 day earlier)".
  const FloorQuotient<std::int32_t> day = FloorDivide(time, SecondsPerDay);
  const std::int32_t n = day.quotient < 0 ? -day.quotient : day.quotient;
  return written + " (" + ClockText(day.remainder) + " " + std::to_string(n) +
         (n == 1 ? " day " : " days ") + (day.quotient < 0 ? "earlier" : "later") + ")";
}

}  // namespace

// Counts from 0, so 2 is March; a month out of range gives an empty name instead of reading past
// the table.
std::string_view MonthName(std::int32_t month) {
  return month >= 0 && month < 12 ? kMonths[month] : "";
}

std::string_view WeekdayName(std::int32_t weekDay) {
  return weekDay >= 0 && weekDay < 7 ? kWeekDayNames[weekDay] : "";
}

std::string TwoDigits(std::int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string ClockText(std::int32_t seconds) {
  // Widened before the sign is dropped, because the lowest 32-bit value has no positive
  // counterpart in 32 bits.
  const ClockParts p = SplitClock(seconds < 0 ? -std::int64_t{seconds} : seconds);
  const char* sign = seconds < 0 ? "-" : "";
  const long long h = p.hours;
  char text[32];
  // Seconds appear only when there are some: 5400 gives "01:30" and 5401 gives "01:30:01". Hours
  // run on past 24.
  if (p.seconds != 0) {
    std::snprintf(text, sizeof text, "%s%02lld:%02d:%02d", sign, h, p.minutes, p.seconds);
  } else {
    std::snprintf(text, sizeof text, "%s%02lld:%02d", sign, h, p.minutes);
  }
  return text;
}

// 19800 gives "UTC+05:30", -12600 gives "UTC-03:30" and 0 gives "UTC+00:00".
std::string FormatUtcOffset(std::int32_t secondsEast) {
  // ClockText writes the '-' of an offset west of UTC.
  return std::string(secondsEast < 0 ? "UTC" : "UTC+") + ClockText(secondsEast);
}

// Parts that are zero are left out, so 3601 reads "1 hour 1 second". Days are not split off: 90000
// reads "25 hours".
std::string DurationText(std::int64_t seconds) {
  const ClockParts p = SplitClock(seconds);
  const std::int64_t parts[] = {p.hours, p.minutes, p.seconds};
  const char* names[] = {"hour", "minute", "second"};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (parts[i] == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(parts[i]) + " " + names[i] + (parts[i] == 1 ? "" : "s");
  }
  // The branches left open are the compiler's, for temporaries destroyed on a throw.
  return text.empty() ? "0 seconds" : text;
}

std::string DateText(const CalendarFields& f) {
  // Year 124, month 2, day 31 gives "2024-03-31".
  return std::to_string(f.year + 1900) + "-" + TwoDigits(f.month + 1) + "-" + TwoDigits(f.monthDay);
}

std::string TimeOfDayText(const CalendarFields& f) {
  return TwoDigits(f.hour) + ":" + TwoDigits(f.minute) + ":" + TwoDigits(f.second);
}

std::string DateTimeText(const CalendarFields& f) {
  return DateText(f) + " " + TimeOfDayText(f);
}

std::string WallText(const CalendarFields& f) {
  // An out-of-range weekDay leaves the name empty; substr from 0 accepts that, and the text then
  // starts with the space.
  return std::string(WeekdayName(f.weekDay).substr(0, 3)) + " " + DateTimeText(f);
}

// Each time is given on the clock in force just before its change: standard time at the start,
// daylight time at the end.
std::string DescribeRule(const ZoneSettings& zone) {
  return "from " + DateRuleText(zone.start) + ", " + RuleTimeText(zone.start.time) +
         " standard time, to " + DateRuleText(zone.end) + ", " + RuleTimeText(zone.end.time) +
         " daylight time";
}

CalendarFields FieldsOfSeconds(std::int64_t seconds) {
  // Rounds down so that the second of the day is never negative: -1 becomes day -1, second 86399.
  // The day is narrowed to 32 bits below, which limits the range of seconds.
  const FloorQuotient<std::int64_t> day = FloorDivide(seconds, std::int64_t{SecondsPerDay});
  CalendarFields f{};
  // Not taken: the inlined conversion's branch for a second of the day outside [-1 day, 2 days).
  LocalTimeToFields(static_cast<std::int32_t>(day.quotient),
                    static_cast<std::int32_t>(day.remainder), 0, f);
  return f;
}

// Reverses the split in FieldsOfSeconds: day 1 at 01:00:00 gives 86400 + 3600 = 90000.
std::int64_t SecondsOfFields(const CalendarFields& f) {
  return DayNumberOf(f) * SecondsPerDay + SecondOfDayOf<std::int64_t>(f);
}

}  // namespace chronomark::tool
