// The calendar components of a difference (DiffYears, DiffMonths, DiffDays) as steps that return
// what they decided: the fields of B and of A read on B's clock, A's fields placed in B's year,
// month or date, the instant r of that placing, whether r falls short of B, and the count. The
// routines (expressions/differences.cpp) return the record's value; the command's explanations
// take their words from the same record, so the two cannot tell different stories.
//
//   DiffYears(2005-03-10 08:00, 2004-01-15 12:00)   (TZ=UTC0)
//     placed 2004-03-10 08:00, r not short of B, whole 1: value 1
//   DiffDays(2005-12-31 12:00, 2006-03-01 12:00)
//     placed 2006-03-01 12:00, not short, month step -1, counted 31 February 2006 (3 March),
//     days 2, adjustment 0: value 2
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

struct CalendarCount {
  enum class Outcome : std::uint8_t {
    InvalidOperand,  // A or B is InvalidTime: -1
    SameValue,       // A = B: 0
    PlacingFailed,   // `placed` names no instant: -1
    CountingFailed,  // DiffDays: `counted` names no instant: -1
    Counted,
  };
  Outcome outcome = Outcome::Counted;
  CalendarFields fa{};      // A, read on B's clock
  CalendarFields fb{};      // B
  CalendarFields placed{};  // A's fields in B's year (years), B's month (months), B's date (days)
  std::int64_t r = 0;       // the instant of `placed`
  bool fallsShort = false;  // r short of B (DifferenceOperands::FallsShort)
  std::int32_t whole = 0;   // A's year - B's; A's month - B's; days from B's date to `counted`
  std::int32_t monthStep = 0;   // DiffDays: the month of `counted` less B's: -1, 0 or 1
  CalendarFields counted{};     // DiffDays: A's day of month in that month, on B's clock
  std::int32_t adjustment = 0;  // DiffDays: -1, 0 or 1 where A's time of day falls short
  std::int32_t value = -1;      // the routine's result

  bool Failed() const { return outcome != Outcome::Counted && outcome != Outcome::SameValue; }
};

namespace calendar_count_detail {

// The start shared by the calendar components: -1 for an invalid operand, 0 for equal operands;
// otherwise the fields of B and of A read on B's clock. On B's clock A's time of day compares
// with B's, and its year, month and day are the ones that clock shows (near a local midnight at a
// month end the two clocks show different months); the fields take B's flag as it is. With equal
// flags the two clocks are one. A converted here is read on B's clock at once; cached fields,
// which may hold anything, are moved onto it. False, with the count's value, where the count ends
// at once. One out-of-line copy: it is the larger part of each routine, and the three share it.
[[CHRONOMARK_ONE_COPY]] inline bool Start(const ObjectRecord& record, DifferenceOperands ops,
                                          CalendarCount& c) {
  if (ops.a == InvalidTime || ops.b == InvalidTime) {
    c.outcome = CalendarCount::Outcome::InvalidOperand;
    c.value = -1;
    return false;
  }
  if (ops.a == ops.b) {
    c.outcome = CalendarCount::Outcome::SameValue;
    c.value = 0;
    return false;
  }
  PeekFields(record, ops.b, c.fb);
  if (ops.a == record.cache.key) {
    c.fa = record.cache.fields;
    if (c.fa.daylight != c.fb.daylight) ReadOnClockOf(c.fa, c.fb.daylight);
  } else {
    ToLocalFieldsOnClock(ops.a, c.fb.daylight > 0, c.fa);
    c.fa.daylight = c.fb.daylight;
  }
  return true;
}

// r, the instant of `placed`, and whether it falls short of B; false where it names none.
[[gnu::always_inline]] inline bool Place(DifferenceOperands ops, CalendarCount& c) {
  const std::optional<std::int64_t> r = NormalizedInstant(c.placed);
  if (!r) {
    c.outcome = CalendarCount::Outcome::PlacingFailed;
    c.value = -1;
    return false;
  }
  c.r = *r;
  c.fallsShort = ops.FallsShort(*r);
  return true;
}

}  // namespace calendar_count_detail

