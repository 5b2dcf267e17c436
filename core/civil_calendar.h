// Proleptic Gregorian calendar arithmetic on day numbers: days since 1970-01-01 (day 0, a
// Thursday). The functions cover years 0 to 5,000,000, far wider than the 1969-559,444 that the
// conversions reach (2^44 seconds); std::chrono::year stops at 32767, so they are our own.
#ifndef CHRONOMARK_CORE_CIVIL_CALENDAR_H
#define CHRONOMARK_CORE_CIVIL_CALENDAR_H

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

namespace chronomark {

inline constexpr std::int32_t SecondsPerDay = 86400;

// Division rounding towards minus infinity, for a positive divisor: the remainder is in
// [0, divisor). Every division of a number that may be negative goes through here.
template <std::signed_integral T>
struct FloorQuotient {
  T quotient;
  T remainder;
};
template <std::signed_integral T>
constexpr FloorQuotient<T> FloorDivide(T n, T divisor) {
  const T quotient = n / divisor;
  const T remainder = n % divisor;  // the sign of n
  if (remainder < 0) return {static_cast<T>(quotient - 1), static_cast<T>(remainder + divisor)};
  return {quotient, remainder};
}

// A month outside [0, 11] carried into the year: the year moves by floor(month / 12), the month
// becomes month mod 12. 64 bits hold any year and any 32-bit month.
struct CarriedMonth {
  std::int64_t year;
  std::int32_t month;  // [0, 11]
};
constexpr CarriedMonth CarryMonth(std::int64_t year, std::int32_t month) {
  const FloorQuotient<std::int32_t> m = FloorDivide(month, 12);
  return {year + m.quotient, m.remainder};
}
inline constexpr std::uint32_t DaysFrom0000March1To1970 = 719468;  // unsigned: day arithmetic wraps

struct CivilDate {
  std::int32_t year;      // full Gregorian year
  std::int32_t month;     // [0, 11]
  std::int32_t monthDay;  // [1, 31]
  std::int32_t yearDay;   // [0, 365]
  std::int32_t weekDay;   // [0, 6], 0 = Sunday
};

// Day of week of a day number of at least -719468 (0000-03-01), 0 = Sunday: that day was a
// Wednesday, 3 days after a Sunday.
constexpr std::int32_t WeekdayOfDays(std::int32_t dayNumber) {
  return static_cast<std::int32_t>(
      (static_cast<std::uint32_t>(dayNumber) + DaysFrom0000March1To1970 + 3) % 7);
}

constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// month in [0, 11].
constexpr std::int32_t DaysInMonth(std::int64_t year, std::int32_t month) {
  constexpr std::int8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month] + (month == 1 && IsLeapYear(year));
}

// Day number of the first day of `month` ([0, 11]) in `year` ([0, 5,000,000]). 32-bit arithmetic
// on unsigned values, so a 32-bit build divides by multiplying: the year is moved by one 400-year
// cycle to keep it positive, and 12,501 cycles of 146,097 days still fit in 31 bits.
constexpr std::int64_t DaysFromCivil(std::int64_t year, std::int32_t month) {
  // Years start on 1 March so that the leap day ends the year.
  constexpr std::uint16_t kDaysFromMarch1[12] = {306, 337, 0,   31,  61,  92,
                                                 122, 153, 184, 214, 245, 275};
  const std::uint32_t y = static_cast<std::uint32_t>(year) - (month < 2) + 400;  // [399, 5e6 + 400]
  const std::uint32_t era = y / 400;                                             // [0, 12501]
  const std::uint32_t yearOfEra = y - era * 400;                                 // [0, 399]
  const std::uint32_t dayOfEra =
      yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + kDaysFromMarch1[month];  // [0, 146096]
  return static_cast<std::int64_t>(static_cast<std::int32_t>(era * 146097 + dayOfEra)) -
         DaysFrom0000March1To1970 - 146097;
}

// The first steps of CivilFromDays: a day number in [-719468, 1,000,000,000] as the century, the
// year of the century and the day of the year, of years that start on 1 March so that the leap day
// ends them. 32-bit arithmetic throughout (one 32x32 to 64-bit multiply), after Neri and
// Schneider, "Euclidean affine functions and their application to calendar algorithms", Software:
// Practice and Experience 53(4), 2023: each step is one of the paper's Euclidean affine functions,
// floor((a * n + b) / d), and the constants are the paper's.
struct MarchYearDay {
  std::uint32_t century;        // [0, 27398], from 0000-03-01
  std::uint32_t yearOfCentury;  // [0, 99]
  std::uint32_t dayOfYear;      // [0, 365], 0 = 1 March

