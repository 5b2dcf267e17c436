// What the command says about the zone: `--zone [YEAR]` explains how the module reads it, and
// warnings point out a TZ value that does not do what it seems to. Both come from the core's own
// zone reading (the code the module runs), linked into the command.
//
//   chronomark --tz Europe/Berlin --zone 2024
//   source: TZ="Europe/Berlin", the zoneinfo file /usr/share/zoneinfo/Europe/Berlin ...
//   standard time: UTC+01:00
//   ...
//   daylight saving starts at time value 1711846800, 2024-03-31 01:00:00 UTC
//     wall clock: Sun 2024-03-31 02:00:00 (UTC+01:00) -> Sun 2024-03-31 03:00:00 (UTC+02:00)
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_ZONE_REPORT_H
#define CHRONOMARK_TOOLS_CHRONOMARK_ZONE_REPORT_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/zone_settings.h"

namespace chronomark::tool {

inline constexpr int FirstReportYear = 1970;
inline constexpr int LastReportYear = 2106;

// The report of the zone a TZ value selects (nullopt: TZ unset) and of `year`'s transitions.
// Makes the core's zone state use `tz`.
std::string ZoneReport(const std::optional<std::string>& tz, int year);

// Warnings about a TZ value (nullopt: unset), each one line without "chronomark: warning: " or
// a line feed; none when the value does what it seems to.
std::vector<std::string> ZoneWarnings(const std::optional<std::string>& tz);

// Pieces of the report, for the tests.
std::string FormatUtcOffset(std::int32_t secondsEast);  // "UTC+01:00", "UTC-03:30", "UTC+00:00:30"
std::string DescribeRule(const ZoneSettings& zone);     // "from the last Sunday of March, ..."

// The local year of the system clock.
int CurrentYear();

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_ZONE_REPORT_H
