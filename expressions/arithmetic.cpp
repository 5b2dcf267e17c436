// Calendar arithmetic: a time value moved by n units of one calendar field, on the local wall
// clock. The seven routines are one procedure and differ in their row (expressions/add_rows.h):
// the field and the units one step of n adds to it.
#include <cstdint>

#include "expressions/add_rows.h"
#include "expressions/exact_sum.h"
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

// Each routine adds n x multiplier to its field of t's fields (cached or converted), lets the
// conversion decide daylight saving, normalises, checks the range and caches the result; a
// failure leaves the cache as it was. -1 for InvalidTime. The sum is exact: nothing wraps at 32
// bits, neither 7n nor the field's sum.

// A sum that leaves the field's 32 bits (an amount near 2^31, or 7n past it): t's fields, cached
// or converted, with the exact sum. Cold and out of line, so that the routines' paths carry no
// more of it than the test that leads here.
[[gnu::cold, gnu::noinline]] TimeValue AddBeyondField(ObjectRecord& record,
                                                      const CalendarFields& fieldsOfT,
                                                      std::int64_t amount,
                                                      std::int32_t CalendarFields::*field) {
  CalendarFields f = fieldsOfT;
  if (!AddExactly(f, field, amount)) return InvalidTime;
  f.daylight = -1;
  return NormalizeAndStore(record, f);
}

// A hit adds and normalises in the cache itself. Short of a valid result the normaliser leaves the
// fields as they were but for the month carry, so a failure puts back the three fields the
// addition and the carry change.
template <AmountRow Row>
[[gnu::always_inline]] inline TimeValue AddInCache(ObjectRecord& record, std::int32_t n) {
  CalendarFields& f = record.cache.fields;
  const std::int32_t value = f.*Row.field;
  std::int32_t amount = 0;
  std::int32_t sum = 0;
  // In the copies of rows whose multiplier is 1 the product always fits: that arm stays open.
  if (!ProductFits(n, Row.multiplier, amount) || !SumFits(value, amount, sum)) [[unlikely]] {
    return AddBeyondField(record, f, std::int64_t{n} * Row.multiplier, Row.field);
  }
  const std::int32_t month = f.month;
  const std::int32_t daylight = f.daylight;
  f.*Row.field = sum;
  f.daylight = -1;
  const TimeValue result = ApplyRangeRule(NormalizeFields(f, BeyondRange::Keep));
  if (result == InvalidTime) {
    f.month = month;
    f.*Row.field = value;
    f.daylight = daylight;
  } else {
    record.cache.key = result;
  }
  return result;
}

// A miss of a field that carries linearly: adding to it moves the wall time t's conversion names
// by the amount in seconds, which the core normalises from t itself, without the fields. 64 bits
// hold every amount exactly.
[[gnu::always_inline]] inline TimeValue MoveWallTime(ObjectRecord& record, TimeValue t,
                                                     std::int64_t seconds) {
  const TimeValue result = ApplyRangeRule(NormalizedWallTimeMove(t, seconds));
  if (result != InvalidTime) ConvertIntoCache(record, result);
  return result;
}

// A miss of the year or the month: t converted, the amount added to the field.
TimeValue AddToConvertedFields(ObjectRecord& record, TimeValue t, std::int32_t amount,
                               std::int32_t CalendarFields::*field) {
  CalendarFields f;
  ToLocalFields(t, f);
  std::int32_t sum = 0;
  if (!SumFits(f.*field, amount, sum)) [[unlikely]] {
    return AddBeyondField(record, f, amount, field);
  }
  f.*field = sum;
  f.daylight = -1;
  return NormalizeAndStore(record, f);
}

// Inline in each routine, so that its row is constants there and neither a hit nor a miss of a
// linear field makes any call but the core's.
template <AmountRow Row>
[[gnu::always_inline]] inline std::int32_t AddAmount(ObjectRecord& record, std::uint32_t cookie) {
  ParameterFetch fetch(record, cookie);
  const TimeValue t = fetch.Time();
  const std::int32_t n = fetch.Integer();
  if (t == InvalidTime) return HostInteger(InvalidTime);
  // A hit keeps to the cached fields, whatever they hold.
  if (t == record.cache.key) return HostInteger(AddInCache<Row>(record, n));
  if constexpr (Row.MovesWallTime(false)) {
    return HostInteger(MoveWallTime(record, t, Row.SecondsOf(n)));
  } else {
    static_assert(Row.multiplier == 1, "a step of the year or the month is one unit");
    return HostInteger(AddToConvertedFields(record, t, n, Row.field));
  }
}

}  // namespace

std::int32_t CHRONOMARK_CALL AddYears(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<add_rows::Years>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddMonths(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<add_rows::Months>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddWeeks(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<add_rows::Weeks>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddDays(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<add_rows::Days>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddHours(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<add_rows::Hours>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddMinutes(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<add_rows::Minutes>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddSeconds(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<add_rows::Seconds>(*record, cookie);
}

}  // namespace chronomark
