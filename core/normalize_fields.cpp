// Local calendar fields to an instant: the fields carry linearly, the wall time is read as
// standard time, then as daylight time where the flag or the rule says so. The calendar takes
// 32-bit arithmetic or the calendar tables; the sums are 64-bit additions and multiplications by
// constants, never divisions.
//
// The rewritten fields are ToLocalFields of the instant. Fields that already read as a proper date
// and time of day (second 0-59, minute 0-59, hour 0-23, a day the month has) on one of the zone's
// whole days (core/zone_state.h) take a path of 32-bit sums; when the instant's daylight-saving
// state is the one the wall time was read with, its reading is the given wall time itself: only
// the year (after the month carry), the day of week, the day of year and the flag change, and
// the date is not converted back.
#include <algorithm>

#include "core/civil_calendar.h"
#include "core/time_core.h"
#include "core/zone_state.h"

namespace chronomark {
namespace {

// Years since 1900 that the normaliser accepts: 1969 to 3000.
constexpr bool YearAccepted(std::int32_t yearsSince1900) {
  return yearsSince1900 >= 69 && yearsSince1900 <= 1100;
}

// The month carried into the year (a month outside 0-11), with the year tested before and after
// the carry; false when it leaves 1969-3000. 32 bits hold the year through the carry: [69, 1100]
// plus at most 2^31 / 12 either way.
[[gnu::always_inline]] inline bool AcceptedYearAndMonth(std::int32_t& year, std::int32_t& month) {
  // Not taken in ReadFields, which has tested the year just before.
  if (!YearAccepted(year)) return false;
  if (month < 0 || month > 11) {
    const CarriedMonth carried = CarryMonth(year, month);
    year = static_cast<std::int32_t>(carried.year);
    month = carried.month;
    if (!YearAccepted(year)) return false;
  }
  return true;
}

// A wall time given as its standard-time reading s (the wall time + W), read as daylight time
// where the flag (> 0) or, for a flag < 0, the rule at s says so; `read` false where the reading
// leaves what the conversion takes (readAsDaylight then says how far it got).
struct WallReading {
  std::int64_t instant;
  bool readAsDaylight;
  bool read;
};

[[gnu::always_inline]] inline WallReading ReadStandardTime(std::int64_t s, std::int32_t flag,
                                                           const ActiveZone& zone) {
  // Where daylight time is behind standard time (B > 0), a standard-time reading up to B before
  // 1970 can still be a valid daylight reading, so the lower bound waits until B is applied.
  const std::int64_t lowest = std::min<std::int64_t>(0, -std::int64_t{zone.settings.daylightBias});
  if (s < lowest || s > LargestConvertibleInstant) return WallReading{s, false, false};
  // Inlined at each caller: here and in the test below, an arm no value of that caller takes
  // stays open in its copy.
  const bool readAsDaylight = flag > 0 || (flag < 0 && IsDaylightAt(zone, s));
  if (readAsDaylight) s += zone.settings.daylightBias;
  // The instant must also convert back: a daylight reading can pass 2^44 once B is applied.
  if (s < 0 || s > LargestConvertibleInstant) return WallReading{s, readAsDaylight, false};
  return WallReading{s, readAsDaylight, true};
}

// The record of a reading of the standard-time reading s. A reading refused lies before 1970 or
// past 2^44: the offsets are hours, so which of the two is the side of s.
[[gnu::always_inline]] inline void RecordReading(WallTimeReading& r, std::int64_t s,
                                                 std::int32_t flag, const ActiveZone& zone) {
  using Outcome = WallTimeReading::Outcome;
  const WallReading reading = ReadStandardTime(s, flag, zone);
  r.wall = s - zone.settings.standardOffsetWest;
  r.readAsDaylight = reading.readAsDaylight;
  r.instant = reading.instant;
  r.outcome = reading.read                        ? Outcome::Read
              : s < LargestConvertibleInstant / 2 ? Outcome::BeforeReach
                                                  : Outcome::BeyondReach;
}

// The wall time the fields name in `year` and `month` (carried already), as seconds since
// 1970-01-01 00:00 on the wall clock. The day, hour, minute and second carry linearly; signed 64
// bits hold any 32-bit fields.
[[gnu::always_inline]] inline std::int64_t WallTimeOf(const CalendarFields& f, std::int32_t year,
                                                      std::int32_t month) {
  const std::int64_t days =
      FirstOfMonthDayNumber(year + 1900, month) + std::int64_t{f.monthDay} - 1;
  return days * SecondsPerDay + std::int64_t{f.hour} * 3600 + std::int64_t{f.minute} * 60 +
         f.second;
}

// Proper fields in `year` (carried already) on a whole day of the zone: the wall time and both its
// readings are 32-bit sums, the instant a valid time value, and when the instant's daylight-saving
// state is the one the wall time was read with, only four fields change. Nothing for any other
// fields, f unchanged.
struct ProperReading {
  TimeValue instant;
  bool fieldsDone;  // false: f still needs the instant's own reading
};

[[gnu::always_inline]] inline std::optional<ProperReading> NormalizeProperFields(
    CalendarFields& f, std::int32_t year, const ActiveZone& zone) {
  const CivilTables::Year* entry = TableYear(year);
  if (entry == nullptr) return std::nullopt;
  const bool leap = entry->HasLeapDay();
  const std::size_t month = static_cast<std::size_t>(f.month);  // [0, 11] after the carry
  if (!IsProperTimeOfDay(f) || f.monthDay < 1 ||
      f.monthDay > kCivilTables.monthLength[leap][month]) {
    return std::nullopt;
  }
  const std::int32_t yearDay = kCivilTables.daysBeforeMonth[leap][month] + f.monthDay - 1;
  const std::int32_t days = entry->start + yearDay;
  if (static_cast<std::uint32_t>(days - zone.firstWholeDay) >= zone.wholeDayCount) {
    return std::nullopt;
  }

  const auto secondOfDay = static_cast<std::uint32_t>(SecondOfDayOf<std::int32_t>(f));
  std::uint32_t s = static_cast<std::uint32_t>(days) * SecondsPerDay + secondOfDay +
                    static_cast<std::uint32_t>(zone.settings.standardOffsetWest);
  const bool readAsDaylight = f.daylight > 0 || (f.daylight < 0 && IsDaylightAtValue(zone, s));
  if (readAsDaylight) s += static_cast<std::uint32_t>(zone.settings.daylightBias);
  const bool daylight = IsDaylightAtValue(zone, s);
  if (daylight != readAsDaylight) return ProperReading{s, false};
  f.year = year;
  f.weekDay = WeekdayOfDays(days);
  f.yearDay = yearDay;
  f.daylight = daylight;
  return ProperReading{s, true};
}

// What the normaliser decides for fields, without rewriting them: the year tests, the month
// carry and the reading of the wall time the fields name.
[[gnu::always_inline]] inline WallTimeReading ReadFields(const CalendarFields& f) {
  WallTimeReading r;
  r.year = f.year;
  r.month = f.month;
  if (!YearAccepted(r.year)) {
    r.outcome = WallTimeReading::Outcome::YearOutOfReach;
    return r;
  }
  if (!AcceptedYearAndMonth(r.year, r.month)) {
    r.outcome = WallTimeReading::Outcome::CarriedOutOfReach;
    return r;
  }
  const ActiveZone& zone = CurrentZone();
  RecordReading(r, WallTimeOf(f, r.year, r.month) + zone.settings.standardOffsetWest, f.daylight,
                zone);
  return r;
}

// The wall time of t moved by `seconds`, read with the flag -1: t's wall time read as standard
// time is t with its daylight bias taken off.
[[gnu::always_inline]] inline WallTimeReading ReadMove(TimeValue t, std::int64_t seconds) {
  const ActiveZone& zone = CurrentZone();
  const std::int64_t bias = IsDaylightAtValue(zone, t) ? zone.settings.daylightBias : 0;
  WallTimeReading r;
  RecordReading(r, t - bias + seconds, -1, zone);
  return r;
}

}  // namespace

CHRONOMARK_REGISTER_ARGUMENTS std::optional<std::int64_t> NormalizeFields(CalendarFields& f,
                                                                          BeyondRange beyond) {
  std::int32_t year = f.year;
  if (!AcceptedYearAndMonth(year, f.month)) return std::nullopt;
  const ActiveZone& zone = CurrentZone();
  TimeValue t;
  if (const std::optional<ProperReading> proper = NormalizeProperFields(f, year, zone)) {
    if (proper->fieldsDone) return proper->instant;
    t = proper->instant;
  } else {
    const WallReading reading = ReadStandardTime(
        WallTimeOf(f, year, f.month) + zone.settings.standardOffsetWest, f.daylight, zone);
    if (!reading.read) return std::nullopt;
    if (beyond == BeyondRange::Keep && reading.instant > LastValidInstant) return reading.instant;
    if (!FitsTimeValue(reading.instant)) {
      // Does not fail: a reading is an instant in [0, 2^44].
      if (!InstantToLocalFields(reading.instant, f)) return std::nullopt;
      return reading.instant;
    }
    t = static_cast<TimeValue>(reading.instant);
  }
  // Fields that carried, lie near the ends of the range or changed daylight-saving state: the
  // instant's own reading.
  ValueToLocalFields(zone, t, IsDaylightAtValue(zone, t), f);
  return t;
}

WallTimeReading ReadWallTime(const CalendarFields& f) {
  return ReadFields(f);
}

WallTimeReading ReadMovedWallTime(TimeValue t, std::int64_t seconds) {
  return ReadMove(t, seconds);
}

CHRONOMARK_REGISTER_ARGUMENTS std::optional<std::int64_t> NormalizedInstant(
    const CalendarFields& f) {
  return ReadFields(f).Instant();
}

CHRONOMARK_REGISTER_ARGUMENTS std::optional<std::int64_t> NormalizedWallTimeMove(
    TimeValue t, std::int64_t seconds) {
  return ReadMove(t, seconds).Instant();
}

}  // namespace chronomark
