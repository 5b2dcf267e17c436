/*
 * Builds, as plain text, the report on the zone that a TZ value selects and the warnings about
 * that value. ZoneReport and ZoneWarnings both start from ZoneSettingsFor, which returns the
 * settings and fills a ZoneReading. The reading feeds the source and reason texts, while the
 * settings feed the offsets, the rule and the year's two transitions. Texts about the clock around
 * a change come from OffsetAt and NormalizeFields, which work on the zone in use, so ZoneReport
 * calls UseTz before it asks for them. Most other helpers turn one value into words.
 */
#include "tools/chronomark/zone_report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/civil_calendar.h"
#include "core/time_core.h"
#include "core/zone_settings.h"
#include "core/zone_state.h"
#include "tools/chronomark/result_format.h"

namespace chronomark::tool {
namespace {

constexpr const char* kWeekDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed from 0, so DateRuleText subtracts 1 from a rule's month, while CalendarFields months
// already count from 0.
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
constexpr const char* kWeekDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
// Indexed by a rule's week, which runs from 1 to 5. The empty entry fills index 0, and week 5
// stands for the last such weekday of the month, whether that is the fourth or the fifth.
constexpr const char* kOrdinals[] = {"", "first", "second", "third", "fourth", "last"};

std::string Quoted(std::string_view s) {
  // The parentheses matter: they ask for one quote character, where braces would make a
  // two-character string out of 1 and the quote. Quotes inside s are not escaped.
  std::string text(1, '"');
  text += s;
  text += '"';
  return text;
}

// hh:mm, with :ss when the seconds are not 0; a magnitude of seconds.
std::string ClockText(std::int64_t seconds) {
  char text[32];
  // Hours are not reduced to a day, so 93600 gives "26:00". RuleTimeText relies on this to show a
  // rule's time as it was written.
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
  // Splits into hours, minutes and seconds, and the loop leaves out the parts that are 0: 5400
  // becomes {1, 30, 0} and reads "1 hour 30 minutes". Callers pass a magnitude, not a signed
  // difference.
  const std::int64_t parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
  const char* names[] = {"hour", "minute", "second"};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (parts[i] == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(parts[i]) + " " + names[i] + (parts[i] == 1 ? "" : "s");
  }
  // With all three parts 0 the loop adds nothing, so the zero length needs its own text.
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
  // M3.5.0 reads "the last Sunday of March": kOrdinals[5], kWeekDayNames[0] and kMonths[2]. The
  // values index the tables unchecked, so the rule must be one with its fields in range.
  return std::string("the ") + kOrdinals[rule.week] + " " + kWeekDayNames[rule.weekDay] + " of " +
         kMonths[rule.month - 1];
}

// "02:00", or for times outside the day "26:00 (02:00 one day later)".
std::string RuleTimeText(std::int32_t time) {
  std::string written = time < 0 ? "-" : "";
  // Widened to 64 bits before the sign is turned, since the lowest 32-bit value has no positive
  // counterpart.
  written += ClockText(time < 0 ? -std::int64_t{time} : time);
  if (time >= 0 && time < 86400) return written;
  std::int64_t days = time / 86400;
  std::int64_t rest = time % 86400;
  // Division truncates toward zero, so a negative remainder is moved into the day before. For
  // -3600, days 0 and rest -3600 become -1 and 82800, giving "-01:00 (23:00 1 day earlier)"; 93600
  // gives "26:00 (02:00 1 day later)".
  if (rest < 0) rest += 86400, --days;
  const std::int64_t n = days < 0 ? -days : days;
  return written + " (" + ClockText(rest) + " " + std::to_string(n) +
         (n == 1 ? " day " : " days ") + (days < 0 ? "earlier" : "later") + ")";
}

std::string TwoDigits(std::int32_t n) {
  char text[16];
  // Two digits is the least width: a longer number is written whole.
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string DateText(const CalendarFields& f) {
  // The fields count as struct tm does, years from 1900 and months from 0, hence the two
  // additions.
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
  // Rounds the day down for instants before 1970: -1 gives days 0 and rest -1, which become -1 and
  // 86399, that is 1969-12-31 23:59:59. AppendTransition also passes wall-clock seconds through
  // here, to split them into a date and a time without applying any offset.
  if (rest < 0) rest += 86400, --days;
  LocalTimeToFields(static_cast<std::int32_t>(days), static_cast<std::int32_t>(rest), 0, f);
  return f;
}

// The wall-clock seconds since 1970 that the fields show.
std::int64_t WallSeconds(const CalendarFields& f) {
  // The inverse of UtcFields. DaysFromCivil gives the day number of the first of the month, with
  // the month counted from 0, so the day of the month adds one less than its value.
  const std::int64_t days = DaysFromCivil(f.year + 1900, f.month) + f.monthDay - 1;
  return ((days * 24 + f.hour) * 60 + f.minute) * 60 + f.second;
}

// The offset east of UTC in effect at an instant, by the core's conversion.
std::optional<std::int64_t> OffsetAt(std::int64_t instant, CalendarFields* fields = nullptr) {
  CalendarFields f{};
  // No value means that the core did not convert the instant. In that case the caller's fields
  // stay as they were.
  if (!InstantToLocalFields(instant, f)) return std::nullopt;
  if (fields != nullptr) *fields = f;
  // The wall clock read as if it were UTC, less the true instant, is the offset. For Berlin at
  // 1711846800 (01:00 UTC) the clock shows 03:00, so the result is 7200.
  return WallSeconds(f) - instant;
}

// The zone name or path a TZ value gives: the value without a leading ':'.
std::string_view ZoneNameOf(std::string_view tz) {
  if (!tz.empty() && tz.front() == ':') tz.remove_prefix(1);
  return tz;
}

bool IsPath(std::string_view tz) {
  const std::string_view name = ZoneNameOf(tz);
  return !name.empty() && name.front() == '/';
}

// The value with its first "right/" part left out ("right/UTC" -> "UTC"); empty when it has none.
std::string WithoutRight(std::string_view tz) {
  constexpr std::string_view kRight = "right/";
  const std::string_view name = ZoneNameOf(tz);
  // 1 when the value has a leading ':' and 0 otherwise. It keeps the colon in the result, so
  // ":right/UTC" becomes ":UTC".
  const std::size_t prefix = tz.size() - name.size();
  for (std::size_t at = name.find(kRight); at != std::string_view::npos;
       at = name.find(kRight, at + 1)) {
    // Counts only a whole path part. In "upright/X" the match at index 2 follows a 'p', so the
    // search goes on from the next character.
    if (at == 0 || name[at - 1] == '/') {
      return std::string(tz.substr(0, prefix + at)) + std::string(name.substr(at + kRight.size()));
    }
  }
  return "";
}

// What is wrong with the file a zone name or path selected, after "TZ=... names the file F".
std::string FileProblemText(std::string_view tz, const ZoneReading& r) {
  switch (r.why) {
    case ZoneReading::UtcReason::NoZoneinfoFile:
      if (r.fileError == ENOENT || r.fileError == ENOTDIR) return ", and there is no such file";
      // An error number of 0 means there is no system error to quote, so the sentence ends without
      // a strerror text.
      return std::string(", which cannot be read") +
             (r.fileError != 0 ? std::string(": ") + std::strerror(r.fileError) : "");
    case ZoneReading::UtcReason::ZoneFileIsDirectory:
      return ", which is a directory, not a zone file";
    case ZoneReading::UtcReason::NotARegularFile:
      return ", which is not a regular file (a FIFO, a device or a socket), so not a zone file";
    case ZoneReading::UtcReason::ZoneFileTooLarge:
      return ", which is larger than a zone file can be (over " + std::to_string(kMaxZoneFileSize) +
             " bytes)";
    case ZoneReading::UtcReason::NotAZoneFile:
      return ", which is not a zone file (a zone file starts with \"TZif\"); name a zone such as "
             "Europe/Berlin, or write the rule itself";
    // The one reason that needs more than a fixed phrase: the code after the switch tells a rule
    // that does not parse from a missing one.
    case ZoneReading::UtcReason::NoUsableFooter:
      break;
    default:
      return "";
  }
  if (r.footer[0] != '\0') {
    TzParseFailure failure;
    // Parsed again just for the failure's details, so the result is ignored. The position counts
    // from 0 and is shown counting from 1.
    ParsePosixTz(r.footer, &failure);
    return ", whose rule at the end, " + Quoted(r.footer) + ", is not understood: at character " +
           std::to_string(failure.position + 1) + " expected " + failure.expected;
  }
  // A value with a "right/" part can be answered with the same zone without it; an empty result
  // selects the general advice to name another zone.
  const std::string plain = WithoutRight(tz);
  return ", a zone file without the rule at its end that the module reads (files that count leap "
         "seconds, as those under right/ do, and version 1 files have none); " +
         (plain.empty() ? std::string("name a zone whose file has one, such as Europe/Berlin")
                        : "use TZ=" + Quoted(plain) + ", the same zone without right/") +
         ", or write the rule itself";
}

// Why the reading gave UTC, as a phrase that follows "UTC is used: ".
std::string UtcReasonText(const std::optional<std::string>& tz, const ZoneReading& r) {
  const std::string value = tz ? Quoted(*tz) : "";
  const bool path = tz && IsPath(*tz);
  switch (r.why) {
    case ZoneReading::UtcReason::None:
      return "";
    case ZoneReading::UtcReason::TzNotUnderstood:
      return "TZ=" + value + " is not understood: at character " +
             std::to_string(r.parseFailure.position + 1) + " expected " + r.parseFailure.expected;
    case ZoneReading::UtcReason::NoZoneinfoFile:
      // With no file name in the reading, the message is about the form of the value itself,
      // worded for a path or for a zone name.
      if (r.file[0] == '\0') {
        return path ? "TZ=" + value +
                          " is not a zone file path that is read (an absolute path without \"..\" "
                          "parts)"
                    : "TZ=" + value +
                          " is not a zone name that is looked up (letters, digits and _ - + in "
                          "parts separated by /, or an absolute path)";
      }
      // A zone name whose file is missing gets this shorter sentence. An absolute path, or any
      // other read error, falls through to the cases below, where FileProblemText adds what is
      // wrong.
      if (!path && (r.fileError == ENOENT || r.fileError == ENOTDIR)) {
        return "TZ=" + value + " names a zone, and there is no zoneinfo file " + r.file;
      }
      [[fallthrough]];
    case ZoneReading::UtcReason::ZoneFileIsDirectory:
    case ZoneReading::UtcReason::NotARegularFile:
    case ZoneReading::UtcReason::ZoneFileTooLarge:
    case ZoneReading::UtcReason::NotAZoneFile:
    case ZoneReading::UtcReason::NoUsableFooter:
      return "TZ=" + value + (path ? " names the file " : " names the zoneinfo file ") + r.file +
             FileProblemText(tz ? std::string_view(*tz) : std::string_view(), r);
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
  // Tells three states apart: unset, set but empty, and set to a value. The order of the tests
  // matters, as the second one is reached with an empty value only.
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
      // A system zone known by name is shown by that name; otherwise the file and the rule from
      // its last line are shown.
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
    // For "<+03>-3" the '>' is at index 4, so the three characters from index 1 give "+03". An
    // unclosed '<' gives an empty name, which neither IsUtcName nor OffsetNamed accepts.
    const std::size_t close = tz.find('>');
    return close == std::string_view::npos ? std::string_view() : tz.substr(1, close - 1);
  }
  std::size_t n = 0;
  while (n < tz.size() && ((tz[n] >= 'A' && tz[n] <= 'Z') || (tz[n] >= 'a' && tz[n] <= 'z'))) ++n;
  return tz.substr(0, n);
}

// The offset east of UTC a name such as "+03", "-0930" or "+0545" states; nullopt otherwise.
std::optional<std::int32_t> OffsetNamed(std::string_view name) {
  // Three characters are a sign and hh, five are a sign and hhmm. This check comes first because
  // the lines below index the name directly.
  if (name.size() != 3 && name.size() != 5) return std::nullopt;
  if (name[0] != '+' && name[0] != '-') return std::nullopt;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
  }
  const std::int32_t hours = (name[1] - '0') * 10 + (name[2] - '0');
  const std::int32_t minutes = name.size() == 5 ? (name[3] - '0') * 10 + (name[4] - '0') : 0;
  // For "-0930" this is 9 * 3600 + 30 * 60 = 34200, returned as -34200.
  const std::int32_t east = hours * 3600 + minutes * 60;
  return name[0] == '-' ? -east : east;
}

bool IsUtcName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return upper == "UTC" || upper == "GMT" || upper == "UT" || upper == "Z";
}

// A TZ offset of seconds west of UTC: "-3", "5:30", "0", "-5:45:10".
std::string TzOffsetText(std::int32_t west) {
  const std::int32_t magnitude = west < 0 ? -west : west;
  std::string text = west < 0 ? "-" : "";
  text += std::to_string(magnitude / 3600);
  // Tests the whole remainder of the hour, not just the minutes, so that seconds keep their place:
  // 3610 gives "1:00:10", not "1:10".
  if (magnitude % 3600 != 0) text += ":" + TwoDigits(magnitude / 60 % 60);
  if (magnitude % 60 != 0) text += ":" + TwoDigits(magnitude % 60);
  return text;
}

// "<+03>-3", "<+0530>-5:30": the TZ string of a fixed offset east of UTC.
std::string FixedOffsetTz(std::int32_t east) {
  const std::int32_t magnitude = east < 0 ? -east : east;
  char name[16];
  // The name shows the offset as people say it, east positive, while the offset after it has the
  // opposite sign, as TZ counts west: 19800 gives "<+0530>-5:30". Seconds do not appear in the
  // name, but TzOffsetText still writes them in the offset. The brackets are needed because the
  // name holds a sign and digits.
  if (magnitude % 3600 == 0) {
    std::snprintf(name, sizeof name, "<%c%02d>", east < 0 ? '-' : '+', magnitude / 3600);
  } else {
    std::snprintf(name, sizeof name, "<%c%02d%02d>", east < 0 ? '-' : '+', magnitude / 3600,
                  magnitude / 60 % 60);
  }
  return std::string(name) + TzOffsetText(-east);
}

// The length of the name at the start of a TZ string (letters, or <...> with its brackets).
std::size_t NameLength(std::string_view tz) {
  if (!tz.empty() && tz.front() == '<') {
    const std::size_t close = tz.find('>');
    // Without a closing '>' the whole text counts as the name, which leaves nothing after it to
    // parse.
    return close == std::string_view::npos ? tz.size() : close + 1;
  }
  std::size_t n = 0;
  while (n < tz.size() && ((tz[n] >= 'A' && tz[n] <= 'Z') || (tz[n] >= 'a' && tz[n] <= 'z'))) ++n;
  return n;
}

// The length of the offset at the start of a TZ string's rest: [+|-] digits and ':'.
std::size_t OffsetLength(std::string_view rest) {
  // Returns 0 when no offset is written, which is how TurnedRound knows that the daylight-saving
  // name has none of its own. The digits are measured here, not checked.
  std::size_t n = !rest.empty() && (rest[0] == '+' || rest[0] == '-') ? 1 : 0;
  while (n < rest.size() && ((rest[n] >= '0' && rest[n] <= '9') || rest[n] == ':')) ++n;
  return n;
}

// A TZ string whose offsets were written the other way round (as east of UTC), written as meant:
// the standard time as a fixed offset, and the daylight-saving part as given, its offset, when
// there is one, turned round too. "UTC+3DST" -> "<+03>-3DST", "UTC+3DST+4,M3.5.0" ->
// "<+03>-3DST-4,M3.5.0".
std::string TurnedRound(std::string_view tz, const ZoneSettings& zone) {
  std::string_view rest = tz.substr(NameLength(tz));
  rest.remove_prefix(OffsetLength(rest));
  // Passing the west offset where an east one is expected is what turns it round.
  // "UTC+3DST+4,M3.5.0" has 10800 here and gives "<+03>-3"; "DST" is then copied, the daylight
  // offset 10800 + 3600 is written as "-4", and ",M3.5.0" follows unchanged.
  std::string text = FixedOffsetTz(zone.standardOffsetWest);
  // With no daylight-saving part the result equals FixedOffsetTz's, and ZoneWarnings compares the
  // two to avoid giving the same advice twice.
  if (rest.empty()) return text;
  const std::size_t daylightName = NameLength(rest);
  text += rest.substr(0, daylightName);
  rest.remove_prefix(daylightName);
  if (const std::size_t written = OffsetLength(rest); written != 0) {
    text += TzOffsetText(-(zone.standardOffsetWest + zone.daylightBias));
    rest.remove_prefix(written);
  }
  return text + std::string(rest);
}

struct Transition {
  // Seconds since 1970 in UTC: the first second at which the new state applies.
  std::int64_t at;
  bool starts;  // daylight saving starts (else it ends)
};

// Appends one change in up to four steps: the instant, the wall clock on both sides, the span
// skipped or repeated, and what MakeTime makes of that span's middle. It stops early when a side
// cannot be converted, when the clock does not move, or when the middle has no valid time value.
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
  // The second before the change still has the old offset and the change itself has the new one,
  // so these two readings give both sides.
  const std::optional<std::int64_t> offsetBefore = OffsetAt(t.at - 1, &before);
  const std::optional<std::int64_t> offsetAfter = OffsetAt(t.at, &after);
  if (!offsetBefore || !offsetAfter) {
    out += "    (before 1970: not converted)\n";
    return;
  }
  // A rule can name a change that moves nothing, as when one daylight period ends where the next
  // has already begun. The daylight flag one second earlier tells which of the two cases it is.
  if (*offsetBefore == *offsetAfter) {
    out += std::string("    no change of the clock: daylight time ") +
           (before.daylight ? "goes on (the next period has begun already)" : "had not begun") +
           "\n";
    return;
  }
  // The wall clock just before the change reads one second more than at t - 1.
  CalendarFields beforeEnd{};
  // Both offsets are applied to the same instant. For Berlin in March 2024, 01:00 UTC becomes
  // 02:00 with 3600 and 03:00 with 7200; wallAfter is the larger, so the hour between is skipped.
  const std::int64_t wallBefore = t.at + *offsetBefore;
  const std::int64_t wallAfter = t.at + *offsetAfter;
  beforeEnd = UtcFields(wallBefore);
  out += "    wall clock: " + WallText(beforeEnd) + " (" +
         FormatUtcOffset(static_cast<std::int32_t>(*offsetBefore)) + ") -> " + WallText(after) +
         " (" + FormatUtcOffset(static_cast<std::int32_t>(*offsetAfter)) + ")\n";

