// The Add routines as the benchmarks run them: each with the amount it adds and its row of the
// routines' own table (the field, the multiplier, the seconds of a unit).
#ifndef CHRONOMARK_BENCHMARKS_ADD_ROUTINES_H
#define CHRONOMARK_BENCHMARKS_ADD_ROUTINES_H

#include <cstddef>
#include <cstdint>

#include "core/time_core.h"
#include "expressions/add_rows.h"
#include "module/expression_list.h"

namespace chronomark::bench {

struct AddRoutineInfo {
  consteval AddRoutineInfo(const char* name_, std::int32_t amount_, const AmountRow& row)
      : name(name_),
        slot(SlotOf(name_)),
        amount(amount_),
        field(row.field),
        multiplier(row.multiplier),
        secondsPerUnit(row.secondsPerUnit) {}

  const char* name;
  std::size_t slot;
  std::int32_t amount;
  std::int32_t CalendarFields::*field;
  std::int32_t multiplier;
  // A field that carries linearly: a miss moves t's wall time instead of normalising fields.
  std::int32_t secondsPerUnit;
};

inline constexpr AddRoutineInfo kAdds[] = {
    {"AddYears", 1, add_rows::Years},       {"AddMonths", 5, add_rows::Months},
    {"AddWeeks", 3, add_rows::Weeks},       {"AddDays", 10, add_rows::Days},
    {"AddHours", 30, add_rows::Hours},      {"AddMinutes", 100, add_rows::Minutes},
    {"AddSeconds", 4000, add_rows::Seconds}};

}  // namespace chronomark::bench

#endif  // CHRONOMARK_BENCHMARKS_ADD_ROUTINES_H
