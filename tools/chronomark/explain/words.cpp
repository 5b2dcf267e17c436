#include "tools/chronomark/explain/words.h"

#include <cctype>
#include <utility>

#include "core/civil_calendar.h"
#include "core/zone_settings.h"
#include "expressions/routine_steps.h"
#include "tools/chronomark/wording/time_wording.h"
#include "tools/chronomark/zone/tz_names.h"

namespace chronomark::tool {
namespace {

std::string YearWords(std::int32_t yearsSince1900) {
  return std::to_string(std::int64_t{yearsSince1900} + 1900);
}

// A name of letters ("CET"); numbers in <...> ("+01") only repeat the offset.
bool IsLetters(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (std::isalpha(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

// The names the rule of the zone in use gives standard and daylight time, as written: the rule of
// the TZ value, or of the end of its zone file; none where the zone has no rule of its own.
std::optional<std::pair<std::string, std::string>> NamesInUse() {
  const std::optional<std::string_view> tz = TzInUse();
  ZoneReading reading;
  ZoneSettingsFor(tz, kZoneinfoDirectory, &reading);
  std::string_view rule;
  // Not taken without a TZ value: only one is read as a TZ string.
  if (reading.source == ZoneReading::Source::TzString && tz) {
    rule = *tz;
  } else if (reading.footer[0] != '\0') {
    rule = reading.footer;
  } else {
    return std::nullopt;
  }
  return std::pair{std::string(rule.substr(0, NameLength(rule))), std::string(DaylightName(rule))};
}

// How a value the host sees as negative is named beside the host's number.
std::string AsTimeValue(TimeValue t) {
  return "as a time value " + std::to_string(t);
}

}  // namespace

ZoneClocks ZoneClocks::InUse() {
  // The names of the TZ value last asked for: a zone file is read once, not for every line.
  struct Names {
    std::optional<std::string> tz;
    std::string standard;
    std::string daylight;
  };
  // The branch left open is the static's guard, for a second thread that finds it being made.
  static std::optional<Names> kept;
  const std::optional<std::string_view> tz = TzInUse();
  const std::optional<std::string> key = tz ? std::optional<std::string>(*tz) : std::nullopt;
  if (!kept || kept->tz != key) {
    kept = Names{key, {}, {}};
    if (const auto names = NamesInUse()) {
      if (IsLetters(names->first)) kept->standard = names->first;
      if (IsLetters(names->second)) kept->daylight = names->second;
    }
  }
  return ZoneClocks{&CurrentZone(), kept->standard, kept->daylight};
}

std::string ZoneClocks::Name(bool daylight) const {
  const std::string offset = FormatUtcOffset(OffsetEast(daylight));
  const std::string& name = daylight ? daylightName : standardName;
  if (!ObservesDaylight()) {
    if (OffsetEast(false) == 0 && (name.empty() || name == "UTC")) return "UTC";
    // The branches left open are the compiler's, for temporaries destroyed on a throw.
    return name.empty() ? offset : name + " (" + offset + ")";
  }
  // The branches left open are the compiler's, for temporaries destroyed on a throw.
  return std::string(daylight ? "daylight time (" : "standard time (") +
         (name.empty() ? "" : name + ", ") + offset + ")";
}

std::string DateWords(const CalendarFields& f) {
  return std::to_string(f.monthDay) + " " + std::string(MonthName(f.month)) + " " +
         YearWords(f.year);
}

std::string DayDateWords(const CalendarFields& f) {
  return std::string(WeekdayName(f.weekDay)) + " " + DateWords(f);
}

std::string TimeWords(const CalendarFields& f) {
  // Appended a piece at a time: GCC 12 takes a sum of temporaries here for an overlapping copy.
  std::string time = TwoDigits(f.hour);
  time += ':';
  time += TwoDigits(f.minute);
  if (f.second != 0) {
    time += ':';
    time += TwoDigits(f.second);
  }
  return time;
}

std::string DateTimeWords(const CalendarFields& f) {
  return DateWords(f) + " " + TimeWords(f);
}

std::string ReadingWords(const ZoneClocks& clocks, const CalendarFields& f) {
  const std::string clock = clocks.Name(f.daylight > 0);
  // Appended a piece at a time: GCC 12 takes a sum of temporaries here for an overlapping copy.
  std::string reading = DayDateWords(f);
  reading += ' ';
  reading += TimeOfDayText(f);
  reading += clock == "UTC" ? " " : ", ";
  reading += clock;
  return reading;
}

std::string NumberWords(TimeValue t) {
  const std::int32_t host = HostInteger(t);
  if (host >= 0 || t == InvalidTime) return std::to_string(host);
  return std::to_string(host) + " (" + AsTimeValue(t) + ")";
}

std::string ValueWords(const ZoneClocks& clocks, TimeValue t) {
  const std::string reading = ReadingWords(clocks, clocks.Reading(t));
  const std::int32_t host = HostInteger(t);
  if (host >= 0) return std::to_string(t) + " (" + reading + ")";
  return std::to_string(host) + " (" + AsTimeValue(t) + ", " + reading + ")";
}

std::string ValueReadingWords(const ZoneClocks& clocks, TimeValue t) {
  const std::string reading = ReadingWords(clocks, clocks.Reading(t));
  const std::int32_t host = HostInteger(t);
  if (host >= 0) return reading;
  return std::to_string(host) + " " + AsTimeValue(t) + ", " + reading;
}

std::string CountWords(std::int64_t n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 || n == -1 ? "" : "s");
}

std::string ListWords(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

std::string LengthWords(std::int64_t seconds) {
  const std::int64_t days = seconds / SecondsPerDay;
  const std::int64_t rest = seconds % SecondsPerDay;
  std::string out;
  if (days != 0) out += CountWords(days, "day");
  if (days != 0 && rest != 0) out += ' ';
  if (rest != 0 || days == 0) out += DurationText(rest);
  return out;
}

std::string DistanceWords(TimeValue from, TimeValue to, const char* fromName) {
  if (from == to) return std::string("the same time value as ") + fromName;
  const bool later = to > from;
  std::string out = LengthWords(later ? std::int64_t{to} - from : std::int64_t{from} - to);
  out += later ? " later than " : " earlier than ";
  out += fromName;
  return out;
}

bool IsDatable(std::int64_t wall) {
  constexpr std::int64_t firstOfYear1 = -62135596800;   // 0001-01-01 00:00:00
  constexpr std::int64_t endOfYear9999 = 253402300800;  // 10000-01-01 00:00:00
  return wall >= firstOfYear1 && wall < endOfYear9999;
}

std::string WallDateTimeWords(std::int64_t wall) {
  if (IsDatable(wall)) return DateTimeWords(FieldsOfSeconds(wall));
  return wall < 0 ? "a date before the year 1" : "a date after the year 9999";
}

std::optional<MonthEnd> MonthEndOf(const CalendarFields& f) {
  if (f.month < 0 || f.month > 11 || !IsProperTimeOfDay(f) || f.monthDay < 29 || f.monthDay > 31) {
    return std::nullopt;
  }
  const std::int64_t year = std::int64_t{f.year} + 1900;
  if (f.monthDay <= DaysInMonth(year, f.month)) return std::nullopt;
  return MonthEnd{DateWords(f), DateWords(FieldsOfSeconds(SecondsOfFields(f)))};
}

bool IsProperReading(const CalendarFields& f) {
  return f.month >= 0 && f.month <= 11 && IsProperTimeOfDay(f) && f.monthDay >= 1 &&
         f.monthDay <= DaysInMonth(std::int64_t{f.year} + 1900, f.month);
}

}  // namespace chronomark::tool