  // The wall-clock times that do not exist or occur twice, and where MakeTime puts the one in
  // their middle (the same normalisation the module runs).
  const bool skipped = wallAfter > wallBefore;
  // The affected times run from the smaller reading up to, but not including, the larger one. When
  // Berlin's clock goes back from 03:00 to 02:00, first is 02:00:00 and last is 02:59:59.
  const std::int64_t first = skipped ? wallBefore : wallAfter;
  const std::int64_t last = (skipped ? wallAfter : wallBefore) - 1;
  const CalendarFields firstFields = UtcFields(first);
  const CalendarFields lastFields = UtcFields(last);
  // last + 1 - first is the full length, so an hour from 02:00:00 has its middle at exactly
  // 02:30:00.
  CalendarFields middle = UtcFields(first + (last + 1 - first) / 2);
  std::string span = TimeOfDayText(firstFields) + " to " + TimeOfDayText(lastFields);
  // A span that crosses midnight would be unclear with times alone, so both ends get their dates.
  if (firstFields.monthDay != lastFields.monthDay) {
    span = DateText(firstFields) + " " + TimeOfDayText(firstFields) + " to " +
           DateText(lastFields) + " " + TimeOfDayText(lastFields);
  }
  out += skipped ? "    skipped: the clock never shows " + span
                 : "    repeated: the clock shows " + span + " twice";
  out += " (" + DurationText(last + 1 - first) + ")";
  // Built before NormalizeFields runs, because that call rewrites middle with the fields of the
  // result. The day asked for is kept for the same reason.
  const std::string call =
      "MakeTime(" + std::to_string(middle.year + 1900) + ", " + std::to_string(middle.month + 1) +
      ", " + std::to_string(middle.monthDay) + ", " + std::to_string(middle.hour) + ", " +
      std::to_string(middle.minute) + ", " + std::to_string(middle.second) + ")";
  const std::int32_t dayAsked = middle.monthDay;
  // As in struct tm, a negative flag leaves it to the normalisation to decide whether daylight
  // time applies.
  middle.daylight = -1;
  const std::optional<std::int64_t> made = NormalizeFields(middle);
  out += "\n    " + call + " gives ";
  const TimeValue value = ApplyRangeRule(made);
  if (value == InvalidTime) {
    out += "-1: the result is outside the range of time values\n";
    return;
  }
  // The date is printed only when normalising moved the time to another day.
  out += std::to_string(value) + ", " +
         (middle.monthDay != dayAsked ? DateText(middle) + " " : "") + TimeOfDayText(middle) +
         (middle.daylight ? " daylight time" : " standard time");
  // A repeated time occurs once before the change and once from it on. With an hour repeated, its
  // middle is 1800 seconds before t.at the first time and 1800 after it the second.
  if (!skipped) out += *made >= t.at ? ", the second one" : ", the first one";
  out += "\n";
}

