// The zone settings a TZ value selects: the one place that decides between the operating system's
// zone, a POSIX TZ string and a zone name.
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

std::optional<ZoneSettings> ReadZoneSettings(std::optional<std::string_view> tz,
                                             std::string_view zoneinfoDirectory,
                                             ZoneReading* reading) {
  if (!tz || tz->empty()) return ReadZoneFromOperatingSystem(reading);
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
    // meant as one; other text is reported as a TZ string that was not understood.
    const bool looksLikeName = tz->front() == ':' || tz->find('/') != std::string_view::npos;
    const bool found = reading->why == ZoneReading::UtcReason::None;
    reading->source = found ? ZoneReading::Source::ZoneinfoFile : ZoneReading::Source::Utc;
    if (!found && !looksLikeName && reading->why != ZoneReading::UtcReason::NoUsableFooter) {
      reading->why = ZoneReading::UtcReason::TzNotUnderstood;
    }
  }
  return zone;
}

void ZoneReading::Put(char (&field)[TextCapacity], std::string_view text) {
  const std::size_t n = text.size() < TextCapacity - 1 ? text.size() : TextCapacity - 1;
  for (std::size_t i = 0; i < n; ++i) field[i] = text[i];
  field[n] = '\0';
}

}  // namespace chronomark
