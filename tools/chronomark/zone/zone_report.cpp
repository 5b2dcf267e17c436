#include "tools/chronomark/zone/zone_report.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/civil_calendar.h"
#include "core/time_core.h"
#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "tools/chronomark/wording/result_format.h"
#include "tools/chronomark/wording/time_wording.h"
#include "tools/chronomark/zone/zone_warnings.h"

namespace chronomark::tool {
namespace {

struct Transition {
  std::int64_t at;
  bool starts;  // daylight saving starts (else it ends)
};

// The offset east of UTC in effect at an instant, by the core's conversion: the wall-clock
// seconds since 1970 that its fields show, less the instant.
std::optional<std::int64_t> OffsetAt(std::int64_t instant, CalendarFields* fields = nullptr) {
  CalendarFields f{};
  if (!InstantToLocalFields(instant, f)) return std::nullopt;
  if (fields != nullptr) *fields = f;
  const std::int64_t wall = SecondsOfFields(f);
  return wall - instant;
}

// The first line of a transition: its instant, as a time value where it is one, and in UTC.
std::string TransitionHeading(const Transition& t) {
  const bool inRange = t.at >= 0 && t.at <= LastValidInstant;
  std::string line = std::string("  daylight saving ") + (t.starts ? "starts" : "ends") + " at ";
  line += inRange ? "time value " : "instant ";
  line += std::to_string(t.at);
  line += ", " + DateTimeText(FieldsOfSeconds(t.at)) + " UTC";
  if (!inRange) line += " (outside the range of time values)";
  return line + "\n";
}

// Where MakeTime puts the wall time `middle` (the middle of the skipped or repeated times), by the
// same normalisation the module runs: the line with the call and its result.
std::string MiddleMakeTimeLine(CalendarFields middle, std::int64_t transition, bool skipped) {
  const std::string call =
      "MakeTime(" + std::to_string(middle.year + 1900) + ", " + std::to_string(middle.month + 1) +
      ", " + std::to_string(middle.monthDay) + ", " + std::to_string(middle.hour) + ", " +
      std::to_string(middle.minute) + ", " + std::to_string(middle.second) + ")";
  const std::int32_t dayAsked = middle.monthDay;
  middle.daylight = -1;
  const std::optional<std::int64_t> made = NormalizeFields(middle);
  std::string line = "    " + call + " gives ";
  const TimeValue value = ApplyRangeRule(made);
  if (value == InvalidTime) return line + "-1: the result is outside the range of time values\n";
  line += std::to_string(value) + ", ";
  if (middle.monthDay != dayAsked) line += DateText(middle) + " ";
  line += TimeOfDayText(middle) + (middle.daylight ? " daylight time" : " standard time");
  if (!skipped) line += *made >= transition ? ", the second one" : ", the first one";
  return line + "\n";
}

// A change of the offset east of UTC, from `before` to `after`, at the instant `at`.
struct Change {
  std::int64_t at;
  std::int64_t before;
  std::int64_t after;
};

// The wall-clock times (the wall clock's seconds since 1970) from `from` up to `to` that the
// change `c` skips or shows twice, and where MakeTime puts the one in their middle. Where the
// periods around the change are short, `from` and `to` leave out the times they show.
std::string SkippedOrRepeatedText(const Change& c, std::int64_t from, std::int64_t to) {
  const bool skipped = c.after > c.before;
  // Not taken: of the two changes around this one, one is months away, so some time is left.
  if (from >= to) {
    return skipped ? "    skipped: none (the periods around the change show every time it jumps)\n"
                   : "    repeated: none (the periods around the change are too short)\n";
  }
  const std::int64_t first = from;
  const std::int64_t last = to - 1;
  const CalendarFields firstFields = FieldsOfSeconds(first);
  const CalendarFields lastFields = FieldsOfSeconds(last);
  const auto text = firstFields.monthDay != lastFields.monthDay ? DateTimeText : TimeOfDayText;
  const std::string span = text(firstFields) + " to " + text(lastFields);
  // Both arms are taken; what stays open is the compiler's cleanup of the arms' temporaries.
  std::string line = skipped ? "    skipped: the clock never shows " + span
                             : "    repeated: the clock shows " + span + " twice";
  line += " (" + DurationText(last + 1 - first) + ")\n";
  return line + MiddleMakeTimeLine(FieldsOfSeconds(first + (last + 1 - first) / 2), c.at, skipped);
}

// The changes of the offset from the year before `year` to the year after it, in order: the
// rule's transitions where the clock changes.
std::vector<Change> ChangesAround(const ZoneSettings& zone, int year) {
  std::vector<Change> changes;
  for (int y = year - 1; y <= year + 1; ++y) {
    const Transitions t = TransitionsOf(zone, y);
    for (const std::int64_t at : {t.start, t.end}) {
      const std::optional<std::int64_t> before = OffsetAt(at - 1);
      const std::optional<std::int64_t> after = OffsetAt(at);
      // An instant converts whenever the one before it does, so `after` never fails alone.
      if (before && after && *before != *after) changes.push_back({at, *before, *after});
    }
  }
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.at < b.at; });
  return changes;
}

