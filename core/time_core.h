// The time core: time values (core/time_value.h), local calendar fields and the object record
// (core/calendar_records.h), the two conversions between them and the per-object calendar cache.
// Everything the layers above use of the core is declared here; the conversions the expressions'
// hot paths run are inline, which is why this header includes the calendar and the zone in use
// (core/civil_calendar.h, core/zone_state.h), which no file above the core includes itself.
//
//   TimeValue 1136073600  --ToLocalFields-->  2006-01-01 00:00:00, flag 0   (TZ=UTC0)
//             <--NormalizeFields + ApplyRangeRule--
//
// Besides the object record the host hands over, nothing here takes or keeps a pointer, and the
// core builds for 32-bit and 64-bit targets alike.
#ifndef CHRONOMARK_CORE_TIME_CORE_H
#define CHRONOMARK_CORE_TIME_CORE_H

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/calendar_records.h"
#include "core/civil_calendar.h"
#include "core/time_value.h"
#include "core/zone_state.h"

// 32-bit x86: the routines' calls into the core pass their first arguments in registers rather
// than on the stack, a few instructions less on every miss. Other targets do so anyway.
#if defined(__i386__)
#define CHRONOMARK_REGISTER_ARGUMENTS __attribute__((regparm(3)))
#else
#define CHRONOMARK_REGISTER_ARGUMENTS
#endif

// An inline function the module keeps as one out-of-line copy: GCC would make specialised copies
// of it in the files that call it, which noipa stops; clang makes none.
#if defined(__clang__)
#define CHRONOMARK_ONE_COPY gnu::noinline
#else
#define CHRONOMARK_ONE_COPY gnu::noipa
#endif

