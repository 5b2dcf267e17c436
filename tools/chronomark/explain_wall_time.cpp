/*
 * Turns wall-clock fields into a time value and records each stage as a sentence. ExplainWallTime
 * checks the year, carries the month and then the day, has the core normalise the fields, and
 * applies the range rule. In between, the helpers describe a skipped or repeated hour and the
 * reading the module chooses. Steps are appended in the order of the decisions, and the first
 * failure adds a last step ending in -1 and returns InvalidTime.
 */
#include "tools/chronomark/explain_wall_time.h"

#include <cstdlib>
#include <optional>

#include "core/civil_calendar.h"
#include "core/zone_state.h"
#include "tools/chronomark/explain_words.h"
#include "tools/chronomark/time_wording.h"

namespace chronomark::tool {
namespace {

constexpr std::int64_t FirstYear = 1969;
constexpr std::int64_t LastYear = 3000;

bool YearInReach(std::int64_t year) {
  return year >= FirstYear && year <= LastYear;
}

std::string YearOutOfReach(std::int64_t year) {
  return "the year " + std::to_string(year) + " is outside 1969 to 3000, the years the module " +
         "reckons with: -1";
}

// The change of the clocks nearest the instant s, if the zone has one within a day of it.
std::optional<std::int64_t> NearestTransition(const ActiveZone& zone, std::int64_t s) {
  std::optional<std::int64_t> nearest;
  for (const Transitions& t : zone.table) {
    for (const std::int64_t at : {t.start, t.end}) {
      // A change exactly one day away still counts, and of two equally near the first one found is
      // kept.
      if (std::llabs(at - s) <= SecondsPerDay &&
          (!nearest || std::llabs(at - s) < std::llabs(*nearest - s))) {
        nearest = at;
      }
    }
  }
  return nearest;
}

// The wall clock at the instant `at` on the clock in effect just before it and just after it.
struct ClockChange {
  CalendarFields before;
  CalendarFields after;
};

std::optional<ClockChange> ChangeAt(const ActiveZone& zone, std::int64_t at) {
  // Both the change and the second before it have to be time values; otherwise the caller leaves
  // out the sentence about the change and still gives the rule.
  if (!FitsTimeValue(at) || !FitsTimeValue(at - 1)) return std::nullopt;
  const auto value = static_cast<TimeValue>(at);
  ClockChange change{};
  // Both readings are of the same instant and differ only in the clock, which is the one in effect
  // a second earlier or the one that starts here.
  ValueToLocalFields(zone, value, IsDaylightAt(zone, at - 1), change.before);
  ValueToLocalFields(zone, value, IsDaylightAt(zone, at), change.after);
  return change;
}

std::string HourMinute(const CalendarFields& f) {
  return TwoDigits(f.hour) + ":" + TwoDigits(f.minute);
}

// "02:00–03:00 does not exist on 31 March 2024: the clocks jump forward from 02:00 to 03:00".
std::string ChangeWords(const ClockChange& c, bool skipped) {
  // The range runs from the lower reading to the higher. Clocks going forward pass from the lower
  // to the higher, and clocks going back from 03:00 to 02:00 do the reverse, so there the reading
  // after the change comes first.
  const CalendarFields& early = skipped ? c.before : c.after;
  const CalendarFields& late = skipped ? c.after : c.before;
  return HourMinute(early) + "\u2013" + HourMinute(late) +
         (skipped ? " does not exist on " : " occurs twice on ") + DateWords(early) +
         (skipped ? ": the clocks jump forward from " : ": the clocks go back from ") +
         HourMinute(c.before) + " to " + HourMinute(c.after);
}

// Whether the wall time of proper fields is a reading of some instant on the clock `daylight`.
bool ReadsOnClock(const ActiveZone& zone, CalendarFields f, bool daylight) {
  // The assumed clock fixes the instant, and the reading holds only if that same clock is in
  // effect then.
  f.daylight = daylight ? 1 : 0;
  const std::optional<std::int64_t> s = NormalizedInstant(f);
  return s && IsDaylightAt(zone, *s) == daylight;
}

// The hour that is skipped or repeated, and the rule the module applies there.
void ExplainClockChange(const ActiveZone& zone, const CalendarFields& wall,
                        std::optional<std::int64_t> result, std::vector<std::string>& steps) {
  if (!zone.settings.observesDaylight) return;
  const bool standard = ReadsOnClock(zone, wall, false);
  const bool daylight = ReadsOnClock(zone, wall, true);
  // A skipped time fits neither clock and a repeated time fits both, so equal answers are what
  // mark a clock change.
  if (standard != daylight) return;  // the wall time occurs once
  CalendarFields asStandard = wall;
  asStandard.daylight = 0;
  const std::optional<std::int64_t> s = NormalizedInstant(asStandard);
  if (!s) return;
  if (const std::optional<std::int64_t> at = NearestTransition(zone, *s)) {
    if (const std::optional<ClockChange> change = ChangeAt(zone, *at)) {
      steps.push_back(ChangeWords(*change, !standard));
    }
  }
  const std::string time = TimeOfDayText(wall);
  // The instant of the standard-time reading settles the choice: if daylight time is in effect
  // then, the wall time is read again as daylight time.
  const bool daylightThen = IsDaylightAt(zone, *s);
  std::string rule = "the module reads " + time + " as " + ClockNameWords(false) +
                     " first; daylight time is " + (daylightThen ? "" : "not ") +
                     "in effect at that moment, so it takes " + time + " as " +
                     ClockNameWords(daylightThen);
  // Only a repeated time has two real instants to compare; for a skipped one, standard is false.
  if (result && standard) {
    CalendarFields other = wall;
    other.daylight = daylightThen ? 0 : 1;
    const std::optional<std::int64_t> o = NormalizedInstant(other);
    if (o && *o != *result)
      rule += *result > *o ? ", the later of the two" : ", the earlier of the two";
  }
  steps.push_back(rule);
}

// Why a normalisation of proper fields failed: the instant of the standard-time reading, or of
// the daylight-time reading, falls outside what the conversion takes.
std::string NormalisationFailure(const ActiveZone& zone, const CalendarFields& wall) {
  // The standard-time reading as an instant, before any range is applied: 00:30 on day 0 with an
  // offset of 3600 gives 1800 - 3600 = -1800.
  const std::int64_t s = DayNumberOf(wall) * SecondsPerDay + SecondOfDayOf<std::int64_t>(wall) -
                         zone.standardOffsetEast;
  // The standard-time reading fits, so the daylight-time reading, which is earlier, has to be the
  // one that failed.
  if (s >= 0 && s <= LargestConvertibleInstant) {
    return std::string("read as daylight time that is before ") + FirstValueWords +
           ", where time values begin: -1";
  }
  return "that is " + std::string(s < 0 ? "before " : "long after ") +
         (s < 0 ? FirstValueWords : LastValueWords) + ", outside the time values: -1";
}

}  // namespace

TimeValue ExplainWallTime(CalendarFields f, const std::string& sum,
                          std::vector<std::string>& steps) {
  const ActiveZone& zone = CurrentZone();
  // Drops the flag the fields came with, since a sum may land on the other side of a clock change;
  // normalising then chooses the clock.
  f.daylight = -1;
  const std::int64_t year = std::int64_t{f.year} + 1900;
  const std::string given = sum.empty() ? "the fields name " : sum + " = ";
  if (!YearInReach(year)) {
    steps.push_back(YearOutOfReach(year));
    return InvalidTime;
  }
  if (f.month < 0 || f.month > 11) {
    const CarriedMonth carried = CarryMonth(year, f.month);
    // Months are counted from 0, so month 12 of 2023 is worded as month 13 and carried to January
    // 2024. Widening keeps the + 1 from overflowing.
    std::string carry = "month " + std::to_string(std::int64_t{f.month} + 1) + " of " +
                        std::to_string(year) + " is " + MonthName(carried.month) + " " +
                        std::to_string(carried.year);
    // The carry can leave the range from a year inside it: month 13 of 3000 is January 3001.
    if (!YearInReach(carried.year)) {
      steps.push_back(carry + ", and " + YearOutOfReach(carried.year));
      return InvalidTime;
    }
    steps.push_back(carry);
    f.year = static_cast<std::int32_t>(carried.year - 1900);
    f.month = carried.month;
  }
  const std::optional<CalendarFields> carried = CarriedFields(f);
  steps.push_back(given + FieldSumWords(f) +
                  (carried ? ", which rolls over to " + DateTimeWords(*carried) : ""));
  const CalendarFields wall = carried ? *carried : f;

  // Normalised in a copy, which then holds the final reading for the last step.
  CalendarFields normalised = f;
  const std::optional<std::int64_t> instant = NormalizeFields(normalised);
  // Comes before the test for failure, so that a clock change is explained even when no instant
  // results.
  ExplainClockChange(zone, wall, instant, steps);
  if (!instant) {
    steps.push_back(NormalisationFailure(zone, wall));
    return InvalidTime;
  }
  // Tested before ApplyRangeRule, so that the step can still name the instant that was refused.
  if (const std::optional<std::string> outside = OutOfRangeWords(*instant)) {
    steps.push_back("that is the instant " + std::to_string(*instant) + ", " + *outside + ": -1");
    return InvalidTime;
  }
  const TimeValue result = ApplyRangeRule(instant);
  steps.push_back("gives " + std::to_string(result) + " (" + ReadingWords(normalised) + ")");
  return result;
}

}  // namespace chronomark::tool
