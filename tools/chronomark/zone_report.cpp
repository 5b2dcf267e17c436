#include "tools/chronomark/zone_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/civil_calendar.h"
#include "core/time_core.h"
#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "tools/chronomark/result_format.h"

namespace chronomark::tool {
namespace {

constexpr const char* kWeekDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
constexpr const char* kWeekDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
constexpr const char* kOrdinals[] = {"", "first", "second", "third", "fourth", "last"};

std::string Quoted(std::string_view s) {
  std::string text(1, '"');
  text += s;
  text += '"';
  return text;
}

// hh:mm, with :ss when the seconds are not 0; a magnitude of seconds.
std::string ClockText(std::int64_t seconds) {
  char text[32];
  const long long h = seconds / 3600;
  const int m = static_cast<int>(seconds / 60 % 60);
  const int s = static_cast<int>(seconds % 60);
  if (s != 0) {
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", h, m, s);
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02d", h, m);
  }
  return text;
}

// "1 hour", "30 minutes", "2 hours 30 minutes", "10 seconds".
std::string DurationText(std::int64_t seconds) {
  const std::int64_t parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
  const char* names[] = {"hour", "minute", "second"};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (parts[i] == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(parts[i]) + " " + names[i] + (parts[i] == 1 ? "" : "s");
  }
  return text.empty() ? "0 seconds" : text;
}

std::string DateRuleText(const DateRule& rule) {
  switch (rule.kind) {
    case DateRule::Kind::Julian:
      return "day " + std::to_string(rule.day) + " of the year (29 February not counted)";
    case DateRule::Kind::ZeroBased:
      return "day " + std::to_string(rule.day) +
             " of the year counted from 0 (29 February counted)";
    case DateRule::Kind::MonthWeekDay:
      break;
  }
  return std::string("the ") + kOrdinals[rule.week] + " " + kWeekDayNames[rule.weekDay] + " of " +
         kMonths[rule.month - 1];
}

// "02:00", or for times outside the day "26:00 (02:00 one day later)".
std::string RuleTimeText(std::int32_t time) {
  std::string written = time < 0 ? "-" : "";
  written += ClockText(time < 0 ? -std::int64_t{time} : time);
  if (time >= 0 && time < 86400) return written;
  std::int64_t days = time / 86400;
  std::int64_t rest = time % 86400;
  if (rest < 0) rest += 86400, --days;
  const std::int64_t n = days < 0 ? -days : days;
  return written + " (" + ClockText(rest) + " " + std::to_string(n) +
         (n == 1 ? " day " : " days ") + (days < 0 ? "earlier" : "later") + ")";
}

std::string TwoDigits(std::int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string DateText(const CalendarFields& f) {
  return std::to_string(f.year + 1900) + "-" + TwoDigits(f.month + 1) + "-" + TwoDigits(f.monthDay);
}

std::string TimeOfDayText(const CalendarFields& f) {
  return TwoDigits(f.hour) + ":" + TwoDigits(f.minute) + ":" + TwoDigits(f.second);
}

std::string WallText(const CalendarFields& f) {
  return std::string(kWeekDays[f.weekDay]) + " " + DateText(f) + " " + TimeOfDayText(f);
}

// The UTC reading of an instant (the local fields under UTC need no zone).
CalendarFields UtcFields(std::int64_t instant) {
  CalendarFields f{};
  std::int64_t days = instant / 86400;
  std::int64_t rest = instant % 86400;
  if (rest < 0) rest += 86400, --days;
  LocalTimeToFields(static_cast<std::int32_t>(days), static_cast<std::int32_t>(rest), 0, f);
  return f;
}

// The wall-clock seconds since 1970 that the fields show.
std::int64_t WallSeconds(const CalendarFields& f) {
  const std::int64_t days = DaysFromCivil(f.year + 1900, f.month) + f.monthDay - 1;
  return ((days * 24 + f.hour) * 60 + f.minute) * 60 + f.second;
}

// The offset east of UTC in effect at an instant, by the core's conversion.
std::optional<std::int64_t> OffsetAt(std::int64_t instant, CalendarFields* fields = nullptr) {
  CalendarFields f{};
  if (!InstantToLocalFields(instant, f)) return std::nullopt;
  if (fields != nullptr) *fields = f;
  return WallSeconds(f) - instant;
}

// Why the reading gave UTC, as a phrase that follows "UTC is used: ".
std::string UtcReasonText(const std::optional<std::string>& tz, const ZoneReading& r) {
  const std::string value = tz ? Quoted(*tz) : "";
  switch (r.why) {
    case ZoneReading::UtcReason::None:
      return "";
    case ZoneReading::UtcReason::TzNotUnderstood:
      return "TZ=" + value + " is not understood: at character " +
             std::to_string(r.parseFailure.position + 1) + " expected " + r.parseFailure.expected;
    case ZoneReading::UtcReason::NoZoneinfoFile:
      if (r.file[0] == '\0') {
        return "TZ=" + value +
               " is not a zone name that is looked up (letters, digits and _ - + in parts "
               "separated by /)";
      }
      return "TZ=" + value + " names a zone, and there is no zoneinfo file " + r.file;
    case ZoneReading::UtcReason::NoUsableFooter:
      return std::string("the zoneinfo file ") + r.file +
             " does not end in a rule that can be read (" + Quoted(r.footer) + ")";
    case ZoneReading::UtcReason::ZoneNameOnWindows:
      return "TZ=" + value +
             " is a zone name, and zone names are not read on Windows; write the rule itself, "
             "such as CET-1CEST,M3.5.0,M10.5.0/3";
    case ZoneReading::UtcReason::SystemZoneUnreadable:
      return r.file[0] != '\0' ? std::string("the system's zone (") + r.file + ") cannot be read"
                               : "the system's zone cannot be read";
  }
  return "";
}

std::string SourceText(const std::optional<std::string>& tz, const ZoneReading& r) {
  const std::string value = tz && !tz->empty() ? "TZ=" + Quoted(*tz)
                            : tz               ? "TZ is empty"
                                               : "TZ is not set";
  switch (r.source) {
    case ZoneReading::Source::TzString:
      return value + ", a TZ rule";
    case ZoneReading::Source::ZoneinfoFile:
      return value + ", the zoneinfo file " + r.file +
             ", whose last line gives the rule: " + r.footer;
    case ZoneReading::Source::OperatingSystem:
      if (r.systemZoneName[0] != '\0') {
        return value + ": the system's zone, " + Quoted(r.systemZoneName);
      }
      return value + ": the system's zone, " + r.file +
             ", whose last line gives the rule: " + r.footer;
    case ZoneReading::Source::Utc:
      break;
  }
  return value + ": UTC is used, because " + UtcReasonText(tz, r);
}

// The standard name at the start of a TZ string: letters, or the text inside <...>.
std::string_view StandardName(std::string_view tz) {
  if (!tz.empty() && tz.front() == '<') {
    const std::size_t close = tz.find('>');
    return close == std::string_view::npos ? std::string_view() : tz.substr(1, close - 1);
  }
  std::size_t n = 0;
  while (n < tz.size() && ((tz[n] >= 'A' && tz[n] <= 'Z') || (tz[n] >= 'a' && tz[n] <= 'z'))) ++n;
  return tz.substr(0, n);
}

// The offset east of UTC a name such as "+03", "-0930" or "+0545" states; nullopt otherwise.
std::optional<std::int32_t> OffsetNamed(std::string_view name) {
  if (name.size() != 3 && name.size() != 5) return std::nullopt;
  if (name[0] != '+' && name[0] != '-') return std::nullopt;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
  }
  const std::int32_t hours = (name[1] - '0') * 10 + (name[2] - '0');
  const std::int32_t minutes = name.size() == 5 ? (name[3] - '0') * 10 + (name[4] - '0') : 0;
  const std::int32_t east = hours * 3600 + minutes * 60;
  return name[0] == '-' ? -east : east;
}

bool IsUtcName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return upper == "UTC" || upper == "GMT" || upper == "UT" || upper == "Z";
}

// "<+03>-3", "<+0530>-5:30": the TZ string of a fixed offset east of UTC.
std::string FixedOffsetTz(std::int32_t east) {
  const std::int32_t magnitude = east < 0 ? -east : east;
  char name[16];
  if (magnitude % 3600 == 0) {
    std::snprintf(name, sizeof name, "<%c%02d>", east < 0 ? '-' : '+', magnitude / 3600);
  } else {
    std::snprintf(name, sizeof name, "<%c%02d%02d>", east < 0 ? '-' : '+', magnitude / 3600,
                  magnitude / 60 % 60);
  }
  std::string offset = std::to_string(magnitude / 3600);
  if (magnitude % 3600 != 0) offset += ":" + TwoDigits(magnitude / 60 % 60);
  return std::string(name) + (east > 0 ? "-" : "") + offset;
}

struct Transition {
  std::int64_t at;
  bool starts;  // daylight saving starts (else it ends)
};

void AppendTransition(std::string& out, const Transition& t) {
  out += std::string("  daylight saving ") + (t.starts ? "starts" : "ends") + " at ";
  const CalendarFields utc = UtcFields(t.at);
  const bool inRange = t.at >= 0 && t.at <= LastValidInstant;
  out += inRange ? "time value " + std::to_string(t.at) : "instant " + std::to_string(t.at);
  out += ", " + DateText(utc) + " " + TimeOfDayText(utc) + " UTC";
  if (!inRange) out += " (outside the range of time values)";
  out += "\n";
  CalendarFields before{};
  CalendarFields after{};
  const std::optional<std::int64_t> offsetBefore = OffsetAt(t.at - 1, &before);
  const std::optional<std::int64_t> offsetAfter = OffsetAt(t.at, &after);
  if (!offsetBefore || !offsetAfter) {
    out += "    (before 1970: not converted)\n";
    return;
  }
  if (*offsetBefore == *offsetAfter) {
    out += std::string("    no change of the clock: daylight time ") +
           (before.daylight ? "goes on (the next period has begun already)" : "had not begun") +
           "\n";
    return;
  }
  // The wall clock just before the change reads one second more than at t - 1.
  CalendarFields beforeEnd{};
  const std::int64_t wallBefore = t.at + *offsetBefore;
  const std::int64_t wallAfter = t.at + *offsetAfter;
  beforeEnd = UtcFields(wallBefore);
  out += "    wall clock: " + WallText(beforeEnd) + " (" +
         FormatUtcOffset(static_cast<std::int32_t>(*offsetBefore)) + ") -> " + WallText(after) +
         " (" + FormatUtcOffset(static_cast<std::int32_t>(*offsetAfter)) + ")\n";

  // The wall-clock times that do not exist or occur twice, and where MakeTime puts the one in
  // their middle (the same normalisation the module runs).
  const bool skipped = wallAfter > wallBefore;
  const std::int64_t first = skipped ? wallBefore : wallAfter;
  const std::int64_t last = (skipped ? wallAfter : wallBefore) - 1;
  const CalendarFields firstFields = UtcFields(first);
  const CalendarFields lastFields = UtcFields(last);
  CalendarFields middle = UtcFields(first + (last + 1 - first) / 2);
  std::string span = TimeOfDayText(firstFields) + " to " + TimeOfDayText(lastFields);
  if (firstFields.monthDay != lastFields.monthDay) {
    span = DateText(firstFields) + " " + TimeOfDayText(firstFields) + " to " +
           DateText(lastFields) + " " + TimeOfDayText(lastFields);
  }
  out += skipped ? "    skipped: the clock never shows " + span
                 : "    repeated: the clock shows " + span + " twice";
  out += " (" + DurationText(last + 1 - first) + ")";
  const std::string call =
      "MakeTime(" + std::to_string(middle.year + 1900) + ", " + std::to_string(middle.month + 1) +
      ", " + std::to_string(middle.monthDay) + ", " + std::to_string(middle.hour) + ", " +
      std::to_string(middle.minute) + ", " + std::to_string(middle.second) + ")";
  const std::int32_t dayAsked = middle.monthDay;
  middle.daylight = -1;
  const std::optional<std::int64_t> made = NormalizeFields(middle);
  out += "\n    " + call + " gives ";
  if (!made) {
    out += "-1\n";
    return;
  }
  out += std::to_string(static_cast<std::int32_t>(ApplyRangeRule(made))) + ", " +
         (middle.monthDay != dayAsked ? DateText(middle) + " " : "") + TimeOfDayText(middle) +
         (middle.daylight ? " daylight time" : " standard time");
  if (!skipped) out += *made >= t.at ? ", the second one" : ", the first one";
  out += "\n";
}

}  // namespace