namespace chronomark {

// The range rule: an instant in [0, 4294967294] becomes its low 32 bits; a failure (nullopt),
// a negative instant, or 4294967295 and above give InvalidTime.
constexpr TimeValue ApplyRangeRule(std::optional<std::int64_t> instant) {
  // No caller gives a negative instant: the normaliser refuses them (a clock before 1970 aside).
  if (!instant || *instant < 0 || *instant > LastValidInstant) return InvalidTime;
  return static_cast<TimeValue>(*instant);
}

// Day number (days since 1970-01-01) of the date fields name, whose month may lie outside 0-11 and
// whose day of month carries linearly, as the normaliser carries them. Any fields give a defined
// answer (a scribbled cache included).
inline std::int64_t DayNumberOf(const CalendarFields& f) {
  // Open: a throw edge of copies no test runs, which gcov leaves unmarked.
  const CarriedMonth carried = CarryMonth(std::int64_t{1900} + f.year, f.month);
  return FirstOfMonthDayNumber(carried.year, carried.month) + std::int64_t{f.monthDay} - 1;
}

// A time of day as a conversion gives it: second and minute 0-59, hour 0-23.
constexpr bool IsProperTimeOfDay(const CalendarFields& f) {
  return static_cast<std::uint32_t>(f.second) < 60 && static_cast<std::uint32_t>(f.minute) < 60 &&
         static_cast<std::uint32_t>(f.hour) < 24;
}

// The second of the day that the fields' hour, minute and second name, computed in T: any fields
// fit 64 bits (they carry linearly), a proper time of day (IsProperTimeOfDay) 32 bits.
template <std::signed_integral T>
[[gnu::always_inline]] constexpr T SecondOfDayOf(const CalendarFields& f) {
  return (static_cast<T>(f.hour) * 60 + f.minute) * 60 + f.second;
}

// A second of the day in [0, 86399] as the fields' hour, minute and second.
[[gnu::always_inline]] inline void SetTimeOfDay(CalendarFields& out, std::uint32_t secondOfDay) {
  const std::uint32_t minutes = secondOfDay / 60;
  out.second = static_cast<std::int32_t>(secondOfDay - minutes * 60);
  out.minute = static_cast<std::int32_t>(minutes % 60);
  out.hour = static_cast<std::int32_t>(secondOfDay / 3600);
}

// The fields of a local wall time given as a day number (days since 1970-01-01) and a second of
// day that may lie a few days either side of [0, 86400), carrying into the date; the daylight flag
// is stored as given. Inline, like ToLocalFields: the expressions' hot paths run it.
[[gnu::always_inline]] inline void LocalTimeToFields(std::int32_t dayNumber,
                                                     std::int32_t secondOfDay,
                                                     std::int32_t daylight, CalendarFields& out) {
  // Floor division by a day. Zone offsets are less than a day, so the carry is -1, 0 or 1 and two
  // compares find it; larger offsets take a 32-bit division.
  // Inlined at each caller: an arm no value of that caller takes stays open in its copy.
  std::int32_t carry;
  if (secondOfDay >= -SecondsPerDay && secondOfDay < 2 * SecondsPerDay) [[likely]] {
    carry = std::int32_t{secondOfDay >= SecondsPerDay} - std::int32_t{secondOfDay < 0};
  } else {
    carry = FloorDivide(secondOfDay, SecondsPerDay).quotient;
  }
  secondOfDay = static_cast<std::int32_t>(secondOfDay - std::int64_t{carry} * SecondsPerDay);
  // Wrapping: a date read back from fields the host scribbled over may lie anywhere.
  const std::int32_t day = static_cast<std::int32_t>(static_cast<std::uint32_t>(dayNumber) +
                                                     static_cast<std::uint32_t>(carry));
  CivilDate date;
  // Inlined at each caller: an arm no value of that caller takes stays open in its copy.
  if (!TableCivilFromDays(day, date)) [[unlikely]] {
    date = CivilFromDays(day);
  }
  SetTimeOfDay(out, static_cast<std::uint32_t>(secondOfDay));  // [0, 86399]
  out.monthDay = date.monthDay;
  out.month = date.month;
  out.year = static_cast<std::int32_t>(static_cast<std::uint32_t>(date.year) - 1900u);
  out.weekDay = date.weekDay;
  out.yearDay = date.yearDay;
  out.daylight = daylight;
}

// Rewrites fields as the clock with the daylight-saving flag `daylight` reads the same instant:
// the time of day moves by (the fields' flag - daylight) x B, the move carries into the date, and
// the fields take that flag. The carry is plain calendar arithmetic: going through the normaliser
// would read the moved wall time at whatever daylight saving its instant has, which loses the
// move again whenever the instant lies within |B| after a transition. A proper date of the table
// years whose time of day stays within the day keeps its date fields, day of week and day of year
// included, as they are.
CHRONOMARK_REGISTER_ARGUMENTS void ReadOnClockOf(CalendarFields& f, std::int32_t daylight);

// The local fields of t in a zone, given whether daylight saving is in effect at t.
[[gnu::always_inline]] inline void ValueToLocalFields(const ActiveZone& zone, TimeValue t,
                                                      bool daylight, CalendarFields& out) {
  const std::int32_t offset = daylight ? zone.daylightOffsetEast : zone.standardOffsetEast;
  // Inlined at each caller: an arm no value of that caller takes stays open in its copy.
  LocalTimeToFields(static_cast<std::int32_t>(t / std::uint32_t{SecondsPerDay}),
                    static_cast<std::int32_t>(t % std::uint32_t{SecondsPerDay}) + offset, daylight,
                    out);
}

// The local fields of t in the zone in use, read on the clock whose daylight-saving flag is
// `daylight`, whether or not daylight saving is in effect at t (the differences read A on B's
// clock this way).
[[gnu::always_inline]] inline void ToLocalFieldsOnClock(TimeValue t, bool daylight,
                                                        CalendarFields& out) {
  ValueToLocalFields(CurrentZone(), t, daylight, out);
}

// Local calendar fields of t under the module's zone settings: 32-bit arithmetic throughout, the
// daylight-saving state from the zone's buckets, the date from the calendar tables. Never fails
// for a zero-extended 32-bit value; the bool result is kept so callers treat failure uniformly.
[[gnu::always_inline]] inline bool ToLocalFields(TimeValue t, CalendarFields& out) {
  // Both lines: throw edges in copies no test runs, and arms some callers' values never take.
  const ActiveZone& zone = CurrentZone();
  ValueToLocalFields(zone, t, IsDaylightAtValue(zone, t), out);
  return true;
}

// The same for any instant; fails below 0 and above 2^44 seconds.
bool InstantToLocalFields(std::int64_t instant, CalendarFields& out);

// Normalises local calendar fields into an instant, rewriting f with the local fields of that
// instant. Out-of-range fields carry; f.daylight > 0 reads the wall time as daylight time, 0 as
// standard time, < 0 decides by the standard-time reading. Fails for years outside 1969-3000
// (tested before and after the month carry) and for instants outside [0, 2^44]; f may then be
// partly changed (the month carry). With BeyondRange::Keep, for callers that apply the range
// rule, an instant past LastValidInstant is given back with f as it was but for the month carry.
enum class BeyondRange : bool { Rewrite, Keep };
CHRONOMARK_REGISTER_ARGUMENTS std::optional<std::int64_t> NormalizeFields(
    CalendarFields& f, BeyondRange beyond = BeyondRange::Rewrite);

// What the normaliser decides for the wall time that fields name, kept as data: the year and month
// after the carry, the wall time, whether it was read as daylight time, and the instant, or the
// test that refused it. NormalizedInstant and NormalizedWallTimeMove give the instant of this
// record, and the command's explanations take their words from it.
//
//   31 March 2024 02:30, flag -1 (TZ=CET-1CEST,M3.5.0,M10.5.0/3)
//     -> Read, wall 1711852200, read as daylight time, instant 1711845000 (01:30 standard time)
//   year 1968, month 24
//     -> YearOutOfReach, year 68 (years since 1900, the month not carried)
struct WallTimeReading {
  enum class Outcome : std::uint8_t {
    Read,               // `instant` is the reading
    YearOutOfReach,     // the year lies outside 1969-3000 before the month carry
    CarriedOutOfReach,  // the month carries the year outside 1969-3000
    BeforeReach,        // the reading lies before 1970-01-01 00:00:00 UTC
    BeyondReach,        // the reading lies past 2^44 seconds, where no conversion goes
  };
  Outcome outcome = Outcome::Read;
  std::int32_t year = 0;        // years since 1900: as given, or after the month carry
  std::int32_t month = 0;       // as given, or after the month carry ([0, 11])
  std::int64_t wall = 0;        // the wall time: seconds since 1970-01-01 00:00 on the wall clock
  bool readAsDaylight = false;  // taken as daylight time (by the flag, or the rule at its reading)
  std::int64_t instant = 0;     // when Read: [0, 2^44]

