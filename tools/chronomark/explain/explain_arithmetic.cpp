// The Add expressions: t's fields, the amount, and where the routine's sum landed. The sum goes
// the way the routine's own row sends it (AmountRow::MovesWallTime): t's fields with the exact sum
// (expressions/exact_sum.h), or t's wall time moved by the amount in seconds.
#include "expressions/add_rows.h"
#include "expressions/exact_sum.h"
#include "expressions/routine_steps.h"
#include "tools/chronomark/explain/groups.h"
#include "tools/chronomark/explain/messages.h"
#include "tools/chronomark/explain/wall_time.h"
#include "tools/chronomark/wording/result_format.h"
#include "tools/chronomark/wording/time_wording.h"

namespace chronomark::tool {
namespace {

struct AddUnit {
  AmountRow row;
  const char* unit;
};

constexpr AddUnit kUnits[] = {
    {add_rows::Years, "year"},     {add_rows::Months, "month"}, {add_rows::Weeks, "week"},
    {add_rows::Days, "day"},       {add_rows::Hours, "hour"},   {add_rows::Minutes, "minute"},
    {add_rows::Seconds, "second"},
};

// "+ 1 month", "- 31 years".
std::string AmountWords(std::int32_t n, const char* unit) {
  const std::int64_t size = n < 0 ? -std::int64_t{n} : n;
  return std::string(n < 0 ? "- " : "+ ") + CountWords(size, unit);
}

}  // namespace

CallExplanation ExplainAdd(const CallInput& call, std::size_t row) {
  const AddUnit& unit = kUnits[row];
  const TimeValue t = call.Time(0);
  const std::int32_t n = call.Integer(1);
  if (t == InvalidTime) return ErrorMarkerArgument("t", false);
  CallExplanation out;
  CalendarFields f;
  PeekFields(call.record, t, f);
  out.steps.push_back(Say(Msg::StepValue, {{"name", "t"}, {"value", ValueWords(call.clocks, t)}}));
  const std::string start = DateTimeWords(f);
  const std::string amount = AmountWords(n, unit.unit);
  const std::string sum = start + " " + amount;

  CalendarFields summed = f;
  WallTimeReading reading;
  const bool movesWallTime = unit.row.MovesWallTime(t == call.record.cache.key);
  if (movesWallTime) {
    reading = ReadMovedWallTime(t, unit.row.SecondsOf(n));
  } else if (!AddExactly(summed, unit.row.field, std::int64_t{n} * unit.row.multiplier)) {
    out.answer.push_back(Say(Msg::SumBeyond, {{"what", sum}}));
    out.answer.push_back(Say(Msg::HelpRange));
    out.result = ResultValue::Integer(-1);
    return out;
  } else {
    summed.daylight = -1;
    reading = ReadWallTime(summed);
  }

  // What the sum names: a day its month lacks, or the wall time it carries to.
  const bool named = reading.outcome != WallTimeReading::Outcome::YearOutOfReach &&
                     reading.outcome != WallTimeReading::Outcome::CarriedOutOfReach;
  CalendarFields carried = summed;
  if (!movesWallTime) {
    carried.year = reading.year;
    carried.month = reading.month;
  }
  const std::optional<MonthEnd> end = named ? MonthEndOf(carried) : std::nullopt;
  if (end) {
    out.answer.push_back(Say(
        Msg::SumMonthEnd,
        {{"start", start}, {"amount", amount}, {"asked", end->asked}, {"rolled", end->rolled}}));
  } else if (named && IsDatable(reading.wall)) {
    out.answer.push_back(Say(Msg::SumIs, {{"start", start},
                                          {"amount", amount},
                                          {"wall", DateTimeWords(FieldsOfSeconds(reading.wall))}}));
  }
  const TimeValue r = ExplainLanding(call.clocks, {reading, summed, sum, t, false}, out);
  out.result = ResultValue::Integer(HostInteger(r));
  return out;
}

}  // namespace chronomark::tool