std::string FormatUtcOffset(std::int32_t secondsEast) {
  const std::int64_t magnitude = secondsEast < 0 ? -std::int64_t{secondsEast} : secondsEast;
  char text[32];
  const int h = static_cast<int>(magnitude / 3600);
  const int m = static_cast<int>(magnitude / 60 % 60);
  const int s = static_cast<int>(magnitude % 60);
  const char sign = secondsEast < 0 ? '-' : '+';
  if (s != 0) {
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d:%02d", sign, h, m, s);
  } else {
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", sign, h, m);
  }
  return text;
}

std::string DescribeRule(const ZoneSettings& zone) {
  return "from " + DateRuleText(zone.start) + ", " + RuleTimeText(zone.start.time) +
         " standard time, to " + DateRuleText(zone.end) + ", " + RuleTimeText(zone.end.time) +
         " daylight time";
}

int CurrentYear() {
  CalendarFields f{};
  if (!InstantToLocalFields(ReadClock(), f)) return FirstReportYear;
  return std::clamp(f.year + 1900, FirstReportYear, LastReportYear);
}

std::vector<std::string> ZoneWarnings(const std::optional<std::string>& tz) {
  std::vector<std::string> warnings;
  ZoneReading reading;
  const ZoneSettings zone = ZoneSettingsFor(
      tz ? std::optional<std::string_view>(*tz) : std::nullopt, kZoneinfoDirectory, &reading);
  if (reading.source == ZoneReading::Source::Utc) {
    warnings.push_back(UtcReasonText(tz, reading) + "; UTC is used");
  }
  // An offset written the way "UTC+3" is usually meant, three hours east, reads three hours
  // west: the TZ offset is what is added to local time to get UTC.
  if (reading.source == ZoneReading::Source::TzString && zone.standardOffsetWest != 0) {
    const std::string_view name = StandardName(*tz);
    const std::optional<std::int32_t> named = OffsetNamed(name);
    if (IsUtcName(name) || (named && *named == zone.standardOffsetWest)) {
      warnings.push_back("TZ=" + Quoted(*tz) + " is " + FormatUtcOffset(-zone.standardOffsetWest) +
                         ": a TZ offset is what is added to local time to get UTC, so " +
                         FormatUtcOffset(zone.standardOffsetWest) + " is written " +
                         Quoted(FixedOffsetTz(zone.standardOffsetWest)));
    }
  }
  return warnings;
}

