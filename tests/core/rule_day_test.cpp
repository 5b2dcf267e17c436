// The local date each kind of TZ rule date names (RuleDay): Jn never counts 29 February, n does,
// and week 5 of Mm.w.d is the month's last such weekday, whether the month has four or five.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "core/zone_settings.h"

namespace chronomark {
namespace {

using std::chrono::year_month_day;

// Sets only the kind and the day, so the other fields, the rule's time included, keep whatever a
// default DateRule holds.
DateRule Julian(std::int16_t day) {
  DateRule rule;
  rule.kind = DateRule::Kind::Julian;
  rule.day = day;
  return rule;
}

DateRule ZeroBased(std::int16_t day) {
  DateRule rule;
  rule.kind = DateRule::Kind::ZeroBased;
  rule.day = day;
  return rule;
}

// The kind is not set here: the M cases hold only while a default-constructed DateRule is of the
// month, week and weekday kind.
DateRule MonthWeekDay(std::int8_t month, std::int8_t week, std::int8_t weekDay) {
  DateRule rule;
  rule.month = month;
  rule.week = week;
  rule.weekDay = weekDay;
  return rule;
}

struct RuleDayCase {
  const char* what;
  DateRule rule;
  std::int64_t year;
  year_month_day expected;
};

// Counts days from 1 January 1970, which is day 0, so 2 January 1970 is 1. RuleDay has to count
// from the same day for the comparison to hold.
std::int64_t DayNumberOf(const year_month_day& date) {
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

TEST(RuleDay, NamesTheDateOfEachKindOfRule) {
  using namespace std::chrono;
  // In 2024, 60 days precede 1 March. ZeroBased(60) would therefore be 1 March and ZeroBased(59)
  // is 29 February, while Julian(60) skips the leap day and is 1 March too. For week 5, February
  // 2024 starts on a Thursday: its Thursdays are 1, 8, 15, 22 and 29, but its Fridays stop at 23,
  // so the rule has to step back a week rather than run into March.
  const RuleDayCase kCases[] = {
      {"J1", Julian(1), 2023, 2023y / January / 1},
      {"J59 in a leap year", Julian(59), 2024, 2024y / February / 28},
      {"J60 in a leap year: 1 March, 29 February has no number", Julian(60), 2024,
       2024y / March / 1},
      {"J60 in a common year", Julian(60), 2023, 2023y / March / 1},
      {"J60 in 2000, a leap century year", Julian(60), 2000, 2000y / March / 1},
      {"J60 in 2100, a common century year", Julian(60), 2100, 2100y / March / 1},
      {"J365 in a leap year", Julian(365), 2024, 2024y / December / 31},
      {"0", ZeroBased(0), 2023, 2023y / January / 1},
      {"59 in a leap year: 29 February", ZeroBased(59), 2024, 2024y / February / 29},
      {"59 in a common year", ZeroBased(59), 2023, 2023y / March / 1},
      {"day 365 in a leap year: 31 December", ZeroBased(365), 2024, 2024y / December / 31},
      {"day 365 in a common year runs on into 1 January", ZeroBased(365), 2023,
       2024y / January / 1},
      {"M1.1.0 on a month that starts on a Sunday", MonthWeekDay(1, 1, 0), 2023,
       2023y / January / 1},
      {"M3.2.0", MonthWeekDay(3, 2, 0), 2024, 2024y / March / 10},
      {"M11.1.0", MonthWeekDay(11, 1, 0), 2024, 2024y / November / 3},
      {"week 5 in a month with five Sundays", MonthWeekDay(3, 5, 0), 2024, 2024y / March / 31},
      {"week 5 in a month with four Sundays", MonthWeekDay(2, 5, 0), 2024, 2024y / February / 25},
      {"week 5 on the leap day itself", MonthWeekDay(2, 5, 4), 2024, 2024y / February / 29},
      {"week 5 of the same weekday in a common February", MonthWeekDay(2, 5, 4), 2023,
       2023y / February / 23},
      {"week 5 whose fifth would be 1 March", MonthWeekDay(2, 5, 5), 2024, 2024y / February / 23},
      {"week 5 in February of 2100, a common century year", MonthWeekDay(2, 5, 1), 2100,
       2100y / February / 22},
  };
  for (const RuleDayCase& c : kCases) {
    // The year is printed as well because the same rule appears under several years with different
    // dates.
    EXPECT_EQ(RuleDay(c.rule, c.year), DayNumberOf(c.expected)) << c.what << ", " << c.year;
  }
}

}  // namespace
}  // namespace chronomark
