// The operating system's zone where there is a zoneinfo database: the footer of /etc/localtime.
#ifndef _WIN32

#include <optional>

#include "core/zone_settings.h"
#include "core/zone_sources.h"

namespace chronomark {

std::optional<ZoneSettings> ReadZoneFromOperatingSystem() {
  return ReadZoneFileSettings("/etc/localtime");
}

}  // namespace chronomark

#endif  // _WIN32
