// Calendar arithmetic: a time value moved by n units of one calendar field, on the local wall
// clock. The seven routines are one procedure and differ in the field and the units one step of n
// adds to it.
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"

namespace chronomark {
namespace {

// Fetch t and n; -1 for InvalidTime; add n x Multiplier to `Field` of t's fields (cached or
// converted, the cache untouched), let the conversion decide daylight saving, normalise, check the
// range and cache the result. A template, so each routine changes its one field directly.
template <std::int32_t CalendarFields::*Field, std::int32_t Multiplier>
[[gnu::always_inline]] inline std::int32_t AddToField(ObjectRecord& record, std::uint32_t cookie) {
  ParameterFetch fetch(record, cookie);
  const TimeValue t = fetch.Time();
  const std::int32_t n = fetch.Integer();
  CalendarFields f;
  if (t == InvalidTime || !PeekFields(record, t, f)) return HostInteger(InvalidTime);
  f.*Field = WrappingAdd(f.*Field, WrappingMultiply(n, Multiplier));
  f.daylight = -1;
  return HostInteger(NormalizeAndStore(record, f));
}

}  // namespace

std::int32_t CHRONOMARK_CALL AddYears(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField<&CalendarFields::year, 1>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddMonths(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField<&CalendarFields::month, 1>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddWeeks(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField<&CalendarFields::monthDay, 7>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddDays(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField<&CalendarFields::monthDay, 1>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddHours(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField<&CalendarFields::hour, 1>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddMinutes(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField<&CalendarFields::minute, 1>(*record, cookie);
}

std::int32_t CHRONOMARK_CALL AddSeconds(ObjectRecord* record, std::uint32_t cookie) {
  return AddToField<&CalendarFields::second, 1>(*record, cookie);
}

}  // namespace chronomark
