// The local date a daylight-saving rule names in a given year.
#include "core/civil_calendar.h"
#include "core/zone_rule.h"

namespace chronomark {

std::int64_t RuleDay(const DateRule& rule, std::int64_t year) {
  switch (rule.kind) {
    case DateRule::Kind::Julian: {
      // J60 is 1 March in every year: 29 February has no number.
      const bool afterLeapDay = IsLeapYear(year) && rule.day >= 60;
      return DaysFromCivil(year, 0) + rule.day - 1 + afterLeapDay;
    }
    case DateRule::Kind::ZeroBased:
      return DaysFromCivil(year, 0) + rule.day;
    case DateRule::Kind::MonthWeekDay:
      break;
  }
  const std::int32_t month = rule.month - 1;
  const std::int64_t first = DaysFromCivil(year, month);
  const std::int32_t firstWeekDay = WeekdayOfDays(static_cast<std::int32_t>(first));
  const std::int32_t daysIn = (rule.weekDay - firstWeekDay + 7) % 7 + 7 * (rule.week - 1);
  std::int64_t day = first + daysIn;
  if (day >= first + DaysInMonth(year, month)) day -= 7;  // week 5: the last such weekday
  return day;
}

}  // namespace chronomark
