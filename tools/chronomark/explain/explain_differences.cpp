// The differences: the distance from b to a in the parts the six routines give, each calendar
// part as its routine's own record says it was counted (expressions/calendar_count.h), and the
// clock parts of a - b (expressions/difference_steps.h).
#include <cstdlib>

#include "expressions/calendar_count.h"
#include "expressions/difference_steps.h"
#include "tools/chronomark/explain/groups.h"
#include "tools/chronomark/explain/messages.h"
#include "tools/chronomark/wording/result_format.h"
#include "tools/chronomark/wording/time_wording.h"

namespace chronomark::tool {
namespace {

struct CalendarPart {
  CalendarCount (*count)(const ObjectRecord&, DifferenceOperands, CountFields&);
  const char* name;        // the routine
  const char* part;        // what it gives
  const char* unit;        // of its count
  const char* placedWhat;  // what of a's reading it places
  const char* placedWhere;
};

constexpr CalendarPart kCalendarParts[] = {
    {CountYears, "DiffYears", "whole years", "year", "a's date and time", "b's year"},
    {CountMonths, "DiffMonths", "months beyond the whole years", "month", "a's day and time",
     "b's month"},
    {CountDays, "DiffDays", "days beyond the whole months", "day", "a's time of day", "b's date"},
};

struct ClockPart {
  std::int32_t (Difference::*value)() const;
  const char* name;
  const char* part;
};

constexpr ClockPart kClockParts[] = {
    {&Difference::Hours, "DiffHours", "hours beyond the whole days"},
    {&Difference::Minutes, "DiffMinutes", "minutes beyond the whole hours"},
    {&Difference::Seconds, "DiffSeconds", "seconds beyond the whole minutes"},
};

// An operand: its reading, with both spellings where the host sees it as negative; -1 as the
// number it takes part as.
std::string OperandWords(const ZoneClocks& clocks, TimeValue v) {
  // The branches left open are the compiler's, for temporaries destroyed on a throw.
  return v == InvalidTime ? "-1, taken as 4294967295" : ValueReadingWords(clocks, v);
}

// A date the count placed or reached: "31 February 2006, which rolls over to 3 March 2006".
std::string PlacedDateWords(const CalendarFields& f) {
  CalendarFields carried = f;
  const CarriedMonth month = CarryMonth(std::int64_t{f.year} + 1900, f.month);
  carried.year = static_cast<std::int32_t>(month.year - 1900);
  carried.month = month.month;
  if (const std::optional<MonthEnd> end = MonthEndOf(carried)) {
    return end->asked + ", which rolls over to " + end->rolled;
  }
  return DateWords(FieldsOfSeconds(SecondsOfFields(carried)));
}

// The hours, minutes and seconds beyond the whole days; empty when there are none.
std::string ClockPartsWords(const Difference& d) {
  std::vector<std::string> parts;
  if (d.Hours() != 0) parts.push_back(CountWords(std::abs(d.Hours()), "hour"));
  if (d.Minutes() != 0) parts.push_back(CountWords(std::abs(d.Minutes()), "minute"));
  if (d.Seconds() != 0) parts.push_back(CountWords(std::abs(d.Seconds()), "second"));
  return ListWords(parts);
}

// A count as its routine left it: its decisions and the fields it placed.
struct Count {
  CalendarCount c;
  CountFields f;
};

Count CountOf(const CalendarPart& part, const ObjectRecord& record, DifferenceOperands ops) {
  Count count;
  count.c = part.count(record, ops, count.f);
  return count;
}

// Where a count placed a's reading: in b's year or month, or (DiffDays, whose fields have moved
// on to the date counted) on b's date.
std::string PlacedWords(const CalendarPart& part, const Count& count) {
  const CountFields& f = count.f;
  // Not taken: a DiffDays that placed a's time of day counts to a date from b's to a's, which
  // names an instant.
  if (part.count == CountDays && count.c.outcome != CalendarCount::Outcome::CountingFailed) {
    return DateWords(f.b) + " " + TimeWords(f.a);
  }
  return PlacedDateWords(f.a) + " " + TimeWords(f.a);
}

// How DiffDays counted: from b's date to the date that carries a's day, with the correction.
std::string DaysCountedWords(const Count& count) {
  const CalendarCount& days = count.c;
  std::string adjustment;
  if (days.adjustment != 0) {
    adjustment = days.adjustment < 0 ? ", less 1" : ", plus 1";
    adjustment += " because a's time of day falls short of b's";
  }
  return Say(Msg::DaysCounted, {{"from", DateWords(count.f.b)},
                                {"to", PlacedDateWords(count.f.a)},
                                {"days", CountWords(days.whole, "day")},
                                {"adjustment", adjustment}});
}

// The whole breakdown, from the three routines' records and the clock parts: one sentence.
std::string BreakdownWords(const ZoneClocks& clocks, DifferenceOperands ops,
                           const Count (&counts)[3]) {
  const Difference d = DifferenceOf(ops.a, ops.b);
  const std::string a = OperandWords(clocks, ops.a);
  const std::string b = OperandWords(clocks, ops.b);
  const std::int32_t clock[] = {d.Hours(), d.Minutes(), d.Seconds()};
  const char* units[] = {"year", "month", "day", "hour", "minute", "second"};
  std::vector<std::string> signedParts;
  std::vector<std::string> sizes;
  bool mixed = false;
  for (std::size_t i = 0; i < 6; ++i) {
    const std::int32_t v = i < 3 ? counts[i].c.value : clock[i - 3];
    if (v == 0) continue;
    signedParts.push_back(CountWords(v, units[i]));
    sizes.push_back(CountWords(std::abs(std::int64_t{v}), units[i]));
    if ((v > 0) != ops.ALater()) mixed = true;
  }
  // Not taken: different values differ in some part, and equal ones are SameValue.
  if (sizes.empty()) sizes.push_back("0 seconds");
  if (mixed) {
    return Say(Msg::BreakdownMixed, {{"b", b},
                                     {"a", a},
                                     {"parts", ListWords(signedParts)},
                                     {"counted", "from " + DateWords(counts[2].f.b) + " to " +
                                                     PlacedDateWords(counts[2].f.a)}});
  }
  return Say(ops.ALater() ? Msg::Breakdown : Msg::BreakdownBack,
             {{"b", b}, {"a", a}, {"parts", ListWords(sizes)}});
}

// The steps of one calendar part: where a's reading was placed, and what that decided.
void CountSteps(const CalendarPart& part, const Count& count, DifferenceOperands ops,
                CallExplanation& out) {
  const CalendarCount& c = count.c;
  const char* comparison = c.fallsShort ? (ops.ALater() ? "earlier than" : "later than")
                                        : (ops.ALater() ? "not earlier than" : "not later than");
  out.steps.push_back(Say(Msg::StepPlaced, {{"what", part.placedWhat},
                                            {"where", part.placedWhere},
                                            {"placed", PlacedWords(part, count)},
                                            {"comparison", comparison}}));
  if (part.count == CountDays) {
    out.steps.push_back(DaysCountedWords(count));
    return;
  }
  const char* shortfall =
      c.fallsShort ? ", and a's remainder falls short of b's, so one fewer" : "";
  out.steps.push_back(Say(Msg::StepWhole, {{"unit", part.unit},
                                           {"whole", CountWords(c.whole, part.unit)},
                                           {"shortfall", std::string(shortfall) + ": " +
                                                             CountWords(c.value, part.unit)}}));
}

}  // namespace

CallExplanation ExplainCalendarPart(const CallInput& call, std::size_t row) {
  const CalendarPart& part = kCalendarParts[row];
  const DifferenceOperands ops{call.Time(0), call.Time(1)};
  const Count counts[] = {CountOf(kCalendarParts[0], call.record, ops),
                          CountOf(kCalendarParts[1], call.record, ops),
                          CountOf(kCalendarParts[2], call.record, ops)};
  const Count& count = counts[row];
  const CalendarCount& c = count.c;
  CallExplanation out;
  out.result = ResultValue::Integer(c.value);
  switch (c.outcome) {
    case CalendarCount::Outcome::InvalidOperand:
      return ErrorMarkerArgument(ops.a == InvalidTime ? "a" : "b", false);
    case CalendarCount::Outcome::SameValue:
      out.answer.push_back(Say(Msg::SameValue));
      return out;
    default:
      break;
  }
  const bool anyFailed = counts[0].c.Failed() || counts[1].c.Failed() || counts[2].c.Failed();
  if (anyFailed) {
    const std::string clock = ClockPartsWords(DifferenceOf(ops.a, ops.b));
    out.answer.push_back(
        Say(clock.empty() ? Msg::WholeDaysWithoutCalendar : Msg::BreakdownWithoutCalendar,
            {{"b", OperandWords(call.clocks, ops.b)},
             {"a", OperandWords(call.clocks, ops.a)},
             {"clock", clock}}));
  } else {
    out.answer.push_back(BreakdownWords(call.clocks, ops, counts));
  }
  const CalendarFields own = call.clocks.Reading(ops.a);
  if (own.daylight != count.f.b.daylight) {
    out.answer.push_back(
        Say(Msg::ReadOnOtherClock,
            {{"clock", call.clocks.Name(count.f.b.daylight > 0)}, {"time", TimeWords(count.f.a)}}));
  }
  if (c.Failed()) {
    out.answer.push_back(Say(Msg::CountFails, {{"expression", part.name}}));
    out.answer.push_back(
        Say(Msg::BeforeFirst,
            {{"what", std::string(part.placedWhat) + " placed in " + part.placedWhere + ", " +
                          PlacedWords(part, count) + ","}}));
    return out;
  }
  out.answer.push_back(
      Say(Msg::ComponentGives,
          {{"expression", part.name}, {"part", part.part}, {"value", std::to_string(c.value)}}));
  CountSteps(part, count, ops, out);
  return out;
}

CallExplanation ExplainClockPart(const CallInput& call, std::size_t row) {
  const ClockPart& part = kClockParts[row];
  const DifferenceOperands ops{call.Time(0), call.Time(1)};
  const Difference d = DifferenceOf(ops.a, ops.b);
  CallExplanation out;
  for (const auto& [name, value] : {std::pair{"a", ops.a}, std::pair{"b", ops.b}}) {
    if (value == InvalidTime) {
      out.answer.push_back(
          Say(Msg::ErrorMarkerTakesPart, {{"name", name}, {"expression", part.name}}));
    }
  }
  out.answer.push_back(Say(d.negative ? Msg::BreakdownBack : Msg::Breakdown,
                           {{"b", OperandWords(call.clocks, ops.b)},
                            {"a", OperandWords(call.clocks, ops.a)},
                            {"parts", LengthWords(d.magnitude)}}));
  const std::int32_t value = (d.*part.value)();
  out.answer.push_back(
      Say(Msg::ComponentGives,
          {{"expression", part.name}, {"part", part.part}, {"value", std::to_string(value)}}));
  out.steps.push_back(Say(Msg::StepClockParts, {{"seconds", std::string(d.negative ? "-" : "") +
                                                                std::to_string(d.magnitude)},
                                                {"parts", LengthWords(d.magnitude)}}));
  out.result = ResultValue::Integer(value);
  return out;
}

}  // namespace chronomark::tool
