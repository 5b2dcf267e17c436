// Proleptic Gregorian calendar arithmetic on day numbers: days since 1970-01-01 (day 0, a
// Thursday). The functions cover years 0 to 5,000,000, far wider than the 1969-559,444 that the
// conversions reach (2^44 seconds); std::chrono::year stops at 32767, so they are our own.
#ifndef CHRONOMARK_CORE_CIVIL_CALENDAR_H
#define CHRONOMARK_CORE_CIVIL_CALENDAR_H

#include <cstdint>

namespace chronomark {

inline constexpr std::int32_t SecondsPerDay = 86400;
inline constexpr std::int32_t DaysFrom0000March1To1970 = 719468;

struct CivilDate {
  std::int32_t year;      // full Gregorian year
  std::int32_t month;     // [0, 11]
  std::int32_t monthDay;  // [1, 31]
  std::int32_t yearDay;   // [0, 365]
  std::int32_t weekDay;   // [0, 6], 0 = Sunday
};

constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// month in [0, 11].
constexpr std::int32_t DaysInMonth(std::int64_t year, std::int32_t month) {
  constexpr std::int8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month] + (month == 1 && IsLeapYear(year));
}

// Day number of the first day of `month` ([0, 11]) in `year` ([0, 5,000,000]).
constexpr std::int64_t DaysFromCivil(std::int64_t year, std::int32_t month) {
  // Years start on 1 March so that the leap day ends the year.
  const std::int64_t y = year - (month < 2);                       // [-1, 5e6]
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;           // 400-year cycles
  const std::int64_t yearOfEra = y - era * 400;                    // [0, 399]
  const std::int64_t dayOfYear = (153 * ((month + 10) % 12) + 2) / 5;  // [0, 337], from 1 March
  const std::int64_t dayOfEra =
      yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // [0, 146096]
  return era * 146097 + dayOfEra - DaysFrom0000March1To1970;
}

// The date of a day number in [-719468, 1,000,000,000]. 32-bit arithmetic throughout (one 32x32
// to 64-bit multiply), after Neri and Schneider, "Euclidean affine functions and their
// application to calendar algorithms" (2022).
constexpr CivilDate CivilFromDays(std::int32_t dayNumber) {
  const std::uint32_t n = static_cast<std::uint32_t>(dayNumber + DaysFrom0000March1To1970);
  // Century and day of century.
  const std::uint32_t n1 = 4 * n + 3;
  const std::uint32_t century = n1 / 146097;
  const std::uint32_t dayOfCentury = n1 % 146097 / 4;
  // Year of century and day of the (March-based) year.
  const std::uint32_t n2 = 4 * dayOfCentury + 3;
  const std::uint64_t p2 = std::uint64_t{2939745} * n2;
  const std::uint32_t yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);    // [0, 99]
  const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4;  // [0, 365]
  // Month and day, March = 3.
  const std::uint32_t n3 = 2141 * dayOfYear + 197913;
  const std::uint32_t march1Month = n3 >> 16;            // [3, 14]
  const std::uint32_t monthDay = (n3 & 0xFFFF) / 2141;   // [0, 30]
  const bool janOrFeb = dayOfYear >= 306;
  const std::int32_t year = static_cast<std::int32_t>(100 * century + yearOfCentury + janOrFeb);
  CivilDate date{};
  date.year = year;
  date.month = static_cast<std::int32_t>(janOrFeb ? march1Month - 13 : march1Month - 1);
  date.monthDay = static_cast<std::int32_t>(monthDay + 1);
  date.yearDay = static_cast<std::int32_t>(janOrFeb ? dayOfYear - 306
                                                    : dayOfYear + 59 + IsLeapYear(year));
  date.weekDay = static_cast<std::int32_t>((n + 3) % 7);  // 0000-03-01 was a Wednesday
  return date;
}

// Only the year of a day number, for the daylight-saving lookups.
constexpr std::int32_t CivilYearOfDays(std::int32_t dayNumber) {
  const std::uint32_t n = static_cast<std::uint32_t>(dayNumber + DaysFrom0000March1To1970);
  const std::uint32_t n1 = 4 * n + 3;
  const std::uint32_t century = n1 / 146097;
  const std::uint32_t n2 = n1 % 146097 / 4 * 4 + 3;
  const std::uint64_t p2 = std::uint64_t{2939745} * n2;
  const std::uint32_t yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
  const bool janOrFeb = static_cast<std::uint32_t>(p2) / 2939745 / 4 >= 306;
  return static_cast<std::int32_t>(100 * century + yearOfCentury + janOrFeb);
}

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_CIVIL_CALENDAR_H
