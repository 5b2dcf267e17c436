// The calendar arithmetic of core/civil_calendar.h at the edges of its domain, against a plain
// 64-bit reference (year by year from 0000-01-01) and, where its years reach, <chrono>; floor
// division, the month carry and the weekday with negative inputs.
#include "core/civil_calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace chronomark {
namespace {

// The reference: 64-bit arithmetic with no tricks, for years 0 and later.
constexpr bool ReferenceLeap(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 0000-01-01 to 1 January of year y: each year before it, and a leap day for each leap
// year among them (year 0 is one).
constexpr std::int64_t DaysBeforeYear(std::int64_t y) {
  return 365 * y + (y + 3) / 4 - (y + 99) / 100 + (y + 399) / 400;
}

constexpr std::int32_t ReferenceMonthLength(std::int64_t y, std::int32_t month) {
  constexpr std::int32_t kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kLengths[month] + (month == 1 && ReferenceLeap(y));
}

constexpr std::int64_t kDay0 = DaysBeforeYear(1970);  // 1970-01-01, counted from 0000-01-01

// Day number (since 1970-01-01) of the first of `month` ([0, 11]).
constexpr std::int64_t ReferenceDays(std::int64_t y, std::int32_t month) {
  std::int64_t days = DaysBeforeYear(y) - kDay0;
  for (std::int32_t m = 0; m < month; ++m) days += ReferenceMonthLength(y, m);
  return days;
}

struct ReferenceDate {
  std::int64_t year;
  std::int32_t month;
  std::int32_t monthDay;
  std::int32_t yearDay;
  std::int32_t weekDay;
};

ReferenceDate ReferenceFromDays(std::int64_t dayNumber) {
  const std::int64_t d = dayNumber + kDay0;  // >= 0 over the domain
  std::int64_t y = d * 400 / 146097;         // within a year of the answer
  while (DaysBeforeYear(y) > d) --y;
  while (DaysBeforeYear(y + 1) <= d) ++y;
  ReferenceDate r{y, 0, 0, static_cast<std::int32_t>(d - DaysBeforeYear(y)), 0};
  std::int32_t rest = r.yearDay;
  while (rest >= ReferenceMonthLength(y, r.month)) rest -= ReferenceMonthLength(y, r.month++);
  r.monthDay = rest + 1;
  r.weekDay = static_cast<std::int32_t>(((dayNumber + 4) % 7 + 7) % 7);  // day 0 a Thursday
  return r;
}

// Spans of day numbers at the edges: the domain's ends, the calendar tables' ends (where the
// conversions leave the tables), the last days <chrono> reaches.
struct DaySpan {
  const char* what;
  std::int64_t first;
  std::int64_t last;
};

constexpr std::int64_t kFirstDay = -719468;  // 0000-03-01
constexpr std::int64_t kLastDay = 1'000'000'000;

constexpr DaySpan kSpans[] = {
    {"the domain's first 400 years from 0000-03-01, a whole cycle of the leap rules", kFirstDay,
     ReferenceDays(400, 2) + 800},
    {"1969-01-01, the calendar tables' first day", ReferenceDays(1969, 0) - 800,
     ReferenceDays(1969, 0) + 800},
    {"2107-01-01, the day after the tables' last", ReferenceDays(2107, 0) - 800,
     ReferenceDays(2107, 0) + 800},
    {"32767-12-31, the last day of <chrono>", ReferenceDays(32767, 11) - 800,
     ReferenceDays(32768, 0) - 1},
    {"the domain's last days, to day 1,000,000,000", kLastDay - 1500, kLastDay},
};

TEST(CivilFromDays, AgreesWithTheReferenceAtTheEdgesOfItsDomain) {
  using namespace std::chrono;
  for (const DaySpan& span : kSpans) {
    for (std::int64_t day = span.first; day <= span.last; ++day) {
      const auto n = static_cast<std::int32_t>(day);
      const CivilDate date = CivilFromDays(n);
      const ReferenceDate r = ReferenceFromDays(day);
      ASSERT_EQ(date.year, r.year) << span.what << ", day " << day;
      ASSERT_EQ(date.month, r.month) << span.what << ", day " << day;
      ASSERT_EQ(date.monthDay, r.monthDay) << span.what << ", day " << day;
      ASSERT_EQ(date.yearDay, r.yearDay) << span.what << ", day " << day;
      ASSERT_EQ(date.weekDay, r.weekDay) << span.what << ", day " << day;
      ASSERT_EQ(WeekdayOfDays(n), r.weekDay) << span.what << ", day " << day;
      ASSERT_EQ(CivilYearOfDays(n), r.year) << span.what << ", day " << day;
      if (r.year <= 32767) {
        const year_month_day ymd{sys_days{days{day}}};
        ASSERT_EQ(date.year, static_cast<int>(ymd.year())) << span.what << ", day " << day;
        ASSERT_EQ(date.month + 1, static_cast<int>(static_cast<unsigned>(ymd.month())))
            << span.what << ", day " << day;
        ASSERT_EQ(date.monthDay, static_cast<int>(static_cast<unsigned>(ymd.day())))
            << span.what << ", day " << day;
      }
    }
  }
}

TEST(DaysFromCivil, AgreesWithTheReferenceAtTheEdgesOfItsDomain) {
  for (const std::int64_t year :
       {0, 1, 3, 4, 99, 100, 399, 400, 401, 1969, 2100, 4'999'999, 5'000'000}) {
    for (std::int32_t month = 0; month < 12; ++month) {
      EXPECT_EQ(DaysFromCivil(year, month), ReferenceDays(year, month))
          << "year " << year << ", month " << month;
    }
  }
}

struct FloorCase {
  std::int64_t n;
  std::int64_t divisor;
  std::int64_t quotient;
  std::int64_t remainder;
};

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

TEST(FloorDivide, RoundsTowardsMinusInfinityWithARemainderBelowTheDivisor) {
  constexpr FloorCase kCases[] = {
      {0, 12, 0, 0},
      {11, 12, 0, 11},
      {-1, 12, -1, 11},
      {-12, 12, -1, 0},
      {-13, 12, -2, 11},
      {-1, 86400, -1, 86399},
      {-86400, 86400, -1, 0},
      {-86401, 86400, -2, 86399},
      {kInt32Min, 1, kInt32Min, 0},
      {kInt32Min, 12, -178956971, 4},
      {kInt32Min, 86400, -24856, 74752},
      {kInt32Max, 86400, 24855, 11647},
      {std::numeric_limits<std::int64_t>::min(), 86400, -106751991167301, 30592},
  };
  for (const FloorCase& c : kCases) {
    const FloorQuotient<std::int64_t> wide = FloorDivide(c.n, c.divisor);
    EXPECT_EQ(wide.quotient, c.quotient) << c.n << " / " << c.divisor;
    EXPECT_EQ(wide.remainder, c.remainder) << c.n << " / " << c.divisor;
    if (c.n < kInt32Min || c.n > kInt32Max) continue;
    const FloorQuotient<std::int32_t> narrow =
        FloorDivide(static_cast<std::int32_t>(c.n), static_cast<std::int32_t>(c.divisor));
    EXPECT_EQ(narrow.quotient, c.quotient) << c.n << " / " << c.divisor << " in 32 bits";
    EXPECT_EQ(narrow.remainder, c.remainder) << c.n << " / " << c.divisor << " in 32 bits";
  }
}

TEST(CarryMonth, MovesTheYearByWholeYearsOfMonthsEitherWay) {
  struct Case {
    std::int32_t month;
    std::int64_t year;  // from 1970
    std::int32_t carried;
  };
  constexpr Case kCases[] = {
      {11, 1970, 11},
      {12, 1971, 0},
      {-1, 1969, 11},
      {-12, 1969, 0},
      {-13, 1968, 11},
      {static_cast<std::int32_t>(kInt32Min), 1970 - 178956971, 4},
      {static_cast<std::int32_t>(kInt32Max), 1970 + 178956970, 7},
  };
  for (const Case& c : kCases) {
    const CarriedMonth carried = CarryMonth(1970, c.month);
    EXPECT_EQ(carried.year, c.year) << "month " << c.month;
    EXPECT_EQ(carried.month, c.carried) << "month " << c.month;
  }
}

TEST(WeekdayOfDays, CountsBackFromThursday1January1970) {
  struct Case {
    std::int32_t dayNumber;
    std::int32_t weekDay;  // 0 = Sunday
  };
  constexpr Case kCases[] = {
      {0, 4},        // 1970-01-01, a Thursday
      {-1, 3},       // 1969-12-31
      {-4, 0},       // 1969-12-28, a Sunday
      {-7, 4},       // 1969-12-25
      {-25567, 1},   // 1900-01-01, a Monday
      {-719468, 3},  // 0000-03-01, a Wednesday: the domain's first day
      {-719465, 6},  // 0000-03-04
      {50037, 5},    // 2106-12-31, a Friday
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(WeekdayOfDays(c.dayNumber), c.weekDay) << "day " << c.dayNumber;
  }
}

}  // namespace
}  // namespace chronomark
