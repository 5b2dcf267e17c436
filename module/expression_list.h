// The object's 28 expressions as the host sees them: slot, name, parameters in fetch order and
// result kind. This is the one list of them; the module's routine table, the command's catalogue,
// the fuzzers and the benchmarks all read it, and name slots through SlotOf("Name").
//
//   slot 11  AddMonths(integer t, integer n) -> integer
//            GetFirstParameter(type 0) = t, GetNextParameter(type 0) = n, result in the return
//            value
#ifndef CHRONOMARK_MODULE_EXPRESSION_LIST_H
#define CHRONOMARK_MODULE_EXPRESSION_LIST_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace chronomark {

// What a parameter or result carries: a 32-bit integer (a time value, an amount or a field), a
// single-precision float (result only) or the address of a zero-terminated text.
enum class ValueKind : std::uint8_t { Integer, Float, Text };

struct Parameter {
  ValueKind kind;
  std::string_view name;
};

struct ExpressionSignature {
  static constexpr std::size_t MaxParameters = 6;

  std::size_t slot;
  std::string_view name;
  std::size_t parameterCount;
  std::array<Parameter, MaxParameters> parameters;  // the first parameterCount, in fetch order
  ValueKind result;
};

namespace expression_list_detail {
constexpr ValueKind I = ValueKind::Integer;
constexpr ValueKind F = ValueKind::Float;
constexpr ValueKind T = ValueKind::Text;
constexpr Parameter kT{I, "t"};
constexpr Parameter kN{I, "n"};
constexpr Parameter kA{I, "a"};
constexpr Parameter kB{I, "b"};
}  // namespace expression_list_detail

// By slot: entry k is slot k.
inline constexpr std::array<ExpressionSignature, 28> ExpressionList = [] {
  using namespace expression_list_detail;
  return std::array<ExpressionSignature, 28>{{
      {0,
       "MakeTime",
       6,
       {{{I, "year"}, {I, "month"}, {I, "day"}, {I, "hour"}, {I, "minute"}, {I, "second"}}},
       I},
      {1, "YearOf", 1, {{kT}}, I},
      {2, "MonthOf", 1, {{kT}}, I},
      {3, "DayOf", 1, {{kT}}, I},
      {4, "HourOf", 1, {{kT}}, I},
      {5, "MinuteOf", 1, {{kT}}, I},
      {6, "SecondOf", 1, {{kT}}, I},
      {7, "CurrentTime", 0, {}, I},
      {8, "WeekdayOf", 1, {{kT}}, I},
      {9, "TimeText", 1, {{kT}}, T},
      {10, "AddYears", 2, {{kT, kN}}, I},
      {11, "AddMonths", 2, {{kT, kN}}, I},
      {12, "AddWeeks", 2, {{kT, kN}}, I},
      {13, "AddDays", 2, {{kT, kN}}, I},
      {14, "AddHours", 2, {{kT, kN}}, I},
      {15, "AddMinutes", 2, {{kT, kN}}, I},
      {16, "AddSeconds", 2, {{kT, kN}}, I},
      {17, "ZoneOffsetHours", 0, {}, F},
      {18, "DateDigits", 1, {{kT}}, T},
      {19, "TimeDigits", 1, {{kT}}, T},
      {20, "DiffYears", 2, {{kA, kB}}, I},
      {21, "DiffMonths", 2, {{kA, kB}}, I},
      {22, "DiffDays", 2, {{kA, kB}}, I},
      {23, "DiffHours", 2, {{kA, kB}}, I},
      {24, "DiffMinutes", 2, {{kA, kB}}, I},
      {25, "DiffSeconds", 2, {{kA, kB}}, I},
      {26, "ValueText", 1, {{kT}}, T},
      {27, "ValueFromText", 1, {{{T, "s"}}}, I},
  }};
}();

inline constexpr std::size_t ExpressionCount = ExpressionList.size();

namespace expression_list_detail {
inline void NoExpressionHasThatName() {}  // not constexpr: reaching it stops the compilation
}  // namespace expression_list_detail

// The slot of a named expression, at compile time; an unknown name does not compile.
consteval std::size_t SlotOf(std::string_view name) {
  for (const ExpressionSignature& e : ExpressionList) {
    if (e.name == name) return e.slot;
  }
  expression_list_detail::NoExpressionHasThatName();
  return ExpressionList.size();
}

// The signature of a named expression at run time; null for an unknown name.
constexpr const ExpressionSignature* FindExpressionSignature(std::string_view name) {
  for (const ExpressionSignature& e : ExpressionList) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

static_assert(
    [] {
      for (std::size_t k = 0; k < ExpressionList.size(); ++k) {
        if (ExpressionList[k].slot != k) return false;
        if (ExpressionList[k].parameterCount > ExpressionSignature::MaxParameters) return false;
      }
      return true;
    }(),
    "entry k of the list is slot k");

}  // namespace chronomark

#endif  // CHRONOMARK_MODULE_EXPRESSION_LIST_H
