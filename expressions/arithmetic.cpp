// Calendar arithmetic: a time value moved by n units of one calendar field, on the local wall
// clock. The seven routines are one procedure and differ in their row: the field and the units
// one step of n adds to it.
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

struct AmountRow {
  std::int32_t CalendarFields::*field;
  std::int32_t multiplier;
};

// Fetch t and n; -1 for InvalidTime or a failed conversion; add n x multiplier to the field of
// t's fields (cached or converted, the cache untouched), let the conversion decide daylight
// saving, normalise, check the range and cache the result.
std::int32_t AddToField(ObjectRecord& record, std::uint32_t cookie, AmountRow row) {
  ParameterFetch fetch(record, cookie);
  const TimeValue t = fetch.Time();
  const std::int32_t n = fetch.Integer();
  CalendarFields f;
  if (t == InvalidTime || !PeekFields(record, t, f)) return HostInteger(InvalidTime);
  f.*row.field = WrappingAdd(f.*row.field, WrappingMultiply(n, row.multiplier));
  f.daylight = -1;
  return HostInteger(NormalizeAndStore(record, f));
}

}  // namespace

std::int32_t CHRONOMARK_CALL AddYears(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::year, 1});
}

std::int32_t CHRONOMARK_CALL AddMonths(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::month, 1});
}

std::int32_t CHRONOMARK_CALL AddWeeks(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::monthDay, 7});
}

std::int32_t CHRONOMARK_CALL AddDays(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::monthDay, 1});
}

std::int32_t CHRONOMARK_CALL AddHours(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::hour, 1});
}

std::int32_t CHRONOMARK_CALL AddMinutes(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::minute, 1});
}

std::int32_t CHRONOMARK_CALL AddSeconds(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField(*record, cookie, {&CalendarFields::second, 1});
}

}  // namespace chronomark
