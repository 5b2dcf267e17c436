/*
 * Retraces one finished call from its arguments, words each stage as a step and formats the result
 * the steps lead to. ExplainCall packs the arguments, the earlier cache and the returned value
 * into a CallInput and picks an explainer by slot; the Add and Diff groups go to functions of
 * their own. The explainers convert the arguments again instead of describing the returned value,
 * except for the current time, which has no other source.
 */
#include "tools/chronomark/explanation.h"

#include <algorithm>
#include <bit>

#include "expressions/expressions.h"
#include "expressions/text_steps.h"
#include "module/expression_list.h"
#include "tools/chronomark/explain_groups.h"
#include "tools/chronomark/explain_wall_time.h"
#include "tools/chronomark/explain_words.h"
#include "tools/chronomark/result_format.h"
#include "tools/chronomark/time_wording.h"

namespace chronomark::tool {
namespace {

// Of the Add and Diff groups only the first and last slot are named, because the tests below treat
// them as ranges. Each group must therefore keep neighbouring slots in the expression list.
enum Slot : int {
  MakeTimeSlot = SlotOf("MakeTime"),
  YearOfSlot = SlotOf("YearOf"),
  MonthOfSlot = SlotOf("MonthOf"),
  DayOfSlot = SlotOf("DayOf"),
  HourOfSlot = SlotOf("HourOf"),
  MinuteOfSlot = SlotOf("MinuteOf"),
  SecondOfSlot = SlotOf("SecondOf"),
  CurrentTimeSlot = SlotOf("CurrentTime"),
  WeekdayOfSlot = SlotOf("WeekdayOf"),
  TimeTextSlot = SlotOf("TimeText"),
  ZoneOffsetHoursSlot = SlotOf("ZoneOffsetHours"),
  DateDigitsSlot = SlotOf("DateDigits"),
  TimeDigitsSlot = SlotOf("TimeDigits"),
  ValueTextSlot = SlotOf("ValueText"),
  ValueFromTextSlot = SlotOf("ValueFromText"),
  AddYearsSlot = SlotOf("AddYears"),
  AddSecondsSlot = SlotOf("AddSeconds"),
  DiffYearsSlot = SlotOf("DiffYears"),
  DiffSecondsSlot = SlotOf("DiffSeconds"),
};

bool IsArithmetic(int slot) {
  return slot >= AddYearsSlot && slot <= AddSecondsSlot;
}
bool IsDifference(int slot) {
  return slot >= DiffYearsSlot && slot <= DiffSecondsSlot;
}

CallExplanation ExplainMakeTime(const CallInput& call) {
  CallExplanation out;
  // The arguments come as year, month, day, hour, minute and second. The fields count months from
  // 0 and years from 1900, so 2024 and 3 become year 124 and month 2.
  CalendarFields f{.second = call.Integer(5),
                   .minute = call.Integer(4),
                   .hour = call.Integer(3),
                   .monthDay = call.Integer(2),
                   .month = WrappingAdd(call.Integer(1), -1),
                   .year = WrappingAdd(call.Integer(0), -1900),
                   .weekDay = 0,
                   .yearDay = 0,
                   .daylight = -1};
  // The host's integers wrap: a year below 1900 - 2^31 or a month of -2^31 is another number.
  if (std::int64_t{call.Integer(0)} - 1900 != f.year) {
    // For the argument -2147483648 the subtraction wraps to 2147481748, so the step names the year
    // 2147483648.
    out.steps.push_back("the year less 1900 leaves 32 bits and wraps: it counts as the year " +
                        std::to_string(std::int64_t{f.year} + 1900));
  }
  if (std::int64_t{call.Integer(1)} - 1 != f.month) {
    out.steps.push_back("the month less 1 leaves 32 bits and wraps: it counts as month " +
                        std::to_string(std::int64_t{f.month} + 1));
  }
  const TimeValue r = ExplainWallTime(f, "", out.steps);
  // Cast to the signed 32 bits the host reads: InvalidTime prints as -1, and times from 2147483648
  // on print as negative numbers.
  out.result = FormatInteger(static_cast<std::int32_t>(r));
  return out;
}

// The getters: t's reading (from the object's cache or converted, the same fields) and its field.
CallExplanation ExplainField(const CallInput& call) {
  const TimeValue t = call.Time(0);
  if (t == InvalidTime) return Failed(ErrorMarkerWords("t"), false);
  CalendarFields f;
  PeekFields(call.record, t, f);
  CallExplanation out;
  out.steps.push_back("t is " + std::to_string(t) + ": " + ReadingWords(f));
  std::int32_t value = 0;
  std::string what;
  switch (call.slot) {
    case YearOfSlot:
      value = WrappingAdd(f.year, 1900), what = "its year";
      break;
    case MonthOfSlot:
      value = WrappingAdd(f.month, 1), what = "its month (1 = January)";
      break;
    case DayOfSlot:
      value = f.monthDay, what = "its day of the month";
      break;
    case HourOfSlot:
      value = f.hour, what = "its hour";
      break;
    case MinuteOfSlot:
      value = f.minute, what = "its minute";
      break;
    case SecondOfSlot:
      value = f.second, what = "its second";
      break;
    // Only WeekdayOf ends here, since ExplainCall hands this function just the seven getters.
    default:
      value = f.weekDay, what = "its day of the week (0 = Sunday)";
      break;
  }
  out.steps.push_back(what + ": " + std::to_string(value));
  out.result = FormatInteger(value);
  return out;
}

CallExplanation ExplainText(const CallInput& call) {
  const TimeValue t = call.Time(0);
  if (t == InvalidTime) return Failed(ErrorMarkerWords("t") + " text", true);
  CallExplanation out;
  CalendarFields f;
  if (call.slot == TimeTextSlot) {
    ToLocalFields(t, f);  // TimeText converts t afresh, whatever the object holds
  } else {
    PeekFields(call.record, t, f);
  }
  out.steps.push_back("t is " + std::to_string(t) + ": " + ReadingWords(f));
  if (call.slot == TimeTextSlot) {
    // Holds 24 characters, the line feed and the closing zero. The buffers below hold 8 and 6
    // digits, each with a closing zero.
    char line[26];
    WriteDateTimeLine(line, f);
    out.result = FormatText(line);
  } else if (call.slot == DateDigitsSlot) {
    char digits[9];
    WriteDateDigits(digits, f);
    out.steps.push_back("year, month and day as YYYYMMDD");
    out.result = FormatText(digits);
  } else {
    char digits[7];
    WriteTimeDigits(digits, f);
    out.steps.push_back("hour, minute and second as HHMMSS");
    out.result = FormatText(digits);
  }
  return out;
}

CallExplanation ExplainValueText(const CallInput& call) {
  const TimeValue t = call.Time(0);
  if (t == InvalidTime) return Failed(ErrorMarkerWords("t") + " text", true);
  CallExplanation out;
  // The same 32 bits read as signed: the time value 2147483648 reaches the host as -2147483648, so
  // the step shows both numbers.
  if (call.Integer(0) < 0) {
    out.steps.push_back("the host sees " + std::to_string(call.Integer(0)) +
                        "; as a time value (from 2038-01-19 03:14:08 UTC on) it is " +
                        std::to_string(t));
  }
  char text[11];
  WriteDecimal(text, t);
  out.steps.push_back(ValueWords(t) + ", written in decimal");
  out.result = FormatText(text);
  return out;
}

// The scan for white space, one sign and digits serves only to word the steps; the value itself
// comes from ReadDecimal over the same text. A change to what either accepts must be made in both,
// or the steps no longer describe the value.
CallExplanation ExplainValueFromText(const CallInput& call) {
  CallExplanation out;
  // The routine reads the text up to its first zero byte.
  std::string s = call.parameters[0].text.value_or("");
  // Without a zero byte, find gives npos, the largest size, and the minimum leaves the length as
  // it is.
  s.resize(std::min(s.size(), s.find('\0')));
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  if (i > 0)
    out.steps.push_back("skips " + CountWords(static_cast<std::int64_t>(i), "white-space byte"));
  const std::size_t sign = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  const auto value =
      static_cast<std::int32_t>(ReadDecimal(reinterpret_cast<const unsigned char*>(s.c_str())));
  if (digits == i) {
    out.steps.push_back("no digits follow" + std::string(sign != digits ? " the sign" : "") +
                        ": not a number, which gives 0");
  } else {
    constexpr std::size_t shown = 40;  // longer numbers end in "..."
    std::string read =
        "reads " + s.substr(sign, std::min(i - sign, shown)) + (i - sign > shown ? "..." : "");
    if (i < s.size()) read += " up to " + FormatText(s.substr(i, 1));
    out.steps.push_back(read);
    std::uint64_t exact = 0;  // saturates past 32 bits
    for (std::size_t k = digits; k < i; ++k) {
      // Capped at every digit, so that a long number cannot wrap the 64 bits and look small again:
      // from 2^33 on, ten times the number is cut back to 2^33, still above the 32-bit limit.
      exact = std::min<std::uint64_t>(exact * 10 + static_cast<unsigned>(s[k] - '0'), 1ull << 33);
    }
    // 4294967297 is 2^32 + 1 and counts as 1. 4294967295 still fits, so it gets no such step, but
    // read as signed it is -1 and meets the test for the marker below.
    if (exact > 0xFFFFFFFFull) {
      out.steps.push_back(
          "of that number only the low 32 bits count, read as the host reads them: " +
          std::to_string(value));
    }
  }
  if (value == -1) out.steps.push_back("-1 is the error marker: the value read is no time");
  out.result = FormatInteger(value);
  return out;
}

CallExplanation ExplainZoneOffset() {
  CallExplanation out;
  const std::int32_t west = RefreshZone();
  // RefreshZone gives the offset west of UTC, so the sign is turned for the wording, which counts
  // east as positive.
  out.steps.push_back("the zone's standard time is " + FormatUtcOffset(-west) +
                      "; daylight saving is never included");
  // OffsetHoursBits gives the float as its bit pattern; bit_cast reinterprets it, where an
  // ordinary cast would convert the integer.
  out.result = FormatFloat(std::bit_cast<float>(OffsetHoursBits(west)));
  return out;
}

CallExplanation ExplainCurrentTime(const CallInput& call) {
  CallExplanation out;
  // Taken from what the module returned, because a second look at the clock could fall into a
  // later second and contradict it.
  const auto t = static_cast<TimeValue>(call.result.value);
  if (t == InvalidTime) {
    out.steps.push_back(std::string("the clock stands before ") + FirstValueWords + " or after " +
                        LastValueWords + ": -1");
  } else {
    out.steps.push_back("the clock reads " + ValueWords(t));
  }
  return out;  // the clock is not read again
}

}  // namespace

CallExplanation Failed(std::string step, bool text) {
  // Expressions that give text fail with ErrorText, the others with -1.
  return {{std::move(step)}, text ? FormatText(ErrorText) : FormatInteger(-1)};
}

// The sentence ends in "error" so that callers whose result is text can append " text".
std::string ErrorMarkerWords(const char* name) {
  return std::string(name) + " is -1, the error marker (given as -1, or the result of a call " +
         "that failed): the result is the error";
}

CallExplanation ExplainCall(const ExpressionInfo& expression,
                            const std::vector<HostParameter>& parameters,
                            const CalendarCache& cacheBefore, const HostResult& result) {
  CallInput call{expression.slot, parameters, {}, result};
  // The object's cache as it stood before the call, so that getters and digit texts are explained
  // from what the routine had at hand, not from what it left behind.
  call.record.cache = cacheBefore;
  // The two ranges are tested first: their slots are not among the cases below and would end up in
  // ExplainField.
  if (IsArithmetic(call.slot)) return ExplainArithmetic(call);
  if (IsDifference(call.slot)) return ExplainDifference(call);
  switch (call.slot) {
    case MakeTimeSlot:
      return ExplainMakeTime(call);
    case CurrentTimeSlot:
      return ExplainCurrentTime(call);
    case TimeTextSlot:
    case DateDigitsSlot:
    case TimeDigitsSlot:
      return ExplainText(call);
    case ZoneOffsetHoursSlot:
      return ExplainZoneOffset();
    case ValueTextSlot:
      return ExplainValueText(call);
    case ValueFromTextSlot:
      return ExplainValueFromText(call);
    default:
      return ExplainField(call);
  }
}

}  // namespace chronomark::tool
