// The calendar components of a difference (DiffYears, DiffMonths, DiffDays) as steps that return
// what they decided: the fields of B and of A read on B's clock, A's fields placed in B's year,
// month or date, the instant r of that placing, whether r falls short of B, and the count. The
// routines (expressions/differences.cpp) return the record's value; the command's explanations
// take their words from the same record, so the two cannot tell different stories.
//
//   DiffYears(2005-03-10 08:00, 2004-01-15 12:00)   (TZ=UTC0)
//     a placed at 2004-03-10 08:00, not short of B, whole 1: value 1
//   DiffDays(2005-12-31 12:00, 2006-03-01 12:00)
//     a placed at 2006-03-01 12:00, not short, month step -1, a counted to 31 February 2006
//     (3 March), days 2, adjustment 0: value 2
//
// The fields are the caller's (CountFields), as a routine's own locals; the decisions come back as
// scalars, so that the routines keep them in registers.
#ifndef CHRONOMARK_EXPRESSIONS_CALENDAR_COUNT_H
#define CHRONOMARK_EXPRESSIONS_CALENDAR_COUNT_H

#include <cstdint>
#include <optional>

#include "core/time_core.h"
#include "expressions/routine_steps.h"

namespace chronomark {

struct DifferenceOperands {
  TimeValue a;
  TimeValue b;

  bool ALater() const { return a > b; }  // unsigned: values of 2038 and later are late
  // The way from B to A: 1 when A is later, -1 when it is earlier.
  std::int32_t Direction() const { return ALater() ? 1 : -1; }
  // Whether A's remainder, placed at r, falls short of B's: before B when A is later, after B
  // when A is earlier. The one place r meets B, widened with zero high bits.
  bool FallsShort(std::int64_t r) const {
    const std::int64_t wideB = b;
    return ALater() ? r < wideB : r > wideB;
  }
};

// The fields a count reads and places, once the operands are read (the outcome is not
// InvalidOperand or SameValue).
struct CountFields {
  // A read on B's clock, then placed: in B's year (DiffYears), in B's month (DiffMonths), or
  // (DiffDays) on B's date, and then at A's day of month in the month the count reached. Its time
  // of day is A's throughout.
  CalendarFields a;
  CalendarFields b;
};

// What a count decided. Only what the outcome reaches is set.
struct CalendarCount {
  enum class Outcome : std::uint8_t {
    InvalidOperand,  // A or B is InvalidTime: -1
    SameValue,       // A = B: 0
    PlacingFailed,   // A placed in B's year, month or date names no instant: -1
    CountingFailed,  // DiffDays: A's day in the month reached names no instant: -1
    Counted,
  };
  Outcome outcome;
  std::int32_t value;       // the routine's result
  bool fallsShort;          // A placed falls short of B (DifferenceOperands::FallsShort)
  std::int32_t whole;       // A's year - B's; A's month - B's; days from B's date to A's day
  std::int32_t adjustment;  // DiffDays: -1, 0 or 1 where A's time of day falls short