// Whole years: A's month, day and time of day on B's clock, placed in B's year; a remainder that
// falls short leaves one year fewer in A's direction.
[[gnu::always_inline]] inline CalendarCount CountYears(const ObjectRecord& record,
                                                       DifferenceOperands ops) {
  using namespace calendar_count_detail;
  CalendarCount c;
  if (!Start(record, ops, c)) return c;
  c.placed = c.fa;
  c.placed.year = c.fb.year;
  if (!Place(ops, c)) return c;
  // Wrapping: fields the host scribbled over in the cache may hold any value.
  c.whole = WrappingSubtract(c.fa.year, c.fb.year);
  c.value = c.fallsShort ? WrappingSubtract(c.whole, ops.Direction()) : c.whole;
  return c;
}

// The months beyond the whole years: A's day and time of day on B's clock, placed in B's month.
[[gnu::always_inline]] inline CalendarCount CountMonths(const ObjectRecord& record,
                                                        DifferenceOperands ops) {
  using namespace calendar_count_detail;
  CalendarCount c;
  if (!Start(record, ops, c)) return c;
  c.placed = c.fa;
  c.placed.year = c.fb.year;
  c.placed.month = c.fb.month;
  if (!Place(ops, c)) return c;
  c.whole = WrappingSubtract(c.fa.month, c.fb.month);  // any cached value wraps
  // A remainder of a truncating division: its sign is the dividend's.
  const std::int32_t step = c.fallsShort ? 11 : 12;
  c.value = WrappingAdd(c.whole, ops.Direction() * step) % 12;
  return c;
}

// The days beyond the whole months, counted from B's date to the first date after it (A later)
// or before it (A earlier) that carries A's day of month, both read on B's clock.
[[gnu::always_inline]] inline CalendarCount CountDays(const ObjectRecord& record,
                                                      DifferenceOperands ops) {
  using namespace calendar_count_detail;
  CalendarCount c;
  if (!Start(record, ops, c)) return c;
  // B's date with A's time of day, read with the flag A's fields now carry (B's). r is the
  // instant at which B's date shows A's time of day, so r - B is A's time of day less B's.
  c.placed = c.fa;
  c.placed.year = c.fb.year;
  c.placed.month = c.fb.month;
  c.placed.monthDay = c.fb.monthDay;
  if (!Place(ops, c)) return c;

  // The month that carries A's day of month, stepped from B's month (not from the rewritten
  // fields of r, which may show the next day across a transition and move the count into the
  // wrong month), and the correction when A's time of day falls short of B's.
  const std::int32_t dayA = c.fa.monthDay;
  const std::int32_t dayB = c.fb.monthDay;
  if (ops.ALater()) {
    if (c.fallsShort ? dayA <= dayB : dayA < dayB) c.monthStep = 1;
    if (c.fallsShort) c.adjustment = -1;
  } else {
    if (c.fallsShort ? dayA >= dayB : dayA > dayB) c.monthStep = -1;
    if (c.fallsShort) c.adjustment = 1;
  }

  // A's day of month in that month; a day the month lacks carries into the following one. The
  // normalisation decides failure; the date counted is the one the fields name on B's clock, not
  // the rewritten reading, which can lie a day off where daylight saving differs from r's.
  c.counted = c.placed;
  c.counted.month = WrappingAdd(c.placed.month, c.monthStep);
  c.counted.monthDay = dayA;
  if (!NormalizedInstant(c.counted)) {
    c.outcome = CalendarCount::Outcome::CountingFailed;
    c.value = -1;
    return c;
  }
  c.whole = static_cast<std::int32_t>(DayNumberOf(c.counted) - DayNumberOf(c.fb));
  c.value = WrappingAdd(c.whole, c.adjustment);
  return c;
}

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_CALENDAR_COUNT_H
