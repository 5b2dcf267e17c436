// Differences: the distance from B to A as whole years, the months beyond them and the days beyond
// those, counted on the local calendar, and the hours, minutes and seconds of the raw difference
// in seconds. Each routine fetches A, then B, before it tests either.
//
// The calendar components place A's fields in B's year, month or date, normalise that copy into
// an instant r and compare r with B to see whether A's remainder has reached B's. They read
// fields through the cache and never write it; their normalisations keep the daylight-saving flag
// the fields carry and are not subject to the range rule (only a failed normalisation fails).
#include <cstdint>
#include <optional>

#include "core/time_core.h"
#include "expressions/difference_steps.h"
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

constexpr std::int32_t Failed = -1;

struct Operands {
  TimeValue a;
  TimeValue b;

  bool ALater() const { return a > b; }  // unsigned: values of 2038 and later are late
  // The way from B to A: 1 when A is later, -1 when it is earlier.
  std::int32_t Direction() const { return ALater() ? 1 : -1; }
};

// Inline: a call costs the two-parameter routines more than the fetch itself.
[[gnu::always_inline]] inline Operands FetchOperands(ObjectRecord& record, std::uint32_t cookie) {
  ParameterFetch fetch(record, cookie);
  const TimeValue a = fetch.Time();
  const TimeValue b = fetch.Time();
  return {a, b};
}

// Whether A's remainder, placed at r, falls short of B's: before B when A is later, after B when
// A is earlier. The one place r meets B, widened with zero high bits.
bool FallsShort(Operands ops, std::int64_t r) {
  const std::int64_t b = ops.b;
  return ops.ALater() ? r < b : r > b;
}

// The start shared by the calendar components: -1 for an invalid operand, 0 for equal operands,
// -1 when either has no fields; otherwise nullopt, with the fields of B and of A read on B's clock.
// On B's clock A's time of day compares with B's, and its year, month and day are the ones that
// clock shows (near a local midnight at a month end the two clocks show different months); the
// fields take B's flag as it is. With equal flags the two clocks are one. A converted here is read
// on B's clock at once; cached fields, which may hold anything, are moved onto it.
std::optional<std::int32_t> CalendarOperands(const ObjectRecord& record, Operands ops,
                                             CalendarFields& fa, CalendarFields& fb) {
  if (ops.a == InvalidTime || ops.b == InvalidTime) return Failed;
  if (ops.a == ops.b) return 0;
  if (!PeekFields(record, ops.b, fb)) return Failed;
  if (ops.a == record.cache.key) {
    fa = record.cache.fields;
    if (fa.daylight != fb.daylight) ReadOnClockOf(fa, fb.daylight);
  } else {
    ToLocalFieldsOnClock(ops.a, fb.daylight > 0, fa);
    fa.daylight = fb.daylight;
  }
  return std::nullopt;
}

}  // namespace

std::int32_t CHRONOMARK_CALL DiffYears(ObjectRecord* record, std::uint32_t cookie) {
  const Operands ops = FetchOperands(*record, cookie);
  CalendarFields fa;
  CalendarFields fb;
  if (const auto early = CalendarOperands(*record, ops, fa, fb)) return *early;
  const std::int32_t yearA = fa.year;
  const std::int32_t yearB = fb.year;
  // A's month, day and time of day on B's clock, placed in B's year.
  fa.year = yearB;
  const std::optional<std::int64_t> r = NormalizedInstant(fa);
  if (!r) return Failed;
  // Wrapping: fields the host scribbled over in the cache may hold any value.
  const std::int32_t years = WrappingSubtract(yearA, yearB);
  // A remainder that falls short leaves one year fewer in A's direction.
  return FallsShort(ops, *r) ? WrappingSubtract(years, ops.Direction()) : years;
}

std::int32_t CHRONOMARK_CALL DiffMonths(ObjectRecord* record, std::uint32_t cookie) {
  const Operands ops = FetchOperands(*record, cookie);
  CalendarFields fa;
  CalendarFields fb;
  if (const auto early = CalendarOperands(*record, ops, fa, fb)) return *early;
  const std::int32_t months = WrappingSubtract(fa.month, fb.month);  // any cached value wraps
  // A's day and time of day on B's clock, placed in B's month.
  fa.year = fb.year;
  fa.month = fb.month;
  const std::optional<std::int64_t> r = NormalizedInstant(fa);
  if (!r) return Failed;
  // A remainder of a truncating division: its sign is the dividend's.
  const std::int32_t step = FallsShort(ops, *r) ? 11 : 12;
  return WrappingAdd(months, ops.Direction() * step) % 12;
}

// The days beyond the whole months, counted from B's date to the first date after it (A later)
// or before it (A earlier) that carries A's day of month, both read on B's clock.
std::int32_t CHRONOMARK_CALL DiffDays(ObjectRecord* record, std::uint32_t cookie) {
  const Operands ops = FetchOperands(*record, cookie);
  CalendarFields ta;
  CalendarFields tb;
  if (const auto early = CalendarOperands(*record, ops, ta, tb)) return *early;

  // TC: B's date with A's time of day, read with the flag TA now carries (B's). r is the instant
  // at which B's date shows A's time of day, so r - B is A's time of day less B's.
  CalendarFields tc = ta;
  tc.year = tb.year;
  tc.month = tb.month;
  tc.monthDay = tb.monthDay;
  const std::optional<std::int64_t> r = NormalizedInstant(tc);
  if (!r) return Failed;

  // The month that carries A's day of month, stepped from the month of r on B's clock (B's month:
  // the rewritten fields of r may show the next day across a transition, which would move the
  // count into the wrong month), and the correction when A's time of day falls short of B's.
  const bool fallsShort = FallsShort(ops, *r);
  std::int32_t adjustment = 0;
  if (ops.ALater()) {
    if (fallsShort ? ta.monthDay <= tb.monthDay : ta.monthDay < tb.monthDay) {
      tc.month = WrappingAdd(tc.month, 1);
    }
    if (fallsShort) adjustment = -1;
  } else {
    if (fallsShort ? ta.monthDay >= tb.monthDay : ta.monthDay > tb.monthDay) {
      tc.month = WrappingSubtract(tc.month, 1);
    }
    if (fallsShort) adjustment = 1;
  }

  // A's day of month in that month; a day the month lacks carries into the following one. The
  // normalisation decides failure; the date counted is the one the fields name on B's clock, not
  // the rewritten reading, which can lie a day off where daylight saving differs from r's.
  tc.monthDay = ta.monthDay;
  if (!NormalizedInstant(tc)) return Failed;
  return static_cast<std::int32_t>(DayNumberOf(tc) - DayNumberOf(tb) + adjustment);
}

// The clock components: no InvalidTime test and no cache (expressions/difference_steps.h).
namespace {

Difference ClockDifference(ObjectRecord& record, std::uint32_t cookie) {
  const Operands ops = FetchOperands(record, cookie);
  return DifferenceOf(ops.a, ops.b);
}

}  // namespace

std::int32_t CHRONOMARK_CALL DiffHours(ObjectRecord* record, std::uint32_t cookie) {
  return ClockDifference(*record, cookie).Hours();
}

std::int32_t CHRONOMARK_CALL DiffMinutes(ObjectRecord* record, std::uint32_t cookie) {
  return ClockDifference(*record, cookie).Minutes();
}

std::int32_t CHRONOMARK_CALL DiffSeconds(ObjectRecord* record, std::uint32_t cookie) {
  return ClockDifference(*record, cookie).Seconds();
}

}  // namespace chronomark