  // The command asks only of counts past SameValue, which keeps a branch open.
  bool Failed() const { return outcome != Outcome::Counted && outcome != Outcome::SameValue; }
};

namespace calendar_count_detail {

// The start shared by the calendar components: InvalidOperand, SameValue, or Counted with the
// fields of B and of A read on B's clock. On B's clock A's time of day compares with B's, and its
// year, month and day are the ones that clock shows (near a local midnight at a month end the two
// clocks show different months); the fields take B's flag as it is. With equal flags the two
// clocks are one. A converted here is read on B's clock at once; cached fields, which may hold
// anything, are moved onto it. One out-of-line copy: it is the larger part of each routine, and
// the three share it.
[[CHRONOMARK_ONE_COPY]] inline CalendarCount::Outcome ReadOperands(const ObjectRecord& record,
                                                                   DifferenceOperands ops,
                                                                   CountFields& f) {
  if (ops.a == InvalidTime || ops.b == InvalidTime) return CalendarCount::Outcome::InvalidOperand;
  if (ops.a == ops.b) return CalendarCount::Outcome::SameValue;
  PeekFields(record, ops.b, f.b);
  if (ops.a == record.cache.key) {
    f.a = record.cache.fields;
    if (f.a.daylight != f.b.daylight) ReadOnClockOf(f.a, f.b.daylight);
  } else {
    ToLocalFieldsOnClock(ops.a, f.b.daylight > 0, f.a);
    f.a.daylight = f.b.daylight;
  }
  return CalendarCount::Outcome::Counted;
}

// A count that ends with `outcome` before it counts: -1, or 0 for equal operands.
constexpr CalendarCount Ended(CalendarCount::Outcome outcome) {
  CalendarCount c{};
  c.outcome = outcome;
  c.value = outcome == CalendarCount::Outcome::SameValue ? 0 : -1;
  return c;
}

// Whether A placed falls short of B; false where it names no instant.
[[gnu::always_inline]] inline bool Place(DifferenceOperands ops, const CountFields& f,
                                         CalendarCount& c) {
  const std::optional<std::int64_t> r = NormalizedInstant(f.a);
  if (!r) {
    c = Ended(CalendarCount::Outcome::PlacingFailed);
    return false;
  }
  c.outcome = CalendarCount::Outcome::Counted;
  c.fallsShort = ops.FallsShort(*r);
  return true;
}

}  // namespace calendar_count_detail

// Whole years: A's month, day and time of day on B's clock, placed in B's year; a remainder that
// falls short leaves one year fewer in A's direction.
[[gnu::always_inline]] inline CalendarCount CountYears(const ObjectRecord& record,
                                                       DifferenceOperands ops, CountFields& f) {
  using namespace calendar_count_detail;
  const CalendarCount::Outcome start = ReadOperands(record, ops, f);
  if (start != CalendarCount::Outcome::Counted) return Ended(start);
  CalendarCount c;
  // Wrapping: fields the host scribbled over in the cache may hold any value.
  c.whole = WrappingSubtract(f.a.year, f.b.year);
  f.a.year = f.b.year;
  if (!Place(ops, f, c)) return c;
  c.value = c.fallsShort ? WrappingSubtract(c.whole, ops.Direction()) : c.whole;
  return c;
}

// The months beyond the whole years: A's day and time of day on B's clock, placed in B's month.
[[gnu::always_inline]] inline CalendarCount CountMonths(const ObjectRecord& record,
                                                        DifferenceOperands ops, CountFields& f) {
  using namespace calendar_count_detail;
  const CalendarCount::Outcome start = ReadOperands(record, ops, f);
  if (start != CalendarCount::Outcome::Counted) return Ended(start);
  CalendarCount c;
  c.whole = WrappingSubtract(f.a.month, f.b.month);  // any cached value wraps
  f.a.year = f.b.year;
  f.a.month = f.b.month;
  if (!Place(ops, f, c)) return c;
  // A remainder of a truncating division: its sign is the dividend's.
  const std::int32_t step = c.fallsShort ? 11 : 12;
  c.value = WrappingAdd(c.whole, ops.Direction() * step) % 12;
  return c;
}

// The days beyond the whole months, counted from B's date to the first date after it (A later)
// or before it (A earlier) that carries A's day of month, both read on B's clock.
[[gnu::always_inline]] inline CalendarCount CountDays(const ObjectRecord& record,
                                                      DifferenceOperands ops, CountFields& f) {
  using namespace calendar_count_detail;
  const CalendarCount::Outcome start = ReadOperands(record, ops, f);
  if (start != CalendarCount::Outcome::Counted) return Ended(start);
  CalendarCount c;
  // B's date with A's time of day, read with the flag A's fields now carry (B's). r is the
  // instant at which B's date shows A's time of day, so r - B is A's time of day less B's.
  const std::int32_t dayA = f.a.monthDay;
  f.a.year = f.b.year;
  f.a.month = f.b.month;
  f.a.monthDay = f.b.monthDay;
  if (!Place(ops, f, c)) return c;

  // The month that carries A's day of month, stepped from B's month (not from the rewritten
  // fields of r, which may show the next day across a transition and move the count into the
  // wrong month), and the correction when A's time of day falls short of B's.
  const std::int32_t dayB = f.b.monthDay;
  std::int32_t monthStep = 0;
  c.adjustment = 0;
  if (ops.ALater()) {
    if (c.fallsShort ? dayA <= dayB : dayA < dayB) monthStep = 1;
    if (c.fallsShort) c.adjustment = -1;
  } else {
    if (c.fallsShort ? dayA >= dayB : dayA > dayB) monthStep = -1;
    if (c.fallsShort) c.adjustment = 1;
  }

  // A's day of month in that month; a day the month lacks carries into the following one. The
  // normalisation decides failure; the date counted is the one the fields name on B's clock, not
  // the rewritten reading, which can lie a day off where daylight saving differs from r's.
  f.a.month = WrappingAdd(f.a.month, monthStep);
  f.a.monthDay = dayA;
  if (!NormalizedInstant(f.a)) return Ended(CalendarCount::Outcome::CountingFailed);
  c.whole = static_cast<std::int32_t>(DayNumberOf(f.a) - DayNumberOf(f.b));
  c.value = WrappingAdd(c.whole, c.adjustment);
  return c;
}

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_CALENDAR_COUNT_H
