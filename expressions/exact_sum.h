// An Add routine's sum, exact: the amount added to one field of a time value's fields, carried into
// the next field where it leaves 32 bits. The routines (expressions/arithmetic.cpp) and the
// command's explanation of them both add through it.
#ifndef CHRONOMARK_EXPRESSIONS_EXACT_SUM_H
#define CHRONOMARK_EXPRESSIONS_EXACT_SUM_H

#include <cstdint>

#include "core/time_core.h"

namespace chronomark {

// Where a field's sum that leaves 32 bits carries, as the normaliser carries it: into the next
// field, so many units to one of it. A day of month, a month or a year that leaves 32 bits lies
// millions of years away and has no carry: a month of 2^31 carries 178,956,970 years into a year
// the normaliser accepts only from 1969 to 3000, and tests before the carry.
struct FieldCarry {
  std::int32_t CalendarFields::*from;
  std::int32_t CalendarFields::*into;
  std::int32_t unitsPerNext;
};
inline constexpr FieldCarry kFieldCarries[] = {
    {&CalendarFields::second, &CalendarFields::minute, 60},
    {&CalendarFields::minute, &CalendarFields::hour, 60},
    {&CalendarFields::hour, &CalendarFields::monthDay, 24},
};

constexpr bool FitsInt32(std::int64_t v) {
  return v >= INT32_MIN && v <= INT32_MAX;
}

// f.*field plus the amount, exactly, carried as far as it must; false where no field holds it.
inline bool AddExactly(CalendarFields& f, std::int32_t CalendarFields::*field,
                       std::int64_t amount) {
  std::int64_t sum = std::int64_t{f.*field} + amount;
  for (const FieldCarry& carry : kFieldCarries) {
    if (carry.from != field || FitsInt32(sum)) continue;
    const FloorQuotient<std::int64_t> units = FloorDivide(sum, std::int64_t{carry.unitsPerNext});
    f.*field = static_cast<std::int32_t>(units.remainder);
    field = carry.into;
    sum = std::int64_t{f.*field} + units.quotient;
  }
  if (!FitsInt32(sum)) return false;
  f.*field = static_cast<std::int32_t>(sum);
  return true;
}

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_EXACT_SUM_H