// The changes of the clocks a zone file lists.
std::vector<TzifTransition> ListedChanges(std::string_view fileContent) {
  // The first call has no buffer and supplies the count that sizes the vector; the second fills
  // it.
  std::vector<TzifTransition> listed(TzifTransitions(fileContent, nullptr, 0));
  TzifTransitions(fileContent, listed.data(), listed.size());
  return listed;
}

// For a zone file that lists changes of the clocks from `currentYear` on which its rule does not
// give (the zone in use reads by the rule), a line that says so and until when they run; empty
// for the others, whose listed changes, if any, are the rule's own.
std::string ListedChangesNote(const std::vector<TzifTransition>& listed, int currentYear) {
  const std::int64_t yearStart = DaysFromCivil(currentYear, 0) * 86400;
  // Both start at the list's size, which means that nothing was found; a real index replaces it at
  // the first change that differs.
  std::size_t first = listed.size();
  std::size_t last = listed.size();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (listed[i].at < yearStart) continue;
    // Asks the zone in use, so UseTz must already have selected the zone whose file gave this
    // list. Instants that cannot be converted are passed over, as are those where rule and file
    // agree.
    const std::optional<std::int64_t> byRule = OffsetAt(listed[i].at);
    if (!byRule || *byRule == listed[i].offsetEast) continue;
    if (first == listed.size()) first = i;
    last = i;
  }
  if (first == listed.size()) return "";
  // The change after the last that differs brings the clock back to the rule.
  const std::int64_t until = listed[last + 1 < listed.size() ? last + 1 : last].at;
  const CalendarFields from = UtcFields(listed[first].at);
  const CalendarFields to = UtcFields(until);
  return "  (the file also lists changes of the clocks that the rule does not give, from " +
         DateText(from) + " " + TimeOfDayText(from) + " UTC until " + DateText(to) + " " +
         TimeOfDayText(to) + " UTC; they are not followed: the rule applies to those years too)\n";
}

}  // namespace

