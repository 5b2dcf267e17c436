// What the command says about a TZ value itself: where the zone it selects comes from, why a
// reading gave UTC, and the warnings about a value that does not do what it seems to (a name or
// file that gives UTC, an offset written the other way round). All of it comes from the core's
// own zone reading.
//
//   TZ="UTC+3" is UTC-03:00: a TZ offset is what is added to local time to get UTC, so UTC+03:00
//   is written "<+03>-3"
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_WARNINGS_H
#define CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_WARNINGS_H

#include <optional>
#include <string>
#include <vector>

#include "core/zone_settings.h"

namespace chronomark::tool {

// Warnings about a TZ value (nullopt: unset), each one line without "chronomark: warning: " or
// a line feed; none when the value does what it seems to.
std::vector<std::string> ZoneWarnings(const std::optional<std::string>& tz);

// Where the zone of a reading of `tz` (nullopt: unset) comes from, after "source: ": the value,
// then the rule, the zoneinfo file or the system's zone it gave, or why UTC is used.
std::string ZoneSourceText(const std::optional<std::string>& tz, const ZoneReading& r);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_WARNINGS_H