  // January and February, the last 59 or 60 days, belong to the next calendar year.
  constexpr bool JanuaryOrFebruary() const { return dayOfYear >= 306; }
  constexpr std::int32_t CalendarYear() const {
    return static_cast<std::int32_t>(100 * century + yearOfCentury + JanuaryOrFebruary());
  }
};

// Always inline: each caller compiles the steps in place, as if written out there.
[[gnu::always_inline]] constexpr MarchYearDay MarchYearDayOfDays(std::int32_t dayNumber) {
  const std::uint32_t n = static_cast<std::uint32_t>(dayNumber) + DaysFrom0000March1To1970;
  // Century and day of century: 146097 days in 400 years, so 4n + 3 over 146097 counts centuries
  // of 36524.25 days.
  const std::uint32_t n1 = 4 * n + 3;
  const std::uint32_t century = n1 / 146097;
  const std::uint32_t dayOfCentury = n1 % 146097 / 4;  // [0, 36524]
  // Year of century and day of the (March-based) year: 1461 days in 4 years. 2939745 / 2^32 is
  // within 2^-32 of 1 / 1461, close enough that the high word of the product is n2 / 1461 and the
  // low word divided by 2939745 is n2 % 1461 for every n2 of a century (the paper's division by
  // a multiplication and a shift).
  const std::uint32_t n2 = 4 * dayOfCentury + 3;
  const std::uint64_t p2 = std::uint64_t{2939745} * n2;
  return MarchYearDay{century, static_cast<std::uint32_t>(p2 >> 32),
                      static_cast<std::uint32_t>(p2) / 2939745 / 4};
}

// The date of a day number in [-719468, 1,000,000,000]: MarchYearDayOfDays, then the month and the
// day. The tests compare the results with a plain 64-bit reference at both ends of the domain and
// at the ends of the tables below, and with <chrono> where its years reach (to 32767).
constexpr CivilDate CivilFromDays(std::int32_t dayNumber) {
  const MarchYearDay m = MarchYearDayOfDays(dayNumber);
  // Month and day, March = 3: (2141 * d + 197913) / 2^16 is the paper's form of (5d + 461) / 153,
  // 153 days being the five months March to July; the remainder over 2141 is the day.
  const std::uint32_t n3 = 2141 * m.dayOfYear + 197913;
  const std::uint32_t march1Month = n3 >> 16;           // [3, 14]
  const std::uint32_t monthDay = (n3 & 0xFFFF) / 2141;  // [0, 30]
  const bool janOrFeb = m.JanuaryOrFebruary();
  CivilDate date{};
  date.year = m.CalendarYear();
  date.month = static_cast<std::int32_t>(janOrFeb ? march1Month - 13 : march1Month - 1);
  date.monthDay = static_cast<std::int32_t>(monthDay + 1);
  // The March-based year 100 * century + yearOfCentury is the calendar year from March on; its
  // February decides the day of year.
  const bool leap = m.yearOfCentury % 4 == 0 && (m.yearOfCentury != 0 || m.century % 4 == 0);
  date.yearDay = static_cast<std::int32_t>(janOrFeb ? m.dayOfYear - 306 : m.dayOfYear + 59 + leap);
  date.weekDay = WeekdayOfDays(dayNumber);
  return date;
}

// Tables for the local dates a time value can reach, 1969 to 2106 (day numbers -365 to 50037):
// a conversion there takes a few loads instead of the chain of multiplications above.
struct CivilTables {
  static constexpr std::int32_t FirstYear = 1969;
  static constexpr std::int32_t LastYear = 2106;
  static constexpr std::int32_t YearCount = LastYear - FirstYear + 1;

  struct Year {
    std::int32_t start;  // day number of 1 January
    std::uint32_t info;  // full year << 16 | 366 for a leap year, 0 otherwise

    constexpr bool HasLeapDay() const { return (info & 0xFFFF) != 0; }
  };
  // Each table year, and the year after the last.
  std::array<Year, YearCount + 1> years;
  // By the year's 0 or 366 plus the day of year: month << 5 | day of month.
  std::array<std::uint16_t, 2 * 366> dateOfYearDay;
  // By leap year and month: days from 1 January to the 1st of the month, and the month's length.
  std::array<std::array<std::uint16_t, 12>, 2> daysBeforeMonth;
  std::array<std::array<std::uint8_t, 12>, 2> monthLength;

  static constexpr std::int32_t FirstDay() { return -365; }  // 1969-01-01
  // Within the table years, 2100 is the only year divisible by 4 that is not a leap year.
  static constexpr bool IsLeap(std::int32_t year) { return (year & 3) == 0 && year != 2100; }
};

