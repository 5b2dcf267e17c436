// The differences: the two values and the clock A is read on, the comparisons that decide each
// calendar component, and the clock components of A - B in seconds. The steps are the routines'
// (expressions/differences.cpp), each number from the core.
#include <optional>

#include "core/civil_calendar.h"
#include "expressions/difference_steps.h"
#include "expressions/routine_steps.h"
#include "module/expression_list.h"
#include "tools/chronomark/explain_groups.h"
#include "tools/chronomark/explain_words.h"
#include "tools/chronomark/result_format.h"

namespace chronomark::tool {
namespace {

// The calendar components need lower slots than the clock components, because ExplainDifference
// separates the two groups by comparing with DiffDaysSlot.
constexpr int DiffYearsSlot = SlotOf("DiffYears");
constexpr int DiffMonthsSlot = SlotOf("DiffMonths");
constexpr int DiffDaysSlot = SlotOf("DiffDays");
constexpr int DiffHoursSlot = SlotOf("DiffHours");
constexpr int DiffMinutesSlot = SlotOf("DiffMinutes");

using Steps = std::vector<std::string>;

// Adds a step when steps are being written.
void Say(Steps* steps, std::string step) {
  if (steps != nullptr) steps->push_back(std::move(step));
}

// Holds two different values: ExplainDifference returns before building a pair of equal ones, so
// "not later" can be taken as "earlier".
struct Pair {
  TimeValue a;
  TimeValue b;
  CalendarFields fa;  // A read on B's clock
  CalendarFields fb;

