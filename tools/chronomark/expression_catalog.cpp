/*
 * Holds the fixed catalogue of expressions and answers lookups in it. Each row ties a name to its
 * slot, parameter kinds, result kind and summary; the lookups and the listing read the same static
 * table, so the pointers and views they hand out stay valid while the program runs. Exact lookup
 * and suggestion are separate paths: the alias list is consulted only when suggesting a name.
 */
#include "tools/chronomark/expression_catalog.h"

#include <tuple>

#include "tools/chronomark/edit_distance.h"

namespace chronomark::tool {
namespace {

constexpr ValueKind I = ValueKind::Integer;
constexpr ValueKind F = ValueKind::Float;
constexpr ValueKind T = ValueKind::Text;

// Rows stand in slot order, 0 to 27, so the row index equals the slot. The evaluator passes the
// slot to the host and picks argument conversions by the parameter kinds, so a wrong number or
// kind here would run another routine or hand it the wrong sort of value. The table is built on
// the first call and never changed after that.
const std::vector<ExpressionInfo>& Table() {
  static const std::vector<ExpressionInfo> table = {
      {"MakeTime",
       0,
       {{I, "year"}, {I, "month"}, {I, "day"}, {I, "hour"}, {I, "minute"}, {I, "second"}},
       I,
       "the time value of a local date and time (month 1-12); out-of-range fields carry"},
      {"YearOf", 1, {{I, "t"}}, I, "local year of t (1969-2106)"},
      {"MonthOf", 2, {{I, "t"}}, I, "local month of t (1-12)"},
      {"DayOf", 3, {{I, "t"}}, I, "local day of the month of t (1-31)"},
      {"HourOf", 4, {{I, "t"}}, I, "local hour of t (0-23)"},
      {"MinuteOf", 5, {{I, "t"}}, I, "local minute of t (0-59)"},
      {"SecondOf", 6, {{I, "t"}}, I, "local second of t (0-59)"},
      {"CurrentTime", 7, {}, I, "the system clock as a time value"},
      {"WeekdayOf", 8, {{I, "t"}}, I, "local day of the week of t (0 = Sunday ... 6)"},
      {"TimeText", 9, {{I, "t"}}, T, "t as \"Www Mmm DD hh:mm:ss YYYY\" and a line feed"},
      {"AddYears", 10, {{I, "t"}, {I, "n"}}, I, "t moved by n years on the local calendar"},
      {"AddMonths", 11, {{I, "t"}, {I, "n"}}, I, "t moved by n months on the local calendar"},
      {"AddWeeks", 12, {{I, "t"}, {I, "n"}}, I, "t moved by n weeks on the local calendar"},
      {"AddDays", 13, {{I, "t"}, {I, "n"}}, I, "t moved by n days on the local calendar"},
      {"AddHours", 14, {{I, "t"}, {I, "n"}}, I, "t moved by n hours of the local clock"},
      {"AddMinutes", 15, {{I, "t"}, {I, "n"}}, I, "t moved by n minutes of the local clock"},
      {"AddSeconds", 16, {{I, "t"}, {I, "n"}}, I, "t moved by n seconds of the local clock"},
      {"ZoneOffsetHours",
       17,
       {},
       F,
       "standard-time offset east of UTC in hours; re-reads the zone"},
      {"DateDigits", 18, {{I, "t"}}, T, "local date of t as \"YYYYMMDD\""},
      {"TimeDigits", 19, {{I, "t"}}, T, "local time of day of t as \"hhmmss\""},
      {"DiffYears", 20, {{I, "a"}, {I, "b"}}, I, "whole years from b to a"},
      {"DiffMonths", 21, {{I, "a"}, {I, "b"}}, I, "months from b to a beyond the whole years"},
      {"DiffDays", 22, {{I, "a"}, {I, "b"}}, I, "days from b to a beyond the whole months"},
      {"DiffHours", 23, {{I, "a"}, {I, "b"}}, I, "whole hours of a - b, modulo 24"},
      {"DiffMinutes", 24, {{I, "a"}, {I, "b"}}, I, "whole minutes of a - b, modulo 60"},
      {"DiffSeconds", 25, {{I, "a"}, {I, "b"}}, I, "seconds of a - b, modulo 60"},
      {"ValueText", 26, {{I, "t"}}, T, "t as unsigned decimal text"},
      {"ValueFromText", 27, {{T, "s"}}, I, "the time value of decimal text"},
  };
  return table;
}

}  // namespace

std::string_view KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Integer:
      return "integer";
    case ValueKind::Float:
      return "float";
    case ValueKind::Text:
      return "text";
  }
  // Reached only by a value that is none of the enumerators, since each case above returns.
  return "?";
}

std::span<const ExpressionInfo> Expressions() {
  return Table();
}

// The match is exact, case included, and aliases are not tried: "Now" gives nullptr here, though
// the suggestion for it is "CurrentTime". The caller must test for nullptr.
const ExpressionInfo* FindExpression(std::string_view name) {
  for (const ExpressionInfo& e : Table()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Each meaning has to be spelled as a name in the table, because it is returned as the suggestion
// without being looked up.
std::span<const ExpressionAlias> ExpressionAliases() {
  static constexpr ExpressionAlias aliases[] = {
      {"Now", "CurrentTime"},     {"Today", "CurrentTime"}, {"Time", "CurrentTime"},
      {"Year", "YearOf"},         {"Format", "TimeText"},   {"ToString", "TimeText"},
      {"Parse", "ValueFromText"},
  };
  return aliases;
}

// An alias counts only at distance 0, and is tried before the table: "Today" gives "CurrentTime"
// at once, while "Todai" is measured against the table's names.
std::string_view NearestExpressionName(std::string_view name) {
  for (const ExpressionAlias& alias : ExpressionAliases()) {
    if (alias.name.size() == name.size() && EditDistance(alias.name, name, true) == 0) {
      return alias.meaning;
    }
  }
  const ExpressionInfo* best = nullptr;
  std::tuple<std::size_t, std::size_t> bestScore;
  for (const ExpressionInfo& e : Table()) {
    // Tuples compare left to right, so the plain distance only breaks ties in the flagged one. The
    // strict < keeps the earlier row on a full tie.
    const std::tuple score{EditDistance(name, e.name, true), EditDistance(name, e.name)};
    if (best == nullptr || score < bestScore) {
      best = &e;
      bestScore = score;
    }
  }
  // The table is never empty, so best is set by the first row. Some name is returned however
  // remote the input is.
  return best->name;
}

}  // namespace chronomark::tool
