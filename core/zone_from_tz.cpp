// The zone settings a TZ value selects.
#include <string_view>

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

std::optional<ZoneSettings> ReadZoneFromTz(std::string_view tz,
                                           std::string_view zoneinfoDirectory) {
  if (tz.empty()) return ReadZoneFromOperatingSystem();
  std::string_view name = tz;
  if (tz.front() == ':') {
    name.remove_prefix(1);
  } else if (const std::optional<ZoneSettings> zone = ParsePosixTz(tz)) {
    return zone;
  }
#ifdef _WIN32
  static_cast<void>(zoneinfoDirectory);
  return UtcZone;  // no zoneinfo database to look the name up in
#else
  if (!IsZoneNameAcceptable(name)) return UtcZone;
  return LookUpZoneName(name, zoneinfoDirectory);
#endif
}

ZoneSettings ZoneFromTz(std::string_view tz, std::string_view zoneinfoDirectory) {
  return ReadZoneFromTz(tz, zoneinfoDirectory).value_or(UtcZone);
}

ZoneSettings ZoneFromTz(std::string_view tz) {
  return ZoneFromTz(tz, kZoneinfoDirectory);
}

ZoneSettings ZoneFromOperatingSystem() {
  return ReadZoneFromOperatingSystem().value_or(UtcZone);
}

}  // namespace chronomark
