// The zone settings a TZ value selects.
#include <string_view>

#include "core/zone_reading.h"
#include "core/zone_settings.h"
#include "core/zone_sources.h"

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

ZoneSettings ZoneFromTz(std::string_view tz, std::string_view zoneinfoDirectory,
                        ZoneReading* reading) {
  if (tz.empty()) return ZoneFromOperatingSystem(reading);
  std::string_view name = tz;
  if (tz.front() == ':') {
    name.remove_prefix(1);
  } else {
    TzParseFailure failure;
    if (const std::optional<ZoneSettings> zone =
            ParsePosixTz(tz, reading != nullptr ? &failure : nullptr)) {
      if (reading != nullptr) reading->source = ZoneReading::Source::TzString;
      return *zone;
    }
    if (reading != nullptr) {
      reading->parsedAsTz = true;
      reading->parseFailure = failure;
    }
  }
  // A value that is not a TZ string is taken for a zone name. Only ':' or '/' say that it was
  // meant as one; other text is reported as a TZ string that was not understood.
  const bool looksLikeName = tz.front() == ':' || tz.find('/') != std::string_view::npos;
#ifdef _WIN32
  static_cast<void>(zoneinfoDirectory);
  static_cast<void>(name);
  if (reading != nullptr) {
    reading->source = ZoneReading::Source::Utc;
    reading->why = looksLikeName ? ZoneReading::UtcReason::ZoneNameOnWindows
                                 : ZoneReading::UtcReason::TzNotUnderstood;
  }
  return UtcZone;  // no zoneinfo database to look the name up in
#else
  const std::optional<ZoneSettings> zone = LookUpZoneName(name, zoneinfoDirectory, reading);
  if (reading != nullptr) {
    reading->source = zone ? ZoneReading::Source::ZoneinfoFile : ZoneReading::Source::Utc;
    if (zone) {
      reading->why = ZoneReading::UtcReason::None;
    } else if (!looksLikeName && reading->why == ZoneReading::UtcReason::NoZoneinfoFile) {
      reading->why = ZoneReading::UtcReason::TzNotUnderstood;
    }
  }
  return zone.value_or(UtcZone);
#endif
}

ZoneSettings ZoneFromTz(std::string_view tz, std::string_view zoneinfoDirectory) {
  return ZoneFromTz(tz, zoneinfoDirectory, nullptr);
}

ZoneSettings ZoneFromTz(std::string_view tz) {
  return ZoneFromTz(tz, kZoneinfoDirectory, nullptr);
}

void ZoneReading::Put(char (&field)[TextCapacity], std::string_view text) {
  const std::size_t n = text.size() < TextCapacity - 1 ? text.size() : TextCapacity - 1;
  for (std::size_t i = 0; i < n; ++i) field[i] = text[i];
  field[n] = '\0';
}

}  // namespace chronomark
