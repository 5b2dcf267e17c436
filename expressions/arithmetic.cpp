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

// Fetch t and n; -1 for InvalidTime; add n x multiplier to the field of t's fields (cached or
// converted), let the conversion decide daylight saving, normalise, check the range and cache the
// result. A failure leaves the cache as it was.
std::int32_t AddToField(ObjectRecord& record, std::uint32_t cookie, AmountRow row) {
  ParameterFetch fetch(record, cookie);
  const TimeValue t = fetch.Time();
  const std::int32_t n = fetch.Integer();
  if (t == InvalidTime) return HostInteger(InvalidTime);
  const std::int32_t amount = WrappingMultiply(n, row.multiplier);
  // On a miss t's fields are its conversion, and adding to a field that carries linearly moves
  // the wall time they name by the amount in seconds: the core normalises that move from t
  // itself, without the fields. A hit keeps to the cached fields, whatever they hold.
  if (row.secondsPerUnit != 0 && t != record.cache.key && amount <= LargestUnwrappedAmount) {
    const TimeValue result =
        ApplyRangeRule(NormalizedWallTimeMove(t, std::int64_t{amount} * row.secondsPerUnit));
    if (result != InvalidTime) ConvertIntoCache(record, result);
    return HostInteger(result);
  }
  if (t == record.cache.key) {
    // A hit adds and normalises in the cache itself. Short of a valid result the normaliser leaves
    // the fields as they were but for the month carry, so a failure puts back the three fields
    // the addition and the carry change.
    CalendarFields& f = record.cache.fields;
    const std::int32_t field = f.*row.field;
    const std::int32_t month = f.month;
    const std::int32_t daylight = f.daylight;
    f.*row.field = WrappingAdd(field, amount);
    f.daylight = -1;
    const TimeValue result = ApplyRangeRule(NormalizeFields(f, BeyondRange::Keep));
    if (result == InvalidTime) {
      f.month = month;
      f.*row.field = field;
      f.daylight = daylight;
    } else {
      record.cache.key = result;
    }
    return HostInteger(result);
  }
  CalendarFields f;
  ToLocalFields(t, f);
  f.*row.field = WrappingAdd(f.*row.field, amount);
  f.daylight = -1;
  return HostInteger(NormalizeAndStore(record, f));
}

}  // namespace

std::int32_t CHRONOMARK_CALL AddYears(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::year, 1, 0});
}

std::int32_t CHRONOMARK_CALL AddMonths(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::month, 1, 0});
}

std::int32_t CHRONOMARK_CALL AddWeeks(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::monthDay, 7, SecondsPerDay});
}

std::int32_t CHRONOMARK_CALL AddDays(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::monthDay, 1, SecondsPerDay});
}

std::int32_t CHRONOMARK_CALL AddHours(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::hour, 1, 3600});
}

std::int32_t CHRONOMARK_CALL AddMinutes(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::minute, 1, 60});
}

std::int32_t CHRONOMARK_CALL AddSeconds(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::second, 1, 1});
}

}  // namespace chronomark
