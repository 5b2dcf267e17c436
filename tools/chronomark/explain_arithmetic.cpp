// The Add expressions: t's fields, the amount added to one of them, and the normalisation of the
// sum (explain_wall_time.h).
#include <iterator>

#include "expressions/add_rows.h"
#include "expressions/exact_sum.h"
#include "module/expression_list.h"
#include "tools/chronomark/explain_groups.h"
#include "tools/chronomark/explain_wall_time.h"
#include "tools/chronomark/explain_words.h"
#include "tools/chronomark/result_format.h"

namespace chronomark::tool {
namespace {

struct UnitRow {
  AmountRow row;
  const char* unit;
};

// By slot, from AddYears (10) to AddSeconds (16).
constexpr UnitRow kRows[] = {
    {add_rows::Years, "year"},     {add_rows::Months, "month"}, {add_rows::Weeks, "week"},
    {add_rows::Days, "day"},       {add_rows::Hours, "hour"},   {add_rows::Minutes, "minute"},
    {add_rows::Seconds, "second"},
};
// Subtracted from a slot to index kRows, so the rows have to stay in slot order: slot 12 reads row
// 2, the weeks.
constexpr int FirstAddSlot = SlotOf("AddYears");

}  // namespace

CallExplanation ExplainArithmetic(const CallInput& call) {
  const UnitRow& row = kRows[call.slot - FirstAddSlot];
  const TimeValue t = call.Time(0);
  const std::int32_t n = call.Integer(1);
  if (t == InvalidTime) return Failed(ErrorMarkerWords("t"), false);
  CallExplanation out;
  CalendarFields f;
  PeekFields(call.record, t, f);
  out.steps.push_back("t is " + std::to_string(t) + ": " + ReadingWords(f));

  // Widened before multiplying, so that a large n cannot overflow 32 bits; negating n in 64 bits
  // likewise gives -2147483648 a positive size.
  const std::int64_t amount = std::int64_t{n} * row.row.multiplier;
  const std::int64_t size = n < 0 ? -std::int64_t{n} : n;
  // Worded while f still holds t's own fields, since AddExactly then changes them to the sum.
  std::string sum = DateTimeWords(f) + (n < 0 ? " - " : " + ") + CountWords(size, row.unit);
  // A multiplier other than 1 marks a unit that is added as days, so the step gives the day count
  // too.
  if (row.row.multiplier != 1) sum += " (" + CountWords(size * row.row.multiplier, "day") + ")";
  if (!AddExactly(f, row.row.field, amount)) {
    out.steps.push_back(sum + " is beyond every date the module reckons with: -1");
    out.result = FormatInteger(-1);
    return out;
  }
  const TimeValue r = ExplainWallTime(f, sum, out.steps);
  if (r != InvalidTime) out.steps.push_back("that is " + DistanceWords(t, r, "t"));
  // Shown as the signed integer a script receives, which turns InvalidTime into -1.
  out.result = FormatInteger(static_cast<std::int32_t>(r));
  return out;
}

}  // namespace chronomark::tool
