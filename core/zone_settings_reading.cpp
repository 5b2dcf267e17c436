// The zone settings a TZ value selects: the one place that decides between the operating system's
// zone, a POSIX TZ string and a zone name or path.
#include <optional>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark {

bool IsZoneNameAcceptable(std::string_view name) {
  if (name.empty() || name.size() > kMaxZoneNameLength) return false;
  char previous = '/';  // a leading '/' would make an empty first component
  for (const char c : name) {
    const bool nameChar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
    if (!nameChar && c != '/') return false;
    if (c == '/' && previous == '/') return false;
    previous = c;
  }
  return previous != '/';
}

bool IsZonePathAcceptable(std::string_view path) {
  // From a TZ value (LookUpZoneName) the path starts with '/' and, at 1024 at most, fits.
  if (path.empty() || path.front() != '/' || path.size() > kMaxZonePathLength) return false;
  std::size_t componentLength = 0;  // of the component before path[i]
  for (std::size_t i = 1; i <= path.size(); ++i) {
    const char c = i < path.size() ? path[i] : '/';
    if (c == '\0') return false;
    if (c != '/') {
      ++componentLength;
      continue;
    }
    if (componentLength == 2 && path[i - 1] == '.' && path[i - 2] == '.') return false;
    componentLength = 0;
  }
  return true;
}

namespace {

// Both ReadZoneSettings; inlined into each, so that the one without a reading has none of its code.
[[gnu::always_inline]] inline std::optional<ZoneSettings> Read(std::optional<std::string_view> tz,
                                                               std::string_view zoneinfoDirectory,
                                                               ZoneReading* reading) {
  if (!tz || tz->empty()) return ReadZoneFromOperatingSystem(reading);
  // Without a reading only zone_state.cpp calls, and it keeps no longer value: UTC there.
  if (tz->size() > kMaxTzLength) {
    if (reading != nullptr) reading->why = ZoneReading::UtcReason::TzNotUnderstood;
    return UtcZone;
  }
  std::string_view name = *tz;
  if (name.front() == ':') {
    name.remove_prefix(1);
  } else {
    TzParseFailure failure;
    if (const std::optional<ZoneSettings> zone =
            ParsePosixTz(name, reading != nullptr ? &failure : nullptr)) {
      if (reading != nullptr) reading->source = ZoneReading::Source::TzString;
      return zone;
    }
    if (reading != nullptr) {
      reading->parsedAsTz = true;
      reading->parseFailure = failure;
    }
  }
  const std::optional<ZoneSettings> zone = LookUpZoneName(name, zoneinfoDirectory, reading);
  if (reading != nullptr) {
    // A value that is not a TZ string is taken for a zone name. Only ':' or '/' say that it was
    // meant as one, and '/' only where the value does not start as a TZ string does ("EST5EDT,
    // M3.2.0/x"). Other text of which no file was found is reported as a TZ string that was not
    // understood; where a file was found, what is wrong with it is the better answer.
    const bool looksLikeName =
        tz->front() == ':' || (tz->find('/') != std::string_view::npos && !StartsAsPosixTz(*tz));
    const ZoneReading::UtcReason why = reading->why;
    const bool found = why == ZoneReading::UtcReason::None;
    const bool noFile = why == ZoneReading::UtcReason::NoZoneinfoFile ||
                        why == ZoneReading::UtcReason::ZoneNameOnWindows;
    reading->source = found ? ZoneReading::Source::ZoneinfoFile : ZoneReading::Source::Utc;
    if (noFile && !looksLikeName) reading->why = ZoneReading::UtcReason::TzNotUnderstood;
  }
  return zone;
}

}  // namespace

std::optional<ZoneSettings> ReadZoneSettings(std::optional<std::string_view> tz,
                                             std::string_view zoneinfoDirectory) {
  return Read(tz, zoneinfoDirectory, nullptr);
}

std::optional<ZoneSettings> ReadZoneSettings(std::optional<std::string_view> tz,
                                             std::string_view zoneinfoDirectory,
                                             ZoneReading* reading) {
  return Read(tz, zoneinfoDirectory, reading);
}

void ZoneReading::Put(char (&field)[TextCapacity], std::string_view text) {
  const std::size_t n = text.size() < TextCapacity - 1 ? text.size() : TextCapacity - 1;
  for (std::size_t i = 0; i < n; ++i) field[i] = text[i];
  field[n] = '\0';
}

}  // namespace chronomark
