// What `--zone [YEAR]` shows: how the module reads the zone (where it comes from, its offsets and
// its rule) and the changes of the clocks in YEAR, each with the wall-clock times it skips or
// repeats. It comes from the core's own zone reading and conversions (the code the module runs),
// linked into the command; the warnings about the TZ value itself are zone_warnings.h's.
//
//   chronomark --tz Europe/Berlin --zone 2024
//   source: TZ="Europe/Berlin", the zoneinfo file /usr/share/zoneinfo/Europe/Berlin ...
//   standard time: UTC+01:00
//   ...
//   daylight saving starts at time value 1711846800, 2024-03-31 01:00:00 UTC
//     wall clock: Sun 2024-03-31 02:00:00 (UTC+01:00) -> Sun 2024-03-31 03:00:00 (UTC+02:00)
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_REPORT_H
#define CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_REPORT_H

#include <optional>
#include <string>

namespace chronomark::tool {

inline constexpr int FirstReportYear = 1970;
inline constexpr int LastReportYear = 2106;

// The report of the zone a TZ value selects (nullopt: TZ unset) and of `year`'s transitions.
// Makes the core's zone state use `tz`.
std::string ZoneReport(const std::optional<std::string>& tz, int year);

// The local year of the system clock.
int CurrentYear();

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_REPORT_H