// The times of the wall clock the change `c` skips or shows twice, from the clock's reading
// before it to the one after, less what the changes before and after it in `changes` show: a
// skipped time the period before the previous change or after the next one shows, a repeated
// time that the period before `c` began too late to show, or the one after it ended too soon to
// show again.
std::pair<std::int64_t, std::int64_t> JumpedSpan(const Change& c,
                                                 const std::vector<Change>& changes) {
  const auto earlier = [](const Change& each, std::int64_t at) { return each.at < at; };
  const auto later = [](std::int64_t at, const Change& each) { return at < each.at; };
  const auto previous = std::lower_bound(changes.begin(), changes.end(), c.at, earlier);
  const auto next = std::upper_bound(changes.begin(), changes.end(), c.at, later);
  const bool skipped = c.after > c.before;
  std::int64_t from = c.at + std::min(c.before, c.after);
  std::int64_t to = c.at + std::max(c.before, c.after);
  // The first change of 1970 has none before it that converts.
  if (previous != changes.begin()) {
    const Change& p = *(previous - 1);
    from = std::max(from, p.at + (skipped ? p.before : c.before));
  }
  // A change of the year after always comes next: instants convert up to 2^44, past 2107.
  if (next != changes.end()) to = std::min(to, next->at + (skipped ? next->after : c.after));
  return {from, to};
}

void AppendTransition(std::string& out, const Transition& t, const std::vector<Change>& changes) {
  out += TransitionHeading(t);
  CalendarFields before{};
  CalendarFields after{};
  const std::optional<std::int64_t> offsetBefore = OffsetAt(t.at - 1, &before);
  const std::optional<std::int64_t> offsetAfter = OffsetAt(t.at, &after);
  // The conversions take every instant from 0 to 2^44, so offsetAfter never fails alone.
  if (!offsetBefore || !offsetAfter) {
    out += "    (before 1970: not converted)\n";
    return;
  }
  if (*offsetBefore == *offsetAfter) {
    // Daylight time that begins or ends on the clock of standard time, or periods that meet.
    out += before.daylight != after.daylight ? "    no change of the clock: daylight time has the "
                                               "offset of standard time\n"
           : before.daylight ? "    no change of the clock: daylight time goes on (the next "
                               "period has begun already)\n"
                             : "    no change of the clock: daylight time had not begun\n";
    return;
  }
  // The wall clock just before the change reads one second more than at t - 1.
  const std::int64_t wallBefore = t.at + *offsetBefore;
  out += "    wall clock: " + WallText(FieldsOfSeconds(wallBefore)) + " (" +
         FormatUtcOffset(static_cast<std::int32_t>(*offsetBefore)) + ") -> " + WallText(after) +
         " (" + FormatUtcOffset(static_cast<std::int32_t>(*offsetAfter)) + ")\n";
  const Change c{t.at, *offsetBefore, *offsetAfter};
  const auto [from, to] = JumpedSpan(c, changes);
  out += SkippedOrRepeatedText(c, from, to);
}

// The changes of the clocks a zone file lists.
std::vector<TzifTransition> ListedChanges(std::string_view fileContent) {
  std::vector<TzifTransition> listed(TzifTransitions(fileContent, nullptr, 0));
  TzifTransitions(fileContent, listed.data(), listed.size());
  return listed;
}