std::string FormatUtcOffset(std::int32_t secondsEast) {
  // Widened before the sign is turned, for the same reason as in RuleTimeText. The sign is written
  // separately, so -34200 gives "UTC-09:30", and 0 gives "UTC+00:00".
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
  // Each time is labelled with the clock it is read on, the one in effect just before the change:
  // standard time for the start and daylight time for the end.
  return "from " + DateRuleText(zone.start) + ", " + RuleTimeText(zone.start.time) +
         " standard time, to " + DateRuleText(zone.end) + ", " + RuleTimeText(zone.end.time) +
         " daylight time";
}

int CurrentYear() {
  CalendarFields f{};
  // The year is a local one, so it depends on the zone in use. A clock reading that cannot be
  // converted gives the first year of the report's range, and other years are limited to that
  // range.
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
    // "UTC+3" matches by its name. "<+03>3" matches because the name states 10800 east while the
    // offset is 10800 west; "<+03>-3" has -10800 there and passes without a warning, as does
    // "CET-1", whose name states no offset.
    if (IsUtcName(name) || (named && *named == zone.standardOffsetWest)) {
      const std::string fixed = FixedOffsetTz(zone.standardOffsetWest);
      const std::string turned = TurnedRound(*tz, zone);
      warnings.push_back("TZ=" + Quoted(*tz) + " is " + FormatUtcOffset(-zone.standardOffsetWest) +
                         ": a TZ offset is what is added to local time to get UTC, so " +
                         FormatUtcOffset(zone.standardOffsetWest) + " is written " + Quoted(fixed) +
                         (turned != fixed ? ", and the whole value " + Quoted(turned) : ""));
    }
  }
  return warnings;
}

