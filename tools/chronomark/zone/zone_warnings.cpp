#include "tools/chronomark/zone/zone_warnings.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "tools/chronomark/wording/edit_distance.h"
#include "tools/chronomark/wording/time_wording.h"
#include "tools/chronomark/zone/tz_names.h"
#include "tools/chronomark/zone/zone_advice.h"
#include "tools/chronomark/zone/zone_names.h"

namespace chronomark::tool {
namespace {

std::string Quoted(std::string_view s) {
  std::string text(1, '"');
  text += s;
  text += '"';
  return text;
}

// The zone name or path a TZ value gives: the value without a leading ':'.
std::string_view ZoneNameOf(std::string_view tz) {
  if (tz.starts_with(':')) tz.remove_prefix(1);
  return tz;
}

bool IsPath(std::string_view tz) {
  return ZoneNameOf(tz).starts_with('/');
}

// The value with its first "right/" part left out ("right/UTC" -> "UTC"); empty when it has none.
std::string WithoutRight(std::string_view tz) {
  constexpr std::string_view kRight = "right/";
  const std::string_view name = ZoneNameOf(tz);
  const std::size_t prefix = tz.size() - name.size();
  for (std::size_t at = name.find(kRight); at != std::string_view::npos;
       at = name.find(kRight, at + 1)) {
    if (at == 0 || name[at - 1] == '/') {
      return std::string(tz.substr(0, prefix + at)) + std::string(name.substr(at + kRight.size()));
    }
  }
  return "";
}

// What is wrong with the file a zone name or path selected, after "TZ=... names the file F".
std::string FileProblemText(std::string_view tz, const ZoneReading& r) {
  // UtcReasonText passes only the reasons that name a file: no input takes the default arm.
  switch (r.why) {
    case ZoneReading::UtcReason::NoZoneinfoFile:
      if (r.fileError == ENOENT || r.fileError == ENOTDIR) return ", and there is no such file";
      if (r.fileError == 0) return ", which cannot be read";  // it grew while it was read
      return std::string(", which cannot be read: ") + std::strerror(r.fileError);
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
    case ZoneReading::UtcReason::NoUsableFooter:
      break;
    default:  // no input (above)
      return "";
  }
  if (r.footer[0] != '\0') {
    TzParseFailure failure;
    ParsePosixTz(r.footer, &failure);
    return ", whose rule at the end, " + Quoted(r.footer) + ", is not understood: at character " +
           std::to_string(failure.position + 1) + " expected " + failure.expected;
  }
  const std::string plain = WithoutRight(tz);
  // Both arms are taken; what stays open is the compiler's cleanup of the arms' temporaries.
  return ", a zone file without the rule at its end that the module reads (files that count leap "
         "seconds, as those under right/ do, and version 1 files have none); " +
         (plain.empty() ? std::string("name a zone whose file has one, such as Europe/Berlin")
                        : "use TZ=" + Quoted(plain) + ", the same zone without right/") +
         ", or write the rule itself";
}

// Why the reading gave UTC, as a phrase that follows "UTC is used, because ".
std::string UtcReasonText(const std::optional<std::string>& tz, const ZoneReading& r) {
  const std::string value = tz ? Quoted(*tz) : "";  // both taken; the rest: compiler's cleanup
  const std::string_view given = tz ? std::string_view(*tz) : std::string_view();
  const bool path = IsPath(given);
  // A reading that gives UTC always says why, so no input takes None, nor the return after the
  // switch (a value past the last reason).
  switch (r.why) {
    case ZoneReading::UtcReason::None:
      return "";
    case ZoneReading::UtcReason::TzNotUnderstood:
      if (given.size() > kMaxTzLength) {
        return "TZ=" + value + " is " + std::to_string(given.size()) +
               " characters long, and the module reads a value of " + std::to_string(kMaxTzLength) +
               " at most";
      }
      return "TZ=" + value + " is not understood: at character " +
             std::to_string(r.parseFailure.position + 1) + " expected " + r.parseFailure.expected;
    case ZoneReading::UtcReason::NoZoneinfoFile:
      if (r.file[0] == '\0') {
        return "TZ=" + value +
               (path ? " is not a zone file path that is read (an absolute path without \"..\" "
                       "parts)"
                     : " is not a zone name that is looked up (letters, digits and _ - + in parts "
                       "separated by /, or an absolute path)");
      }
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
             FileProblemText(given, r);
    case ZoneReading::UtcReason::ZoneNameOnWindows:
      return "TZ=" + value +
             " is a zone name, and zone names are not read on Windows; write the rule itself, "
             "such as CET-1CEST,M3.5.0,M10.5.0/3";
    case ZoneReading::UtcReason::SystemZoneUnreadable:
      if (r.file[0] == '\0') return "the system's zone cannot be read";
      return std::string("the system's zone (") + r.file + ") cannot be read";
  }
  return "";  // for no input (above)
}

// The standard name at the start of a TZ string: letters, or the text inside <...>; empty for a
// '<' without its '>'.
std::string_view StandardName(std::string_view tz) {
  const std::size_t n = NameLength(tz);
  if (!tz.starts_with('<')) return tz.substr(0, n);
  // No input gives the empty answer: the core read tz as a TZ string, so a '<' has its '>'.
  return tz[n - 1] == '>' ? tz.substr(1, n - 2) : std::string_view();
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

// A TZ string's names have three characters or more, so "UT" and "Z" cannot be among them.
bool IsUtcName(std::string_view name) {
  return EqualsIgnoringCase(name, "UTC") || EqualsIgnoringCase(name, "GMT");
}

// A TZ offset of seconds west of UTC: "-3", "5:30", "0", "-5:45:10".
std::string TzOffsetText(std::int32_t west) {
  const ClockParts p = SplitClock(west < 0 ? -std::int64_t{west} : west);
  std::string text = west < 0 ? "-" : "";
  text += std::to_string(p.hours);
  // Appended a piece at a time: GCC 12 warns, wrongly, of an overlapping copy in ":" + text.
  if (p.minutes != 0 || p.seconds != 0) (text += ':') += TwoDigits(p.minutes);
  if (p.seconds != 0) (text += ':') += TwoDigits(p.seconds);
  return text;
}

// "<+03>-3", "<+0530>-5:30": the TZ string of a fixed offset east of UTC.
std::string FixedOffsetTz(std::int32_t east) {
  const ClockParts p = SplitClock(east < 0 ? -std::int64_t{east} : east);
  const char sign = east < 0 ? '-' : '+';
  const long long h = p.hours;
  char name[32];
  if (p.minutes == 0 && p.seconds == 0) {
    std::snprintf(name, sizeof name, "<%c%02lld>", sign, h);
  } else {
    std::snprintf(name, sizeof name, "<%c%02lld%02d>", sign, h, p.minutes);
  }
  return std::string(name) + TzOffsetText(-east);
}

// A TZ string whose offsets were written the other way round (as east of UTC), written as meant:
// the standard time as a fixed offset, and the daylight-saving part as given, its offset, when
// there is one, turned round too. "UTC+3DST" -> "<+03>-3DST", "UTC+3DST+4,M3.5.0" ->
// "<+03>-3DST-4,M3.5.0".
std::string TurnedRound(std::string_view tz, const ZoneSettings& zone) {
  std::string_view rest = tz.substr(NameLength(tz));
  rest.remove_prefix(OffsetLength(rest));
  std::string text = FixedOffsetTz(zone.standardOffsetWest);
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

}  // namespace

std::vector<std::string> ZoneWarnings(const std::optional<std::string>& tz) {
  std::vector<std::string> warnings;
  ZoneReading reading;
  const ZoneSettings zone = ZoneSettingsFor(
      tz ? std::optional<std::string_view>(*tz) : std::nullopt, kZoneinfoDirectory, &reading);
  if (reading.source == ZoneReading::Source::Utc) {
    warnings.push_back(UtcReasonText(tz, reading) + "; UTC is used");
    // Advice needs the zone names, which Windows does not have. Not taken in tests: TZ unset gives
    // UTC only where the system's zone cannot be read, and no names only without zoneinfo.
    if (tz && WantsZoneAdvice(*tz, reading)) {
      if (const std::vector<ZoneName> zones = ListZoneNames(kZoneinfoDirectory); !zones.empty()) {
        warnings.push_back(ZoneAdvice(*tz, zones));
      }
    }
  }
  // An offset written the way "UTC+3" is usually meant, three hours east, reads three hours
  // west: the TZ offset is what is added to local time to get UTC.
  if (reading.source == ZoneReading::Source::TzString && zone.standardOffsetWest != 0) {
    const std::string_view name = StandardName(*tz);
    const std::optional<std::int32_t> named = OffsetNamed(name);
    if (IsUtcName(name) || (named && *named == zone.standardOffsetWest)) {
      const std::string fixed = FixedOffsetTz(zone.standardOffsetWest);
      const std::string turned = TurnedRound(*tz, zone);
      std::string warning =
          "TZ=" + Quoted(*tz) + " is " + FormatUtcOffset(-zone.standardOffsetWest) +
          ": a TZ offset is what is added to local time to get UTC, so " +
          FormatUtcOffset(zone.standardOffsetWest) + " is written " + Quoted(fixed);
      if (turned != fixed) warning += ", and the whole value " + Quoted(turned);
      warnings.push_back(warning);
    }
  }
  return warnings;
}

std::string ZoneSourceText(const std::optional<std::string>& tz, const ZoneReading& r) {
  // Every arm is taken; what stays open is the compiler's cleanup of the arms' temporaries.
  const std::string value = tz && !tz->empty() ? "TZ=" + Quoted(*tz)
                            : tz               ? "TZ is empty"
                                               : "TZ is not set";
  switch (r.source) {  // the arm left open is for a value past the last source: none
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

}  // namespace chronomark::tool