// For a zone file that lists changes of the clocks from `currentYear` on which its rule does not
// give (the zone in use reads by the rule), a line that says so and until when they run; empty
// for the others, whose listed changes, if any, are the rule's own.
std::string ListedChangesNote(const std::vector<TzifTransition>& listed, int currentYear) {
  const std::int64_t yearStart = DaysFromCivil(currentYear, 0) * SecondsPerDay;
  std::size_t first = listed.size();
  std::size_t last = listed.size();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (listed[i].at < yearStart) continue;
    const std::optional<std::int64_t> byRule = OffsetAt(listed[i].at);  // none past 2^44
    if (!byRule || *byRule == listed[i].offsetEast) continue;
    if (first == listed.size()) first = i;
    last = i;
  }
  if (first == listed.size()) return "";
  std::string note =
      "  (the file also lists changes of the clocks that the rule does not give, from " +
      DateTimeText(FieldsOfSeconds(listed[first].at)) + " UTC";
  // The change after the last that differs brings the clock back to the rule; without one, the
  // file keeps the clock off the rule.
  if (last + 1 < listed.size()) {
    note += " until " + DateTimeText(FieldsOfSeconds(listed[last + 1].at)) + " UTC";
  } else {
    note += " on";
  }
  return note + "; they are not followed: the rule applies to those years too)\n";
}

}  // namespace

int CurrentYear() {
  CalendarFields f{};
  // Not taken: a system clock before 1970 or past 2^44 seconds.
  if (!InstantToLocalFields(ReadClock(), f)) return FirstReportYear;
  return std::clamp(f.year + 1900, FirstReportYear, LastReportYear);
}

std::string ZoneReport(const std::optional<std::string>& tz, int year) {
  const std::optional<std::string_view> value =
      tz ? std::optional<std::string_view>(*tz) : std::nullopt;
  ZoneReading reading;
  const ZoneSettings zone = ZoneSettingsFor(value, kZoneinfoDirectory, &reading);
  // The system's zone has no footer only on Windows, which names it instead.
  const bool fromFile =
      reading.source == ZoneReading::Source::ZoneinfoFile ||
      (reading.source == ZoneReading::Source::OperatingSystem && reading.footer[0] != '\0');
  const std::vector<TzifTransition> listed =
      fromFile ? ListedChanges(LastZoneFileContent()) : std::vector<TzifTransition>();
  UseTz(value);  // the conversions below then run as the module's do

  std::string out = "source: " + ZoneSourceText(tz, reading) + "\n";
  if (fromFile) {
    out += "  (that rule applies to every year, also to years before the zone adopted it)\n";
    out += ListedChangesNote(listed, CurrentYear());
  }
  out += "standard time: " + FormatUtcOffset(-zone.standardOffsetWest) + " (ZoneOffsetHours " +
         FormatFloat(static_cast<float>(-zone.standardOffsetWest) / 3600.0f) + ")\n";
  if (!zone.observesDaylight) {
    out += "daylight saving: not observed\n";
    return out;
  }
  const std::int32_t bias = zone.daylightBias;
  out += "daylight saving: observed, " + FormatUtcOffset(-zone.standardOffsetWest - bias) +
         " (bias " + std::to_string(bias) + " s: ";
  if (bias == 0) {
    out += "the clock is set as in standard time)\n";
  } else {
    out += "the clock is " + DurationText(bias < 0 ? -std::int64_t{bias} : bias) +
           (bias < 0 ? " ahead of" : " behind") + " standard time)\n";
  }
  out += "rule: " + DescribeRule(zone) + "\n";

  const Transitions t = TransitionsOf(zone, year);
  Transition list[] = {{t.start, true}, {t.end, false}};
  if (list[1].at < list[0].at) std::swap(list[0], list[1]);
  out += "transitions of " + std::to_string(year) +
         " (time value, UTC; wall clock before -> after):\n";
  const std::vector<Change> changes = ChangesAround(zone, year);
  for (const Transition& each : list) AppendTransition(out, each, changes);
  return out;
}

}  // namespace chronomark::tool
