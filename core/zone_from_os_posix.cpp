// The operating system's zone where there is a zoneinfo database: the footer of /etc/localtime.
#ifndef _WIN32

#include <optional>
#include <string>

#include "core/zone_settings.h"
#include "core/zone_sources.h"

namespace chronomark {

ZoneSettings ZoneFromOperatingSystem() {
  const std::optional<std::string> content = ReadZoneFile("/etc/localtime");
  if (!content) return UtcZone;
  return ParseTzifFooter(*content).value_or(UtcZone);
}

}  // namespace chronomark

#endif  // _WIN32
