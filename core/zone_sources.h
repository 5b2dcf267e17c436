// Where zone settings come from besides a POSIX TZ string: the zoneinfo database, /etc/localtime
// and the Windows time zone information. Internal to the core; tests use it to point a lookup at
// a directory of their own.
#ifndef CHRONOMARK_CORE_ZONE_SOURCES_H
#define CHRONOMARK_CORE_ZONE_SOURCES_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark {

struct ZoneReading;  // core/zone_reading.h

inline constexpr std::string_view kZoneinfoDirectory = "/usr/share/zoneinfo";
inline constexpr std::size_t kMaxZoneNameLength = 255;
inline constexpr std::size_t kMaxZoneFileSize = std::size_t{1} << 20;

// ZoneFromTz with the zoneinfo database looked for in the given directory.
ZoneSettings ZoneFromTz(std::string_view tz, std::string_view zoneinfoDirectory);

// Whether a zone name may be looked up: 1 to kMaxZoneNameLength characters from letters, digits,
// '/', '_', '-' and '+', relative, with no empty component. Such a name stays inside the zoneinfo
// directory ('.' cannot appear, so neither can "." or "..").
bool IsZoneNameAcceptable(std::string_view name);

#ifndef _WIN32
// The footer rule of the zoneinfo file a name selects; nullopt when the name is not acceptable,
// the file is not a regular file of at most kMaxZoneFileSize bytes, or it has no usable footer.
std::optional<ZoneSettings> LookUpZoneName(std::string_view name,
                                           std::string_view zoneinfoDirectory);
// The same, saying in `reading` (when not null) which file was looked for and what its footer
// holds.
std::optional<ZoneSettings> LookUpZoneName(std::string_view name,
                                           std::string_view zoneinfoDirectory,
                                           ZoneReading* reading);

// The whole content of a regular file of at most kMaxZoneFileSize bytes; nullopt otherwise.
std::optional<std::string> ReadZoneFile(const std::string& path);
#endif

// The fields of a Windows SYSTEMTIME as a time zone transition date uses them.
struct WindowsTransitionDate {
  std::uint16_t year = 0;       // 0: a yearly rule; otherwise an absolute date
  std::uint16_t month = 0;      // 1-12; 0 in the daylight date: no daylight saving
  std::uint16_t dayOfWeek = 0;  // 0-6, 0 = Sunday
  std::uint16_t day = 0;        // week of the month, 1-5 (5 = last)
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
};

// The fields of a Windows TIME_ZONE_INFORMATION that matter here; biases are minutes, positive
// west of UTC.
struct WindowsZoneInformation {
  std::int32_t bias = 0;
  std::int32_t standardBias = 0;
  std::int32_t daylightBias = 0;
  WindowsTransitionDate standardDate;  // daylight saving ends
  WindowsTransitionDate daylightDate;  // daylight saving starts
};

// Zone settings from Windows time zone information. Daylight saving is dropped when the daylight
// date has month 0, either date is absolute or out of range, or the bias difference is not a
// plausible one; a standard offset beyond 24 hours gives UTC.
ZoneSettings ZoneFromWindowsInformation(const WindowsZoneInformation& info);

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_ZONE_SOURCES_H