  constexpr std::optional<std::int64_t> Instant() const {
    if (outcome != Outcome::Read) return std::nullopt;
    return instant;
  }
};

// The reading of the wall time f names with its flag, without rewriting f; NormalizeFields gives
// the same instant and fails where this does not read one.
WallTimeReading ReadWallTime(const CalendarFields& f);

// The reading of t's wall time moved by `seconds`, with the flag -1 (NormalizedWallTimeMove).
WallTimeReading ReadMovedWallTime(TimeValue t, std::int64_t seconds);

// The instant NormalizeFields gives for f, and its failures, without rewriting any field: for
// callers that only compare the instant.
CHRONOMARK_REGISTER_ARGUMENTS std::optional<std::int64_t> NormalizedInstant(
    const CalendarFields& f);

// NormalizeFields with the flag -1 on the local fields of t (ToLocalFields) after a move of their
// day, hour, minute or second that moves the wall time they name by `seconds`: those fields
// carry linearly, so the instant comes from t's own standard-time reading without a calendar
// step. The instant and its failures are NormalizeFields's; its fields are ToLocalFields of it.
CHRONOMARK_REGISTER_ARGUMENTS std::optional<std::int64_t> NormalizedWallTimeMove(
    TimeValue t, std::int64_t seconds);

// A cache miss of ResolveFields: t converted straight into the cache (the conversion of a time
// value cannot fail) and keyed. Out of line, so that a hit does not pay for the conversion's setup,
// and one copy for every routine.
[[CHRONOMARK_ONE_COPY]] CHRONOMARK_REGISTER_ARGUMENTS inline const CalendarFields& ConvertIntoCache(
    ObjectRecord& record, TimeValue t) {
  ToLocalFields(t, record.cache.fields);
  record.cache.key = t;
  return record.cache.fields;
}

// Cache read-through for the field getters and digit texts: a hit answers from the cache; a miss
// converts t and stores it keyed by t. The answer is the cache's own entry, read in place rather
// than copied. t is never InvalidTime here.
[[gnu::always_inline]] inline const CalendarFields& ResolveFieldsInCache(ObjectRecord& record,
                                                                         TimeValue t) {
  if (t == record.cache.key) [[likely]] {
    return record.cache.fields;
  }
  return ConvertIntoCache(record, t);
}

// The same as a copy; true, as the conversion never fails for a time value.
inline bool ResolveFields(ObjectRecord& record, TimeValue t, CalendarFields& out) {
  out = ResolveFieldsInCache(record, t);
  return true;
}

// The cached fields when t is the key, else a conversion; never writes the cache.
[[gnu::always_inline]] inline bool PeekFields(const ObjectRecord& record, TimeValue t,
                                              CalendarFields& out) {
  // Inlined at each caller: an arm no value of that caller takes stays open in its copy.
  if (t == record.cache.key) {
    out = record.cache.fields;
    return true;
  }
  return ToLocalFields(t, out);
}

// Caches the normalised fields of a successful MakeTime or arithmetic result v.
inline void StoreResult(ObjectRecord& record, const CalendarFields& fields, TimeValue v) {
  record.cache.fields = fields;
  record.cache.key = v;
}

inline void MarkCacheEmpty(ObjectRecord& record) {
  record.cache.key = InvalidTime;
}

// The system clock in whole UTC seconds since 1970 (64-bit on every platform).
std::int64_t ReadClock();

// Re-reads the zone settings (the TZ value kept at load, or the operating system's zone) and
// returns W, the standard-time offset in seconds west of UTC.
inline std::int32_t RefreshZone() {
  return zone_detail::ReadCurrentZone().settings.standardOffsetWest;
}

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_TIME_CORE_H
