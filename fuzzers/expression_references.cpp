/*
 * Works out the values that expression results are compared with. A time value is first split into
 * local fields; these are then printed, returned singly, or changed and turned back into a time by
 * the caller's normaliser. Sums and MakeTime pass that result through ApplyRangeRule, while the
 * year and month differences compare it unreduced with B. The slot selects the case, and a slot
 * that a function does not cover ends in Fail.
 */
#include "fuzzers/expression_references.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/zone_state.h"
#include "fuzzers/failure_report.h"
#include "module/expression_list.h"
#include "tools/verify/zone_model.h"

namespace chronomark::fuzzing {

CalendarFields LocalFields(TimeValue t) {
  CalendarFields f{};
  Require(ToLocalFields(t, f), "ToLocalFields failed");
  return f;
}

namespace {

// Keeps the low 32 bits as a signed value, so 2147483648 becomes -2147483648.
std::int32_t Wrapped(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

std::string TwoDigits(int v) {
  // Room for two digits and the terminator; a wider number would be cut short.
  char text[3];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

// The date-and-time line of t's fields, built from the line's own description.
std::string ExpectedLine(const CalendarFields& f) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char year[8];
  std::snprintf(year, sizeof year, "%04d", f.year + 1900);
  return std::string(kDays[f.weekDay]) + " " + kMonths[f.month] + " " + TwoDigits(f.monthDay) +
         " " + TwoDigits(f.hour) + ":" + TwoDigits(f.minute) + ":" + TwoDigits(f.second) + " " +
         year + "\n";
}

}  // namespace

std::string ExpectedText(std::size_t slot, TimeValue t) {
  // Runs for ValueText too, so t must convert to local fields even where only its number is
  // printed.
  const CalendarFields f = LocalFields(t);
  char digits[16];
  switch (slot) {
    case SlotOf("TimeText"):
      return ExpectedLine(f);
    case SlotOf("DateDigits"):
      std::snprintf(digits, sizeof digits, "%04d%02d%02d", f.year + 1900, f.month + 1, f.monthDay);
      return digits;
    case SlotOf("TimeDigits"):
      std::snprintf(digits, sizeof digits, "%02d%02d%02d", f.hour, f.minute, f.second);
      return digits;
    case SlotOf("ValueText"):
      return std::to_string(t);
    default:
      Fail("no reference text");
  }
}

std::int32_t ExpectedField(std::size_t slot, const CalendarFields& f) {
  switch (slot) {
    case SlotOf("YearOf"):
      return f.year + 1900;
    case SlotOf("MonthOf"):
      return f.month + 1;
    case SlotOf("DayOf"):
      return f.monthDay;
    case SlotOf("HourOf"):
      return f.hour;
    case SlotOf("MinuteOf"):
      return f.minute;
    case SlotOf("SecondOf"):
      return f.second;
    case SlotOf("WeekdayOf"):
      return f.weekDay;
    default:
      Fail("no reference field");
  }
}

TimeValue ExpectedMakeTime(const std::vector<std::uint32_t>& p,
                           const ReferenceNormalizer& normalize) {
  CalendarFields f{};
  // The subtraction is done in 64 bits and then wrapped, since a host year near the lowest 32-bit
  // value would overflow: -2147483648 gives 2147481748.
  f.year = Wrapped(std::int64_t{static_cast<std::int32_t>(p[0])} - 1900);
  f.month = Wrapped(std::int64_t{static_cast<std::int32_t>(p[1])} - 1);
  f.monthDay = static_cast<std::int32_t>(p[2]);
  f.hour = static_cast<std::int32_t>(p[3]);
  f.minute = static_cast<std::int32_t>(p[4]);
  f.second = static_cast<std::int32_t>(p[5]);
  f.daylight = -1;
  return ApplyRangeRule(normalize(f));
}

TimeValue ExpectedSum(std::size_t slot, TimeValue t, std::uint32_t amount,
                      const ReferenceNormalizer& normalize) {
  // Must come before LocalFields, which requires a value that converts.
  if (t == InvalidTime) return InvalidTime;
  // The 64-bit fields hold any step exactly; seven times a 32-bit amount would not always fit in
  // 32 bits.
  WideFields f = Widened(LocalFields(t));
  const std::int64_t n = static_cast<std::int32_t>(amount);
  switch (slot) {
    case SlotOf("AddYears"):
      f.year += n;
      break;
    case SlotOf("AddMonths"):
      f.month += n;
      break;
    case SlotOf("AddWeeks"):
      f.monthDay += 7 * n;
      break;
    case SlotOf("AddDays"):
      f.monthDay += n;
      break;
    case SlotOf("AddHours"):
      f.hour += n;
      break;
    case SlotOf("AddMinutes"):
      f.minute += n;
      break;
    case SlotOf("AddSeconds"):
      f.second += n;
      break;
    default:
      Fail("no reference sum");
  }
  // Replaces the flag copied from t, which describes the time before the step.
  f.daylight = -1;
  return ApplyRangeRule(normalize(f));
}

std::int32_t ExpectedYearsOrMonths(std::size_t slot, TimeValue a, TimeValue b,
                                   const ReferenceNormalizer& normalize) {
  const CalendarFields fb = LocalFields(b);
  const ZoneSettings& zone = CurrentZone().settings;
  // B's daylight state sets the offset for both times. With 18000 west and a bias of -3600, A's
  // wall time is A - 14400 while B is in daylight time.
  const std::int64_t offsetWest =
      std::int64_t{zone.standardOffsetWest} + (fb.daylight > 0 ? zone.daylightBias : 0);
  CalendarFields fa = verify::FieldsOfWallSeconds(std::int64_t{a} - offsetWest, fb.daylight);
  // A's own year and month are saved here because the next lines overwrite them with B's.
  const std::int32_t yearA = fa.year;
  const std::int32_t monthA = fa.month;
  fa.year = fb.year;
  if (slot == SlotOf("DiffMonths")) fa.month = fb.month;
  const std::optional<std::int64_t> r = normalize(fa);
  if (!r) return -1;
  const std::int64_t later = a > b;
  if (slot == SlotOf("DiffYears")) {
    // An unfinished last year does not count. From 2020-06-15 to 2022-03-01 d is 2, but A placed
    // in 2020 falls before B, giving 1; with the operands swapped, -2 becomes -1.
    const std::int32_t d = yearA - fb.year;
    if (later) return *r < b ? d - 1 : d;
    return *r > b ? d + 1 : d;
  }
  const std::int32_t d = monthA - fb.month;
  // d lies between -11 and 11, so adding 11 or 12 keeps the dividend from going negative and the
  // remainder within 0 to 11. From 20 November to 10 February d is -9, and the 10th falls before
  // the 20th, so (-9 + 11) % 12 gives 2. The line for an earlier A mirrors this with negative
  // results.
  if (later) return (*r < b ? d + 11 : d + 12) % 12;
  return (*r > b ? d - 11 : d - 12) % 12;
}

std::int64_t ExpectedClockComponent(std::size_t slot, TimeValue a, TimeValue b) {
  // Widened first, so a smaller A gives a negative difference instead of wrapping. Division and
  // remainder truncate toward zero, so each component takes the sign of d: -3661 gives -1 hour, -1
  // minute and -1 second.
  const std::int64_t d = std::int64_t{a} - std::int64_t{b};
  switch (slot) {
    case SlotOf("DiffHours"):
      return d / 3600 % 24;
    case SlotOf("DiffMinutes"):
      return d / 60 % 60;
    case SlotOf("DiffSeconds"):
      return d % 60;
    default:
      Fail("no reference clock component");
  }
}

}  // namespace chronomark::fuzzing
