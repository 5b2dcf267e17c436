#include "module/expression_table.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "expressions/expressions.h"

namespace chronomark {

namespace {

// The routines by slot, sized by the list itself.
constexpr ExpressionRoutine kRoutines[] = {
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
};
static_assert(std::size(kRoutines) == ExpressionCount, "one routine per slot");

constexpr std::array<ExpressionRoutine, ExpressionCount + 1> WithZeroEntry() {
  std::array<ExpressionRoutine, ExpressionCount + 1> table{};
  for (std::size_t slot = 0; slot < ExpressionCount; ++slot) table[slot] = kRoutines[slot];
  table[ExpressionCount] = nullptr;
  return table;
}

}  // namespace

// Every entry before the zero one is a routine's address, so the count the registration record
// announces is the number of routines the host can call.
constexpr std::array<ExpressionRoutine, ExpressionCount + 1> ExpressionTable = WithZeroEntry();

constexpr HostRoutine ConditionTable[1] = {nullptr};
constexpr HostRoutine ActionTable[1] = {nullptr};

}  // namespace chronomark
