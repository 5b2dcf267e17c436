#include "tools/chronomark/explain/wall_time.h"

#include "core/civil_calendar.h"
#include "tools/chronomark/explain/clock_change.h"
#include "tools/chronomark/explain/messages.h"
#include "tools/chronomark/wording/time_wording.h"

namespace chronomark::tool {
namespace {

using Outcome = WallTimeReading::Outcome;

std::string YearText(std::int64_t yearsSince1900) {
  return std::to_string(yearsSince1900 + 1900);
}

// "Month 12000 of 2006": the month and year of fields as given.
std::string GivenMonthWords(const CalendarFields& given) {
  return "Month " + std::to_string(std::int64_t{given.month} + 1) + " of " + YearText(given.year);
}

// Why a reading gave no time value, one sentence per cause, and the help for it.
void ExplainFailure(const ZoneClocks& clocks, const Landing& landing, CallExplanation& out) {
  const WallTimeReading& r = landing.reading;
  // The wall time where it has a date; else the sum that named it, or the date that fields given
  // were said to carry over to.
  std::string wall = landing.what;
  if (IsDatable(r.wall)) {
    wall = DateTimeWords(FieldsOfSeconds(r.wall)) + " " + clocks.Name(r.readAsDaylight);
  } else if (wall.empty()) {
    wall = "That date";
  }
  // The branch left open is for no outcome: every one is named.
  switch (r.outcome) {
    case Outcome::YearOutOfReach:
      // A sum names the year it falls in; fields given name it themselves.
      // The branches left open are the compiler's, for temporaries destroyed on a throw.
      out.answer.push_back(
          landing.what.empty()
              ? Say(Msg::YearOutOfReach, {{"year", YearText(r.year)}})
              : Say(Msg::FallsOutsideYears, {{"what", landing.what}, {"year", YearText(r.year)}}));
      // Said where the carry would have brought the year into reach (1968, month 25).
      if (const CarriedMonth carried = CarryMonth(std::int64_t{r.year} + 1900, r.month);
          (r.month < 0 || r.month > 11) && carried.year >= 1969 && carried.year <= 3000) {
        out.answer.push_back(
            Say(Msg::YearTestedBeforeCarry, {{"month", std::to_string(std::int64_t{r.month} + 1)},
                                             {"carried", std::to_string(carried.year)}}));
      }
      out.answer.push_back(Say(Msg::HelpYears));
      return;
    case Outcome::CarriedOutOfReach:
      out.answer.push_back(
          Say(Msg::FallsOutsideYears,
              {{"what", landing.what.empty() ? GivenMonthWords(landing.given) : landing.what},
               {"year", YearText(r.year)}}));
      out.answer.push_back(Say(Msg::HelpYears));
      return;
    case Outcome::BeforeReach:
      out.answer.push_back(Say(Msg::BeforeFirst, {{"what", wall}}));
      break;
    case Outcome::BeyondReach:
    case Outcome::Read:
      out.answer.push_back(Say(Msg::AfterLast, {{"what", wall}}));
      if (r.outcome == Outcome::Read) {
        out.steps.push_back(
            Say(Msg::StepInstant, {{"instant", std::to_string(r.instant)},
                                   {"utc", DateTimeText(FieldsOfSeconds(r.instant))}}));
      }
      break;
  }
  out.answer.push_back(Say(Msg::HelpRange));
}

// How the module read the wall time: standard time first, then the clock the rule gives there.
void ExplainReading(const ZoneClocks& clocks, const WallTimeReading& r, CallExplanation& out) {
  if (!clocks.ObservesDaylight()) return;
  const std::string time = TimeWords(FieldsOfSeconds(r.wall));
  out.steps.push_back(
      Say(Msg::StepReadAs, {{"time", time},
                            {"standard", clocks.Name(false)},
                            {"state", r.readAsDaylight ? "in effect" : "not in effect"},
                            {"clock", clocks.Name(r.readAsDaylight)}}));
}

// Where daylight time runs behind standard time, said once beside a change of the clocks.
void SayDaylightBehind(const ZoneClocks& clocks, CallExplanation& out) {
  const std::int32_t bias = clocks.zone->settings.daylightBias;
  if (bias <= 0) return;
  out.answer.push_back(Say(Msg::DaylightBehind, {{"daylight", clocks.Name(true)},
                                                 {"amount", DurationText(bias)},
                                                 {"standard", clocks.Name(false)}}));
}

// ", 23 hours later than t" after the value an Add expression gives; nothing for MakeTime's.
std::string DistanceSlot(const Landing& landing, TimeValue result) {
  // The branches left open are the compiler's, for temporaries destroyed on a throw.
  return landing.t ? ", " + DistanceWords(*landing.t, result, "t") : "";
}

// The wall time does not exist: the clocks jump over it, and the value shows another.
void ExplainSkipped(const ZoneClocks& clocks, const Landing& landing, TimeValue result,
                    const CalendarFields& got, CallExplanation& out) {
  const WallTimeReading& r = landing.reading;
  const CalendarFields asked = FieldsOfSeconds(r.wall);
  // Not taken: a reading that lands off its wall time lies in a gap, which ChangeHolding finds.
  if (const std::optional<ClockChange> change = ChangeHolding(clocks, r.wall)) {
    out.answer.push_back(Say(Msg::Skipped, {{"time", TimeWords(asked)},
                                            {"date", DateWords(asked)},
                                            {"from", TimeWords(FieldsOfSeconds(change->before))},
                                            {"to", TimeWords(FieldsOfSeconds(change->after))}}));
  }
  const std::int64_t moved = SecondsOfFields(got) - r.wall;
  const bool sameDay = DayNumberOf(got) == DayNumberOf(asked);
  // Appended a piece at a time: GCC 12 takes a sum of temporaries here for an overlapping copy.
  std::string gotWords = TimeWords(got);
  if (!sameDay) {
    gotWords += " on ";
    gotWords += DayDateWords(got);
    gotWords += ',';
  }
  gotWords += ' ';
  gotWords += clocks.Name(got.daylight > 0);
  out.answer.push_back(Say(Msg::YouGetSkipped, {{"got", gotWords},
                                                {"move", DurationText(moved < 0 ? -moved : moved) +
                                                             (moved < 0 ? " earlier" : " later")},
                                                {"value", NumberWords(result)},
                                                {"distance", DistanceSlot(landing, result)}}));
  if (clocks.zone->settings.daylightBias > 0) {
    SayDaylightBehind(clocks, out);
  } else if (landing.helpForDates) {
    out.answer.push_back(Say(Msg::HelpSkipped));
  }
}

// The wall time occurs twice: which of the two the value is, and how to reach the other.
void ExplainRepeated(const ZoneClocks& clocks, const Landing& landing, const ClockChange& change,
                     TimeValue result, const CalendarFields& got, CallExplanation& out) {
  const std::string time = TimeWords(got);
  out.answer.push_back(Say(Msg::Repeated, {{"time", time},
                                           {"date", DateWords(got)},
                                           {"from", TimeWords(FieldsOfSeconds(change.before))},
                                           {"to", TimeWords(FieldsOfSeconds(change.after))}}));
  const bool first = result < change.at;
  out.answer.push_back(Say(Msg::YouGetRepeated, {{"which", first ? "first" : "second"},
                                                 {"time", time},
                                                 {"clock", clocks.Name(got.daylight > 0)},
                                                 {"value", NumberWords(result)},
                                                 {"distance", DistanceSlot(landing, result)}}));
  const std::int64_t other =
      first ? std::int64_t{result} + change.Size() : std::int64_t{result} - change.Size();
  if (FitsTimeValue(other)) {
    out.answer.push_back(
        Say(Msg::OtherOccurrence,
            {{"which", first ? "second" : "first"},
             {"time", time},
             {"clock", clocks.Name(got.daylight <= 0)},
             {"operation", (first ? "add " : "subtract ") + std::to_string(change.Size()) +
                               (first ? " seconds to" : " seconds from")},
             {"other", NumberWords(static_cast<TimeValue>(other))}}));
  }
  SayDaylightBehind(clocks, out);
}

}  // namespace

TimeValue ExplainLanding(const ZoneClocks& clocks, const Landing& landing, CallExplanation& out) {
  const WallTimeReading& r = landing.reading;
  const TimeValue result = ApplyRangeRule(r.Instant());
  if (result == InvalidTime) {
    ExplainFailure(clocks, landing, out);
    return InvalidTime;
  }
  ExplainReading(clocks, r, out);
  const CalendarFields got = clocks.Reading(result);
  if (SecondsOfFields(got) != r.wall) {
    ExplainSkipped(clocks, landing, result, got, out);
  } else if (const std::optional<ClockChange> change = ChangeHolding(clocks, r.wall);
             change && !change->Forward()) {
    ExplainRepeated(clocks, landing, *change, result, got, out);
  } else if (!landing.t) {
    out.answer.push_back(
        Say(Msg::Gives, {{"value", NumberWords(result)}, {"reading", ReadingWords(clocks, got)}}));
  } else {
    out.answer.push_back(
        Say(Msg::YouGetFromSum, {{"value", ValueWords(clocks, result)},
                                 {"distance", DistanceWords(*landing.t, result, "t")}}));
  }
  return result;
}

}  // namespace chronomark::tool
