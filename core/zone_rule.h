// The settings of a zone: the standard offset W, whether daylight saving is observed, the
// daylight bias B and the rule that says when daylight saving starts and ends. The zone in use
// (core/zone_state.h) is built from them; where they are read from is core/zone_settings.h, which
// the layers above the core do not see.
//
// Example, TZ = "EST5EDT,M3.2.0,M11.1.0":
//   W = 18000 (5 h west of UTC), daylight observed, B = -3600 (daylight time one hour ahead),
//   start = second Sunday of March at 02:00 standard time,
//   end   = first Sunday of November at 02:00 daylight time.
#ifndef CHRONOMARK_CORE_ZONE_RULE_H
#define CHRONOMARK_CORE_ZONE_RULE_H

#include <cstdint>

namespace chronomark {

// One transition date of a POSIX TZ rule, with its time of day.
struct DateRule {
  enum class Kind : std::uint8_t {
    Julian,        // Jn: day n of the year, 29 February never counted
    ZeroBased,     // n: day n of the year counting from 0, 29 February counted
    MonthWeekDay,  // Mm.w.d: weekday d of week w (5 = last) of month m
  };
  Kind kind = Kind::MonthWeekDay;
  std::int16_t day = 0;      // Julian: [1, 365]; ZeroBased: [0, 365]
  std::int8_t month = 1;     // MonthWeekDay: [1, 12]
  std::int8_t week = 1;      // MonthWeekDay: [1, 5]
  std::int8_t weekDay = 0;   // MonthWeekDay: [0, 6], 0 = Sunday
  std::int32_t time = 7200;  // seconds after local midnight: [-167 h, 167 h]

  friend bool operator==(const DateRule&, const DateRule&) = default;
};

struct ZoneSettings {
  std::int32_t standardOffsetWest = 0;  // W: UTC+1 is -3600
  bool observesDaylight = false;
  std::int32_t daylightBias = 0;  // B: daylight reading = standard reading + B (-3600 usually)
  DateRule start;                 // its time is read as standard local time
  DateRule end;                   // its time is read as daylight local time

  friend bool operator==(const ZoneSettings&, const ZoneSettings&) = default;
};

inline constexpr ZoneSettings UtcZone{};

// Day number (days since 1970-01-01) of the local date a rule names in the given Gregorian year.
std::int64_t RuleDay(const DateRule& rule, std::int64_t year);

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_ZONE_RULE_H
