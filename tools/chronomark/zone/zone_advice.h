// Advice on a TZ value that was meant as a zone and names none: the real names nearest to it, or,
// for an abbreviation, the zones that use it. The command prints it as a warning and the guide's
// Try it box shows the same words, with a button for this computer's zone after them.
//
//   TZ="berlin"  ->  "berlin" names no zone; zone names near it: Europe/Berlin. Pick one, write a
//                    TZ rule such as CET-1CEST,M3.5.0,M10.5.0/3, or leave TZ unset for this
//                    computer's zone
//   TZ="JST"     ->  "JST" is an abbreviation, and abbreviations are not zone names; zones that
//                    use JST: Asia/Tokyo (JST-9) and 2 more. Pick one, ...
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_ADVICE_H
#define CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_ADVICE_H

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/zone_settings.h"
#include "tools/chronomark/zone/zone_names.h"

namespace chronomark::tool {

// How every piece of advice ends: the words the Try it box puts its button after.
inline constexpr std::string_view kAdviceEnd = "or leave TZ unset for this computer's zone";

// Whether the reading `r` of `tz` gave UTC for a value meant as a zone name: printable text that
// is no TZ rule, no path and not too long, and that names no zone file, or a folder.
bool WantsZoneAdvice(std::string_view tz, const ZoneReading& r);

// The advice on `tz`, which WantsZoneAdvice, among the zone names `zones` (in byte order). The
// value is read as a reader means it: without a leading ':' and the blanks around it, spaces as
// '_', letters of either case.
std::string ZoneAdvice(std::string_view tz, std::span<const ZoneName> zones);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_ADVICE_H
