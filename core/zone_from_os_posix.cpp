// The operating system's zone where there is a zoneinfo database: the footer of /etc/localtime.
#ifndef _WIN32

#include <optional>
#include <string>

#include "core/zone_reading.h"
#include "core/zone_settings.h"
#include "core/zone_sources.h"

namespace chronomark {

ZoneSettings ZoneFromOperatingSystem(ZoneReading* reading) {
  constexpr char kLocalTime[] = "/etc/localtime";
  if (reading != nullptr) {
    reading->source = ZoneReading::Source::Utc;
    reading->why = ZoneReading::UtcReason::SystemZoneUnreadable;
    ZoneReading::Put(reading->file, kLocalTime);
  }
  const std::optional<std::string> content = ReadZoneFile(kLocalTime);
  if (!content) return UtcZone;
  const std::optional<ZoneSettings> zone = ParseTzifFooter(*content);
  if (reading != nullptr) {
    ZoneReading::Put(reading->footer, TzifFooterText(*content));
    if (zone) {
      reading->source = ZoneReading::Source::OperatingSystem;
      reading->why = ZoneReading::UtcReason::None;
    }
  }
  return zone.value_or(UtcZone);
}

ZoneSettings ZoneFromOperatingSystem() {
  return ZoneFromOperatingSystem(nullptr);
}

}  // namespace chronomark

#endif  // _WIN32