std::string ZoneReport(const std::optional<std::string>& tz, int year) {
  const std::optional<std::string_view> value =
      tz ? std::optional<std::string_view>(*tz) : std::nullopt;
  ZoneReading reading;
  const ZoneSettings zone = ZoneSettingsFor(value, kZoneinfoDirectory, &reading);
  UseTz(value);  // the conversions below then run as the module's do

  std::string out = "source: " + SourceText(tz, reading) + "\n";
  if (reading.source == ZoneReading::Source::ZoneinfoFile ||
      (reading.source == ZoneReading::Source::OperatingSystem && reading.footer[0] != '\0')) {
    out += "  (that rule applies to every year, also to years before the zone adopted it)\n";
  }
  out += "standard time: " + FormatUtcOffset(-zone.standardOffsetWest) + " (ZoneOffsetHours " +
         FormatFloat(static_cast<float>(-zone.standardOffsetWest) / 3600.0f) + ")\n";
  if (!zone.observesDaylight) {
    out += "daylight saving: not observed\n";
    return out;
  }
  const std::int32_t bias = zone.daylightBias;
  out += "daylight saving: observed, " + FormatUtcOffset(-zone.standardOffsetWest - bias) +
         " (bias " + std::to_string(bias) + " s: the clock is " +
         DurationText(bias < 0 ? -std::int64_t{bias} : bias) +
         (bias < 0 ? " ahead of" : " behind") + " standard time)\n";
  out += "rule: " + DescribeRule(zone) + "\n";

  const Transitions t = TransitionsOf(zone, year);
  Transition list[] = {{t.start, true}, {t.end, false}};
  if (list[1].at < list[0].at) std::swap(list[0], list[1]);
  out += "transitions of " + std::to_string(year) +
         " (time value, UTC; wall clock before -> after):\n";
  for (const Transition& each : list) AppendTransition(out, each);
  return out;
}

}  // namespace chronomark::tool
