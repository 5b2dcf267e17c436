#include "module/expression_table.h"

#include "expressions/expressions.h"

namespace chronomark {

constexpr ExpressionRoutine ExpressionTable[ExpressionCount + 1] = {
    &MakeTime,         // 0
    &YearOf,           // 1
    &MonthOf,          // 2
    &DayOf,            // 3
    &HourOf,           // 4
    &MinuteOf,         // 5
    &SecondOf,         // 6
    &CurrentTime,      // 7
    &WeekdayOf,        // 8
    &TimeText,         // 9
    &AddYears,         // 10
    &AddMonths,        // 11
    &AddWeeks,         // 12
    &AddDays,          // 13
    &AddHours,         // 14
    &AddMinutes,       // 15
    &AddSeconds,       // 16
    &ZoneOffsetHours,  // 17
    &DateDigits,       // 18
    &TimeDigits,       // 19
    &DiffYears,        // 20
    &DiffMonths,       // 21
    &DiffDays,         // 22
    &DiffHours,        // 23
    &DiffMinutes,      // 24
    &DiffSeconds,      // 25
    &ValueText,        // 26
    &ValueFromText,    // 27
    nullptr,
};

constexpr HostRoutine ConditionTable[1] = {nullptr};
constexpr HostRoutine ActionTable[1] = {nullptr};

namespace {

// The entries before the table's first zero entry (29 when it has none).
constexpr std::size_t RoutinesBeforeZero() {
  std::size_t n = 0;
  while (n < ExpressionCount + 1 && ExpressionTable[n] != nullptr) ++n;
  return n;
}

}  // namespace

// Slots 0-27 all hold a routine and entry 28 is the zero: the count the registration record
// announces is the number of routines the host can call.
static_assert(RoutinesBeforeZero() == ExpressionCount);

}  // namespace chronomark
