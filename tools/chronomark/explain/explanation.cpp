/*
 * Turns one evaluated call into its explanation by table lookup: the expression's slot picks a
 * row, and that row names the group function to run and the index it needs in its group's own
 * table. The group functions hand back sentences and usually a recomputed result, which can then
 * be compared with what the module returned or printed beside it. Compile-time checks tie the
 * table to the expression list, so a slot can serve as a plain index.
 */
#include "tools/chronomark/explain/explanation.h"

#include <bit>

#include "expressions/expressions.h"
#include "module/expression_list.h"
#include "tools/chronomark/explain/groups.h"
#include "tools/chronomark/explain/messages.h"
#include "tools/chronomark/wording/result_format.h"

namespace chronomark::tool {
namespace {

struct Explainer {
  // Serves the compile-time check only; dispatch goes by slot.
  std::string_view name;
  CallExplanation (*explain)(const CallInput&, std::size_t);
  // Not covered by the name check, so keep it in step with that table by hand: DateDigits needs 1,
  // the YYYYMMDD branch of ExplainText.
  std::size_t row;  // in the group's own table
};

// By slot.
constexpr Explainer kExplainers[] = {
    {"MakeTime", ExplainMakeTime, 0},      {"YearOf", ExplainField, 0},
    {"MonthOf", ExplainField, 1},          {"DayOf", ExplainField, 2},
    {"HourOf", ExplainField, 3},           {"MinuteOf", ExplainField, 4},
    {"SecondOf", ExplainField, 5},         {"CurrentTime", ExplainCurrentTime, 0},
    {"WeekdayOf", ExplainField, 6},        {"TimeText", ExplainText, 0},
    {"AddYears", ExplainAdd, 0},           {"AddMonths", ExplainAdd, 1},
    {"AddWeeks", ExplainAdd, 2},           {"AddDays", ExplainAdd, 3},
    {"AddHours", ExplainAdd, 4},           {"AddMinutes", ExplainAdd, 5},
    {"AddSeconds", ExplainAdd, 6},         {"ZoneOffsetHours", ExplainZoneOffset, 0},
    {"DateDigits", ExplainText, 1},        {"TimeDigits", ExplainText, 2},
    {"DiffYears", ExplainCalendarPart, 0}, {"DiffMonths", ExplainCalendarPart, 1},
    {"DiffDays", ExplainCalendarPart, 2},  {"DiffHours", ExplainClockPart, 0},
    {"DiffMinutes", ExplainClockPart, 1},  {"DiffSeconds", ExplainClockPart, 2},
    {"ValueText", ExplainValueText, 0},    {"ValueFromText", ExplainValueFromText, 0},
};

// The loop below stops at the list's end, so surplus explainers would pass it unnoticed without
// this.
static_assert(std::size(kExplainers) == ExpressionList.size());
static_assert(
    [] {
      for (std::size_t i = 0; i < ExpressionList.size(); ++i) {
        if (kExplainers[i].name != ExpressionList[i].name) return false;
      }
      return true;
    }(),
    "one explainer per slot, in slot order");

}  // namespace

// Kind and value must both agree: integer 0 and float 0.0 share the bits 0 yet do not match.
// Floats compare by bit pattern, so 0.0 and -0.0 differ.
bool ResultValue::Matches(const HostResult& returned) const {
  // Each switch here leaves open the branch for no kind: every ValueKind is named.
  switch (kind) {
    case ValueKind::Text:
      return returned.IsText() && text == returned.Text();
    case ValueKind::Float:
      return returned.IsFloat() && !returned.IsText() && bits == returned.value;
    case ValueKind::Integer:
      break;
  }
  return !returned.IsText() && !returned.IsFloat() && bits == returned.value;
}

std::string ResultValue::Printed() const {
  switch (kind) {  // as in Matches, every ValueKind is named
    case ValueKind::Text:
      return FormatText(text);
    case ValueKind::Float:
      return FormatFloat(std::bit_cast<float>(bits));
    case ValueKind::Integer:
      break;
  }
  return FormatInteger(bits);
}

// Leaves the steps empty. The text flag has to follow the routine's result kind, or Matches fails
// on kind alone.
CallExplanation ErrorMarkerArgument(const char* name, bool text) {
  CallExplanation out;
  out.answer.push_back(
      Say(Msg::ArgumentIsErrorMarker, {{"name", name}, {"error", text ? "the error text" : "-1"}}));
  // The branches left open are the compiler's, for temporaries destroyed on a throw.
  out.result = text ? ResultValue::Text(ErrorText) : ResultValue::Integer(-1);
  return out;
}

CallExplanation ExplainCall(const CallInput& call) {
  // Slot 1, YearOf, reaches ExplainField with row 0.
  const Explainer& e = kExplainers[static_cast<std::size_t>(call.expression.slot)];
  return e.explain(call, e.row);
}

}  // namespace chronomark::tool