std::string ZoneReport(const std::optional<std::string>& tz, int year) {
  const std::optional<std::string_view> value =
      tz ? std::optional<std::string_view>(*tz) : std::nullopt;
  ZoneReading reading;
  const ZoneSettings zone = ZoneSettingsFor(value, kZoneinfoDirectory, &reading);
  // A system zone can come from a file too, and a rule text in the footer is the sign of it.
  const bool fromFile =
      reading.source == ZoneReading::Source::ZoneinfoFile ||
      (reading.source == ZoneReading::Source::OperatingSystem && reading.footer[0] != '\0');
  // The changes are copied into a vector straight after the reading they belong to, before UseTz
  // is handed the value.
  const std::vector<TzifTransition> listed =
      fromFile ? ListedChanges(LastZoneFileContent()) : std::vector<TzifTransition>();
  UseTz(value);  // the conversions below then run as the module's do

  std::string out = "source: " + SourceText(tz, reading) + "\n";
  if (fromFile) {
    out += "  (that rule applies to every year, also to years before the zone adopted it)\n";
    out += ListedChangesNote(listed, CurrentYear());
  }
  // The settings count seconds west of UTC, so the sign is turned for display: -3600 is shown as
  // UTC+01:00 and as 1 hour.
  out += "standard time: " + FormatUtcOffset(-zone.standardOffsetWest) + " (ZoneOffsetHours " +
         FormatFloat(static_cast<float>(-zone.standardOffsetWest) / 3600.0f) + ")\n";
  // Without daylight saving there is no rule to describe and there are no transitions to list, so
  // the report ends here.
  if (!zone.observesDaylight) {
    out += "daylight saving: not observed\n";
    return out;
  }
  const std::int32_t bias = zone.daylightBias;
  // The bias is added to the offset west, so a negative one puts the clock ahead. Berlin has -3600
  // for both, giving 3600 + 3600 = 7200, UTC+02:00. A zone with -3600 and a bias of 3600 shows
  // UTC+00:00, behind its standard time.
  out += "daylight saving: observed, " + FormatUtcOffset(-zone.standardOffsetWest - bias) +
         " (bias " + std::to_string(bias) + " s: the clock is " +
         DurationText(bias < 0 ? -std::int64_t{bias} : bias) +
         (bias < 0 ? " ahead of" : " behind") + " standard time)\n";
  out += "rule: " + DescribeRule(zone) + "\n";

  const Transitions t = TransitionsOf(zone, year);
  Transition list[] = {{t.start, true}, {t.end, false}};
  // Where daylight saving runs over the new year, as in southern zones, its end comes first within
  // the year, so the two are put in order of time.
  if (list[1].at < list[0].at) std::swap(list[0], list[1]);
  out += "transitions of " + std::to_string(year) +
         " (time value, UTC; wall clock before -> after):\n";
  for (const Transition& each : list) AppendTransition(out, each);
  return out;
}

}  // namespace chronomark::tool
