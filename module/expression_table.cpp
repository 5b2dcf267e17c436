/*
 * Builds, at compile time, the zero-terminated array through which the host reaches the expression
 * routines. Slots and routines are paired by name, a static_assert checks the pairs' coverage, and
 * BuildTable puts them in slot order, so the pairs may be listed in any order.
 */
#include "module/expression_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "expressions/expressions.h"

namespace chronomark {

namespace {

struct SlotRoutine {
  std::size_t slot;
  ExpressionRoutine routine;
};

// Each routine at the slot the expression list gives its name.
constexpr SlotRoutine kRoutines[] = {
    {SlotOf("MakeTime"), &MakeTime},       {SlotOf("YearOf"), &YearOf},
    {SlotOf("MonthOf"), &MonthOf},         {SlotOf("DayOf"), &DayOf},
    {SlotOf("HourOf"), &HourOf},           {SlotOf("MinuteOf"), &MinuteOf},
    {SlotOf("SecondOf"), &SecondOf},       {SlotOf("CurrentTime"), &CurrentTime},
    {SlotOf("WeekdayOf"), &WeekdayOf},     {SlotOf("TimeText"), &TimeText},
    {SlotOf("AddYears"), &AddYears},       {SlotOf("AddMonths"), &AddMonths},
    {SlotOf("AddWeeks"), &AddWeeks},       {SlotOf("AddDays"), &AddDays},
    {SlotOf("AddHours"), &AddHours},       {SlotOf("AddMinutes"), &AddMinutes},
    {SlotOf("AddSeconds"), &AddSeconds},   {SlotOf("ZoneOffsetHours"), &ZoneOffsetHours},
    {SlotOf("DateDigits"), &DateDigits},   {SlotOf("TimeDigits"), &TimeDigits},
    {SlotOf("DiffYears"), &DiffYears},     {SlotOf("DiffMonths"), &DiffMonths},
    {SlotOf("DiffDays"), &DiffDays},       {SlotOf("DiffHours"), &DiffHours},
    {SlotOf("DiffMinutes"), &DiffMinutes}, {SlotOf("DiffSeconds"), &DiffSeconds},
    {SlotOf("ValueText"), &ValueText},     {SlotOf("ValueFromText"), &ValueFromText},
};

// The array starts out all null, and each pair overwrites its own slot: AddMonths lands in
// table[11]. SlotOf yields at most 27, so entry 28 stays null and closes the table.
constexpr std::array<ExpressionRoutine, ExpressionCount + 1> BuildTable() {
  std::array<ExpressionRoutine, ExpressionCount + 1> table{};
  for (const SlotRoutine& r : kRoutines) table[r.slot] = r.routine;
  return table;
}

// A slot listed twice counts 2 and a forgotten one 0; either stops the build, where a forgotten
// one would otherwise leave a null entry among the routines. Only slots are counted, not which
// routine each is paired with.
constexpr bool EverySlotFilledOnce() {
  std::array<int, ExpressionCount> uses{};
  for (const SlotRoutine& r : kRoutines) ++uses[r.slot];
  return std::all_of(uses.begin(), uses.end(), [](int n) { return n == 1; });
}
static_assert(EverySlotFilledOnce(), "one routine per slot");

}  // namespace

// Every entry before the zero one is a routine's address, so the count the registration record
// announces is the number of routines the host can call.
constexpr std::array<ExpressionRoutine, ExpressionCount + 1> ExpressionTable = BuildTable();

// constexpr alone would give these tables internal linkage; the extern declarations in the
// included header keep them visible to other source files.
constexpr HostRoutine ConditionTable[1] = {nullptr};
constexpr HostRoutine ActionTable[1] = {nullptr};

}  // namespace chronomark
