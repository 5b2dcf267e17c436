// The rows of the seven Add routines: the field each adds to and the units one step of n adds.
// The routines take their row as constants (expressions/arithmetic.cpp); the benchmarks read the
// same rows to time each routine's parts.
#ifndef CHRONOMARK_EXPRESSIONS_ADD_ROWS_H
#define CHRONOMARK_EXPRESSIONS_ADD_ROWS_H

#include <cstdint>

#include "core/time_core.h"

namespace chronomark {

struct AmountRow {
  std::int32_t CalendarFields::*field;
  std::int32_t multiplier;
  // The field carries linearly into the wall time, one unit this many seconds; 0 for the year
  // and the month, whose units have no fixed length.
  std::int32_t secondsPerUnit;

  // Whether the routine moves t's wall time by the amount in seconds (a miss of a field that
  // carries linearly) rather than adding to t's fields (a hit, or the year and the month).
  constexpr bool MovesWallTime(bool hit) const { return !hit && secondsPerUnit != 0; }
  // The seconds n steps move the wall time: exact in 64 bits for every n.
  constexpr std::int64_t SecondsOf(std::int32_t n) const {
    return std::int64_t{n} * (std::int64_t{multiplier} * secondsPerUnit);
  }
};

namespace add_rows {
inline constexpr AmountRow Years{&CalendarFields::year, 1, 0};
inline constexpr AmountRow Months{&CalendarFields::month, 1, 0};
inline constexpr AmountRow Weeks{&CalendarFields::monthDay, 7, SecondsPerDay};
inline constexpr AmountRow Days{&CalendarFields::monthDay, 1, SecondsPerDay};
inline constexpr AmountRow Hours{&CalendarFields::hour, 1, 3600};
inline constexpr AmountRow Minutes{&CalendarFields::minute, 1, 60};
inline constexpr AmountRow Seconds{&CalendarFields::second, 1, 1};
}  // namespace add_rows

}  // namespace chronomark

#endif  // CHRONOMARK_EXPRESSIONS_ADD_ROWS_H
