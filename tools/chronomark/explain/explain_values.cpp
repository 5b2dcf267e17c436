// MakeTime, the clock, the field getters, the texts and the zone's offset.
#include <algorithm>
#include <bit>

#include "core/civil_calendar.h"
#include "expressions/expressions.h"
#include "expressions/routine_steps.h"
#include "expressions/text_steps.h"
#include "tools/chronomark/explain/groups.h"
#include "tools/chronomark/explain/messages.h"
#include "tools/chronomark/explain/wall_time.h"
#include "tools/chronomark/wording/result_format.h"
#include "tools/chronomark/wording/time_wording.h"

namespace chronomark::tool {
namespace {

struct GetterRow {
  FieldRow row;
  const char* field;
};

constexpr GetterRow kGetters[] = {
    {field_rows::Year, "year"},
    {field_rows::Month, "month (1 is January)"},
    {field_rows::Day, "day of the month"},
    {field_rows::Hour, "hour"},
    {field_rows::Minute, "minute"},
    {field_rows::Second, "second"},
    {field_rows::Weekday, "day of the week (0 is Sunday)"},
};

// The host's integers wrap: a year below 1900 - 2^31 or a month of -2^31 counts as another.
void SayWraps(std::int32_t given, std::int32_t less, std::int32_t stored, const char* field,
              CallExplanation& out) {
  if (std::int64_t{given} - less == stored) return;
  out.answer.push_back(
      Say(Msg::Wrapped, {{"field", field},
                         {"less", std::to_string(less)},
                         {"counted", std::to_string(std::int64_t{stored} + less)}}));
}

// How the fields given came to name their wall time: a month that carries into the year, a day
// the month lacks, or a day and time of day that carry further.
void SayCarries(const CalendarFields& given, const WallTimeReading& r, CallExplanation& out) {
  if (r.outcome == WallTimeReading::Outcome::YearOutOfReach ||
      r.outcome == WallTimeReading::Outcome::CarriedOutOfReach) {
    return;
  }
  CalendarFields carried = given;
  carried.year = r.year;
  carried.month = r.month;
  if (given.month != r.month) {
    out.answer.push_back(
        Say(Msg::MonthCarries, {{"month", std::to_string(std::int64_t{given.month} + 1)},
                                {"year", std::to_string(std::int64_t{given.year} + 1900)},
                                {"carried", std::string(MonthName(r.month)) + " " +
                                                std::to_string(std::int64_t{r.year} + 1900)}}));
  }
  if (const std::optional<MonthEnd> end = MonthEndOf(carried)) {
    out.answer.push_back(Say(Msg::MonthEnd, {{"asked", end->asked}, {"rolled", end->rolled}}));
  } else if (!IsProperReading(carried)) {
    out.answer.push_back(Say(Msg::CarriesTo, {{"wall", WallDateTimeWords(r.wall)}}));
  }
}

}  // namespace

CallExplanation ExplainMakeTime(const CallInput& call, std::size_t) {
  CallExplanation out;
  const CalendarFields given = MakeTimeFields(call.Integer(0), call.Integer(1), call.Integer(2),
                                              call.Integer(3), call.Integer(4), call.Integer(5));
  SayWraps(call.Integer(0), 1900, given.year, "year", out);
  SayWraps(call.Integer(1), 1, given.month, "month", out);
  const WallTimeReading reading = ReadWallTime(given);
  SayCarries(given, reading, out);
  const TimeValue r = ExplainLanding(call.clocks, {reading, given, "", std::nullopt, true}, out);
  out.result = ResultValue::Integer(HostInteger(r));
  return out;
}

CallExplanation ExplainCurrentTime(const CallInput& call, std::size_t) {
  CallExplanation out;
  const auto t = static_cast<TimeValue>(call.result.value);
  // A clock may stand before 1970 or past 2106.
  // The branches left open are the compiler's, for temporaries destroyed on a throw.
  out.answer.push_back(t == InvalidTime
                           ? Say(Msg::ClockOutOfRange)
                           : Say(Msg::ClockReads, {{"value", ValueWords(call.clocks, t)}}));
  return out;  // the clock is not read again
}

// The getters read t's fields as the routine does, from the object's cache or converted.
CallExplanation ExplainField(const CallInput& call, std::size_t row) {
  const TimeValue t = call.Time(0);
  if (t == InvalidTime) return ErrorMarkerArgument("t", false);
  CalendarFields f;
  PeekFields(call.record, t, f);
  const GetterRow& getter = kGetters[row];
  const std::int32_t value = getter.row.Of(f);
  CallExplanation out;
  out.answer.push_back(Say(Msg::FieldOf, {{"result", std::to_string(value)},
                                          {"field", getter.field},
                                          {"value", NumberWords(t)},
                                          {"reading", ReadingWords(call.clocks, f)}}));
  out.result = ResultValue::Integer(value);
  return out;
}

// TimeText converts t afresh, whatever the object holds; the digits read it through the cache.
CallExplanation ExplainText(const CallInput& call, std::size_t row) {
  const TimeValue t = call.Time(0);
  if (t == InvalidTime) return ErrorMarkerArgument("t", true);
  CalendarFields f;
  CallExplanation out;
  const char* kind = nullptr;
  if (row == 0) {
    ToLocalFields(t, f);
    char line[26];
    WriteDateTimeLine(line, f);
    out.result = ResultValue::Text(line);
    kind = "date-and-time line";
  } else if (row == 1) {
    PeekFields(call.record, t, f);
    char digits[9];
    WriteDateDigits(digits, f);
    out.result = ResultValue::Text(digits);
    kind = "date as YYYYMMDD";
  } else {
    PeekFields(call.record, t, f);
    char digits[7];
    WriteTimeDigits(digits, f);
    out.result = ResultValue::Text(digits);
    kind = "time of day as HHMMSS";
  }
  out.answer.push_back(
      Say(Msg::TextOf,
          {{"kind", kind}, {"value", NumberWords(t)}, {"reading", ReadingWords(call.clocks, f)}}));
  return out;
}

CallExplanation ExplainValueText(const CallInput& call, std::size_t) {
  const TimeValue t = call.Time(0);
  if (t == InvalidTime) return ErrorMarkerArgument("t", true);
  CallExplanation out;
  char text[11];
  WriteDecimal(text, t);
  out.result = ResultValue::Text(text);
  out.answer.push_back(
      Say(Msg::DecimalOf, {{"value", NumberWords(t)}, {"text", out.result->Printed()}}));
  return out;
}

CallExplanation ExplainValueFromText(const CallInput& call, std::size_t) {
  CallExplanation out;
  // The routine reads the text up to its first zero byte.
  std::string s = call.parameters[0].text.value_or("");
  s.resize(std::min(s.size(), s.find('\0')));
  const DecimalScan scan = ScanDecimal(reinterpret_cast<const unsigned char*>(s.c_str()));
  const auto value = static_cast<std::int32_t>(scan.value);
  if (scan.skipped > 0) {
    out.steps.push_back(
        Say(Msg::StepSkipsSpace,
            {{"count", CountWords(static_cast<std::int64_t>(scan.skipped), "white-space byte")}}));
  }
  const std::size_t first = scan.skipped + (scan.sign != '\0' ? 1 : 0);
  const std::size_t end = first + scan.digits;
  if (end < s.size())
    out.steps.push_back(Say(Msg::StepStopsAt, {{"byte", FormatText(s.substr(end, 1))}}));
  if (scan.digits == 0) {
    out.answer.push_back(
        Say(Msg::NoNumber, {{"where", scan.sign != '\0' ? " after its sign" : ""}}));
  } else {
    // The number as written, and whether it leaves what 32 bits hold as the host reads them.
    constexpr std::size_t shown = 40;  // longer numbers end in "..."
    std::string number = scan.sign == '-' ? "-" : "";
    number += s.substr(first, std::min(scan.digits, shown));
    if (scan.digits > shown) number += "...";
    std::uint64_t exact = 0;  // saturates past 33 bits
    for (std::size_t k = first; k < end; ++k) {
      exact = std::min<std::uint64_t>(exact * 10 + static_cast<unsigned>(s[k] - '0'), 1ull << 33);
    }
    const bool wraps = scan.sign == '-' ? exact > 0x80000000ull : exact > 0xFFFFFFFFull;
    out.answer.push_back(Say(wraps ? Msg::NumberWraps : Msg::NumberRead,
                             {{"number", number}, {"result", std::to_string(value)}}));
  }
  if (value == -1) out.answer.push_back(Say(Msg::ReadIsErrorMarker));
  out.result = ResultValue::Integer(value);
  return out;
}

CallExplanation ExplainZoneOffset(const CallInput&, std::size_t) {
  CallExplanation out;
  const std::int32_t west = RefreshZone();
  out.result = ResultValue::Float(OffsetHoursBits(west));
  out.answer.push_back(Say(
      Msg::ZoneOffset, {{"offset", FormatUtcOffset(-west)}, {"result", out.result->Printed()}}));
  return out;
}

}  // namespace chronomark::tool
