// The operating system's zone where there is a zoneinfo database: the footer of /etc/localtime.
#include <optional>

#include "core/zone_settings.h"

namespace chronomark {

std::optional<ZoneSettings> ReadZoneFromOperatingSystem(ZoneReading* reading) {
  const std::optional<ZoneSettings> zone = ReadZoneFileSettings("/etc/localtime", reading);
  if (reading != nullptr) {
    // None where /etc/localtime is missing or unusable (some containers): no test can arrange it.
    if (zone) {
      reading->source = ZoneReading::Source::OperatingSystem;
    } else {
      reading->source = ZoneReading::Source::Utc;
      reading->why = ZoneReading::UtcReason::SystemZoneUnreadable;
    }
  }
  return zone;
}

}  // namespace chronomark