inline constexpr CivilTables kCivilTables = [] {
  CivilTables t{};
  for (std::size_t i = 0; i < t.years.size(); ++i) {
    const std::int32_t year = CivilTables::FirstYear + static_cast<std::int32_t>(i);
    t.years[i] = {static_cast<std::int32_t>(DaysFromCivil(year, 0)),
                  static_cast<std::uint32_t>(year) << 16 | (CivilTables::IsLeap(year) ? 366u : 0u)};
  }
  for (std::size_t leap = 0; leap < 2; ++leap) {
    const std::int64_t year = leap ? 2000 : 2001;
    std::size_t yearDay = 0;
    for (std::size_t month = 0; month < 12; ++month) {
      const std::int32_t length = DaysInMonth(year, static_cast<std::int32_t>(month));
      t.daysBeforeMonth[leap][month] = static_cast<std::uint16_t>(yearDay);
      t.monthLength[leap][month] = static_cast<std::uint8_t>(length);
      for (std::int32_t day = 1; day <= length; ++day) {
        t.dateOfYearDay[leap * 366 + yearDay++] =
            static_cast<std::uint16_t>(month << 5 | static_cast<std::size_t>(day));
      }
    }
  }
  return t;
}();

// The date of a day number of the table years (false outside them, `date` then unchanged).
// The year comes from the four-year cycle, which holds from 1969 up to 28 February 2100 and is one
// day late after it: a compare with the next year's start corrects that. Both years' entries are
// loaded at once, so the correction is a select, not a second dependent load.
constexpr bool TableCivilFromDays(std::int32_t dayNumber, CivilDate& date) {
  // Unsigned, so that any day number maps into or past the table without overflow.
  const std::uint32_t d =
      static_cast<std::uint32_t>(dayNumber) - static_cast<std::uint32_t>(CivilTables::FirstDay());
  const auto& t = kCivilTables;
  if (d >=
      static_cast<std::uint32_t>(t.years[CivilTables::YearCount].start - CivilTables::FirstDay())) {
    return false;
  }
  const std::uint32_t index = (4 * d + 3) / 1461;  // 1969 starts a cycle of 365, 365, 365, 366
  const CivilTables::Year estimate = t.years[index];
  const CivilTables::Year following = t.years[index + 1];
  const bool late = dayNumber >= following.start;
  const std::int32_t start = late ? following.start : estimate.start;
  const std::uint32_t info = late ? following.info : estimate.info;
  const std::int32_t yearDay = dayNumber - start;
  const std::uint32_t monthAndDay =
      t.dateOfYearDay[(info & 0xFFFF) + static_cast<std::uint32_t>(yearDay)];  // yearDay >= 0
  date.year = static_cast<std::int32_t>(info >> 16);
  date.month = static_cast<std::int32_t>(monthAndDay >> 5);
  date.monthDay = static_cast<std::int32_t>(monthAndDay & 31);
  date.yearDay = yearDay;
  date.weekDay = WeekdayOfDays(dayNumber);
  return true;
}

// The table entry of a year given as years since 1900 (any value: the index wraps); null outside
// the table years.
constexpr const CivilTables::Year* TableYear(std::int32_t yearsSince1900) {
  const std::uint32_t index = static_cast<std::uint32_t>(yearsSince1900) -
                              static_cast<std::uint32_t>(CivilTables::FirstYear - 1900);
  if (index >= static_cast<std::uint32_t>(CivilTables::YearCount)) return nullptr;
  return &kCivilTables.years[index];
}

// Day number of the 1st of `month` ([0, 11]) of a table year (false outside them).
constexpr bool TableDaysFromCivil(std::int32_t year, std::int32_t month, std::int32_t& dayNumber) {
  const CivilTables::Year* entry = TableYear(year - 1900);
  if (entry == nullptr) return false;
  dayNumber = entry->start +
              kCivilTables.daysBeforeMonth[entry->HasLeapDay()][static_cast<std::size_t>(month)];
  return true;
}

// Day number of the 1st of `month` ([0, 11]) of `year`: from the tables in the table years, by
// DaysFromCivil elsewhere. Any year gives a defined answer; the range is tested first, so that the
// table lookup sees only years that fit 32 bits.
constexpr std::int64_t FirstOfMonthDayNumber(std::int64_t year, std::int32_t month) {
  std::int32_t firstOfMonth = 0;
  // In the table years TableDaysFromCivil does not fail: it only gives firstOfMonth.
  const bool tableYear = year >= CivilTables::FirstYear && year <= CivilTables::LastYear &&
                         TableDaysFromCivil(static_cast<std::int32_t>(year), month, firstOfMonth);
  return tableYear ? firstOfMonth : DaysFromCivil(year, month);
}

// Only the year of a day number of CivilFromDays's domain, for the daylight-saving lookups.
constexpr std::int32_t CivilYearOfDays(std::int32_t dayNumber) {
  return MarchYearDayOfDays(dayNumber).CalendarYear();
}

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_CIVIL_CALENDAR_H