  bool ALater() const { return a > b; }
  std::int32_t Direction() const { return ALater() ? 1 : -1; }
  // r is A moved into B's year, month or day. It falls short when it lies on the side of B away
  // from A, which means the last unit is incomplete; an r equal to B completes it.
  bool FallsShort(std::int64_t r) const {
    return ALater() ? r < std::int64_t{b} : r > std::int64_t{b};
  }
  const char* ShortWord() const { return ALater() ? "earlier" : "later"; }
};

// Fields whose month may lie outside 0-11 and whose day may lie beyond the month, in words, with
// the date they roll over to.
std::string PlacedWords(CalendarFields f) {
  // The month is carried before the day, because the length of the month decides where the day
  // rolls over. CarryMonth takes the full year, hence the 1900 added and taken off: year 123 with
  // month 12 becomes year 124 with month 0, January 2024.
  const CarriedMonth month = CarryMonth(std::int64_t{f.year} + 1900, f.month);
  f.year = static_cast<std::int32_t>(month.year - 1900);
  f.month = month.month;
  const std::optional<CalendarFields> carried = CarriedFields(f);
  return FieldSumWords(f) + (carried ? ", which rolls over to " + DateTimeWords(*carried) : "");
}

// The instant of fields placed as `placed` says, or nullopt, the count failing, with that step.
std::optional<std::int64_t> PlacedInstant(const CalendarFields& f, const std::string& placed,
                                          Steps* steps) {
  const std::optional<std::int64_t> r = NormalizedInstant(f);
  if (!r) {
    Say(steps, placed + "; that is before " + FirstValueWords + ", so the count fails: -1");
  }
  return r;
}

// Subtracts the year numbers, then tests whether A's date and time, placed in B's year, reach B.
// With B on 1 June 2020 and A on 1 March 2023 the difference is 3, but 1 March 2020 is earlier
// than B, so 2 years are whole. Null steps give the value without wording.
std::int32_t Years(const Pair& p, Steps* steps) {
  CalendarFields fa = p.fa;
  const std::int32_t years = WrappingSubtract(fa.year, p.fb.year);
  Say(steps, "whole years: A's year " + std::to_string(fa.year + 1900) + " - B's year " +
                 std::to_string(p.fb.year + 1900) + " = " + std::to_string(years));
  fa.year = p.fb.year;
  const std::string placed = "A's date and time placed in B's year: " + PlacedWords(fa);
  const std::optional<std::int64_t> r = PlacedInstant(fa, placed, steps);
  if (!r) return -1;
  if (!p.FallsShort(*r)) {
    Say(steps, placed + ", not " + p.ShortWord() + " than B: " + CountWords(years, "whole year"));
    return years;
  }
  // Moves the count towards zero in both directions: 3 becomes 2 when A is later, and -3 becomes
  // -2 when A is earlier.
  const std::int32_t whole = WrappingSubtract(years, p.Direction());
  Say(steps, placed + ", " + p.ShortWord() +
                 " than B, so the last year is not whole: " + CountWords(whole, "whole year"));
  return whole;
}

// Gives the months beyond the whole years, so the years enter neither the subtraction nor the
// result, which stays within -11 to 11 and has the sign of A - B.
std::int32_t Months(const Pair& p, Steps* steps) {
  CalendarFields fa = p.fa;
  const std::int32_t months = WrappingSubtract(fa.month, p.fb.month);
  fa.year = p.fb.year;
  fa.month = p.fb.month;
  const std::string placed = "A's day and time placed in B's month: " + PlacedWords(fa);
  const std::optional<std::int64_t> r = PlacedInstant(fa, placed, steps);
  if (!r) return -1;
  const bool shortOf = p.FallsShort(*r);
  // Adding 12 in A's direction before the remainder keeps the sign right across a year's end;
  // adding 11 also drops the unfinished month. From November to January the months differ by 0 -
  // 10 = -10, which gives 2, or 1 when A falls short. Within the same month, falling short gives
  // 11.
  const std::int32_t result = WrappingAdd(months, p.Direction() * (shortOf ? 11 : 12)) % 12;
  Say(steps, placed + (shortOf ? ", " : ", not ") + p.ShortWord() + " than B; from " +
                 MonthName(p.fb.month) + " to " + MonthName(p.fa.month) + " beyond the whole " +
                 "years" + (shortOf ? ", the last month not whole: " : ": ") +
                 CountWords(result, "month"));
  return result;
}

// Gives the days beyond the whole months in three stages: whether A's time of day falls short of
// B's, the nearest date in A's direction that carries A's day of the month, and the days from B's
// date to it. With B on 31 January at 10:00 and A on 5 March at 09:00, that date is 5 February, 5
// days on, and the short time of day leaves 4.
std::int32_t Days(const Pair& p, Steps* steps) {
  const CalendarFields& ta = p.fa;
  const CalendarFields& tb = p.fb;
  CalendarFields tc = ta;
  tc.year = tb.year;
  tc.month = tb.month;
  tc.monthDay = tb.monthDay;
  const std::string placed = "B's date with A's time of day: " + PlacedWords(tc);
  const std::optional<std::int64_t> r = PlacedInstant(tc, placed, steps);
  if (!r) return -1;
  const bool shortOf = p.FallsShort(*r);
  Say(steps, placed + (shortOf ? ", " : ", not ") + p.ShortWord() + " than B");
  std::int32_t adjustment = 0;
  if (p.ALater()) {
    // When the time of day falls short, an equal day has to move on a month too, or the count
    // would be 0 less one. From 10 May 12:00 to 10 July 11:00 the date becomes 10 June: 31 days,
    // less one, is 30.
    if (shortOf ? ta.monthDay <= tb.monthDay : ta.monthDay < tb.monthDay)
      tc.month = WrappingAdd(tc.month, 1);
    if (shortOf) adjustment = -1;
  } else {
    // The mirror image for an earlier A: the search runs backwards, so a day later than B's
    // belongs to the month before.
    if (shortOf ? ta.monthDay >= tb.monthDay : ta.monthDay > tb.monthDay)
      tc.month = WrappingSubtract(tc.month, 1);
    if (shortOf) adjustment = 1;
  }
  // That month may be too short for A's day; PlacedWords then names the date it rolls over to.
  tc.monthDay = ta.monthDay;
  const std::string date =
      std::string("the first date ") + (p.ALater() ? "from B's date on" : "back from B's date") +
      " that carries A's day " + std::to_string(ta.monthDay) + ": " + PlacedWords(tc);
  // Only the failure matters here: a date that gives no instant makes the result -1. The count
  // itself uses day numbers, so a day of 23 or 25 hours still counts as one.
  if (!PlacedInstant(tc, date, steps)) return -1;
  const std::int64_t days = DayNumberOf(tc) - DayNumberOf(tb);
  const auto result = static_cast<std::int32_t>(days + adjustment);
  std::string count = date + "; from " + DateWords(tb) + " that is " + CountWords(days, "day");
  if (adjustment != 0) {
    count += std::string(adjustment < 0 ? ", less one" : ", plus one") +
             " as A's time of day falls short of B's: " + CountWords(result, "day");
  }
  Say(steps, count);
  return result;
}

std::string ClockPartsWords(const Difference& d) {
  return CountWords(d.Hours(), "hour") + ", " + CountWords(d.Minutes(), "minute") + ", " +
         CountWords(d.Seconds(), "second");
}

// A and B, and the clock A is read on.
void Operands(const Pair& p, Steps& steps) {
  steps.push_back("A is " + ValueWords(p.a));
  steps.push_back("B is " + ValueWords(p.b));
  // A is converted afresh on its own clock, because p.fa is already on B's and can no longer show
  // whether the two differed.
  CalendarFields own;
  ToLocalFields(p.a, own);
  const std::string clock = ClockNameWords(p.fb.daylight > 0);
  if (own.daylight != p.fb.daylight) {
    steps.push_back("A is read on B's clock, " + clock + ", where it shows " + DateTimeWords(p.fa));
  } else {
    steps.push_back("A and B are read on the same clock, " + clock);
  }
  steps.push_back(std::string("A is ") + (p.ALater() ? "later" : "earlier") + " than B");
}

// Works on the seconds between the values alone, without calendar fields or zone. A difference of
// 93784 seconds is one day and 2 hours, 3 minutes and 4 seconds, and the slot picks one of those
// three parts.
CallExplanation ClockComponent(const CallInput& call, TimeValue a, TimeValue b) {
  CallExplanation out;
  const Difference d = DifferenceOf(a, b);
  if (a == InvalidTime || b == InvalidTime) {
    out.steps.push_back("-1 is not tested here: it takes part as 4294967295");
  }
  out.steps.push_back(std::string("A - B = ") + (d.negative ? "-" : "") +
                      std::to_string(d.magnitude) + " seconds: " + ClockPartsWords(d) +
                      " beyond the whole days");
  const std::int32_t value = call.slot == DiffHoursSlot     ? d.Hours()
                             : call.slot == DiffMinutesSlot ? d.Minutes()
                                                            : d.Seconds();
  out.result = FormatInteger(value);
  return out;
}

}  // namespace

// The order of the tests matters: clock components leave before the test for -1, which they do not
// make, and equal values leave before a Pair is built.
CallExplanation ExplainDifference(const CallInput& call) {
  const TimeValue a = call.Time(0);
  const TimeValue b = call.Time(1);
  if (call.slot > DiffDaysSlot) return ClockComponent(call, a, b);
  // With both arguments -1, the step names A.
  if (a == InvalidTime || b == InvalidTime) {
    return Failed(ErrorMarkerWords(a == InvalidTime ? "A" : "B"), false);
  }
  if (a == b) return {{"A and B are the same time value: 0"}, FormatInteger(0)};
  CallExplanation out;
  // As the routines read them: B's fields, then A's on B's clock (cached fields moved onto it).
  Pair p{a, b, {}, {}};
  PeekFields(call.record, b, p.fb);
  // The record is the object as the call found it, so this takes the cached fields exactly when
  // the routine could. They may stand on either clock and are moved only when the flag differs
  // from B's.
  if (a == call.record.cache.key) {
    p.fa = call.record.cache.fields;
    if (p.fa.daylight != p.fb.daylight) ReadOnClockOf(p.fa, p.fb.daylight);
  } else {
    ToLocalFieldsOnClock(a, p.fb.daylight > 0, p.fa);
    // A's fields have to carry B's flag, as the components later turn them back into instants on
    // that clock.
    p.fa.daylight = p.fb.daylight;
  }
  Operands(p, out.steps);
  std::int32_t value = 0;
  if (call.slot == DiffYearsSlot) value = Years(p, &out.steps);
  if (call.slot == DiffMonthsSlot) value = Months(p, &out.steps);
  if (call.slot == DiffDaysSlot) value = Days(p, &out.steps);
  // The closing summary gives all six components whichever was asked for. The three functions
  // change only their own copies of the fields, so running them again with null steps gives the
  // same values.
  out.steps.push_back("from B to A: " + CountWords(Years(p, nullptr), "year") + ", " +
                      CountWords(Months(p, nullptr), "month") + ", " +
                      CountWords(Days(p, nullptr), "day") + ", " +
                      ClockPartsWords(DifferenceOf(a, b)));
  out.result = FormatInteger(value);
  return out;
}

}  // namespace chronomark::tool
