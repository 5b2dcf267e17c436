// Calendar arithmetic: a time value moved by n units of one calendar field, on the local wall
// clock. The seven routines are one procedure and differ in their row: the field and the units
// one step of n adds to it.
#include <limits>

#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

struct AmountRow {
  std::int32_t CalendarFields::*field;
  std::int32_t multiplier;
  // The field carries linearly into the wall time, one unit this many seconds; 0 for the year
  // and the month, whose units have no fixed length.
  std::int32_t secondsPerUnit;
};

// The largest amount no field of a conversion (at most 59) wraps past 2^31 when added to it.
constexpr std::int32_t LargestUnwrappedAmount = std::numeric_limits<std::int32_t>::max() - 59;

// Each routine adds n x multiplier to its field of t's fields (cached or converted), lets the
// conversion decide daylight saving, normalises, checks the range and caches the result; a
// failure leaves the cache as it was. -1 for InvalidTime.

// A hit adds and normalises in the cache itself. Short of a valid result the normaliser leaves the
// fields as they were but for the month carry, so a failure puts back the three fields the
// addition and the carry change.
[[gnu::always_inline]] inline TimeValue AddInCache(ObjectRecord& record, std::int32_t amount,
                                                   std::int32_t CalendarFields::*field) {
  CalendarFields& f = record.cache.fields;
  const std::int32_t value = f.*field;
  const std::int32_t month = f.month;
  const std::int32_t daylight = f.daylight;
  f.*field = WrappingAdd(value, amount);
  f.daylight = -1;
  const TimeValue result = ApplyRangeRule(NormalizeFields(f, BeyondRange::Keep));
  if (result == InvalidTime) {
    f.month = month;
    f.*field = value;
    f.daylight = daylight;
  } else {
    record.cache.key = result;
  }
  return result;
}

// A miss of a field that carries linearly: adding to it moves the wall time t's conversion names
// by the amount in seconds, which the core normalises from t itself, without the fields.
[[gnu::always_inline]] inline TimeValue MoveWallTime(ObjectRecord& record, TimeValue t,
                                                     std::int64_t seconds) {
  const TimeValue result = ApplyRangeRule(NormalizedWallTimeMove(t, seconds));
  if (result != InvalidTime) ConvertIntoCache(record, result);
  return result;
}

// Any other miss converts t and adds to the field; shared by the seven routines.
TimeValue AddToConvertedFields(ObjectRecord& record, TimeValue t, std::int32_t amount,
                               std::int32_t CalendarFields::*field) {
  CalendarFields f;
  ToLocalFields(t, f);
  f.*field = WrappingAdd(f.*field, amount);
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
  const std::int32_t amount = WrappingMultiply(n, Row.multiplier);
  // A hit keeps to the cached fields, whatever they hold. Amounts near 2^31 take the field path,
  // where the sum of a field can wrap.
  if (t == record.cache.key) return HostInteger(AddInCache(record, amount, Row.field));
  if (Row.secondsPerUnit != 0 && amount <= LargestUnwrappedAmount) {
    return HostInteger(MoveWallTime(record, t, std::int64_t{amount} * Row.secondsPerUnit));
  }
  return HostInteger(AddToConvertedFields(record, t, amount, Row.field));
}

}  // namespace

std::int32_t CHRONOMARK_CALL AddYears(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<AmountRow{&CalendarFields::year, 1, 0}>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddMonths(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<AmountRow{&CalendarFields::month, 1, 0}>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddWeeks(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<AmountRow{&CalendarFields::monthDay, 7, SecondsPerDay}>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddDays(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<AmountRow{&CalendarFields::monthDay, 1, SecondsPerDay}>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddHours(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<AmountRow{&CalendarFields::hour, 1, 3600}>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddMinutes(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<AmountRow{&CalendarFields::minute, 1, 60}>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddSeconds(ObjectRecord* record, std::uint32_t cookie) {
  return AddAmount<AmountRow{&CalendarFields::second, 1, 1}>(*record, cookie);
}

}  // namespace chronomark
