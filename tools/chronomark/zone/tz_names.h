// The pieces of a TZ string that name and offset its times, as the zone's warnings and advice read
// them: "CET-1CEST,M3.5.0,M10.5.0/3" has the standard name CET, the offset -1, the daylight name
// CEST.
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_ZONE_TZ_NAMES_H
#define CHRONOMARK_TOOLS_CHRONOMARK_ZONE_TZ_NAMES_H

#include <cstddef>
#include <string_view>

namespace chronomark::tool {

// The length of the name at the start of a TZ string: letters, or <...> with its brackets (all
// of the rest when the '>' is missing).
inline std::size_t NameLength(std::string_view tz) {
  if (!tz.empty() && tz.front() == '<') {
    const std::size_t close = tz.find('>');
    return close == std::string_view::npos ? tz.size() : close + 1;
  }
  std::size_t n = 0;
  while (n < tz.size() && ((tz[n] >= 'A' && tz[n] <= 'Z') || (tz[n] >= 'a' && tz[n] <= 'z'))) ++n;
  return n;
}

// The length of the offset at the start of a TZ string's rest: [+|-] digits and ':'.
inline std::size_t OffsetLength(std::string_view rest) {
  std::size_t n = !rest.empty() && (rest[0] == '+' || rest[0] == '-') ? 1 : 0;
  while (n < rest.size() && ((rest[n] >= '0' && rest[n] <= '9') || rest[n] == ':')) ++n;
  return n;
}

// The daylight-saving name of a TZ string, as written (letters, or <...> with its brackets);
// empty when it has none.
// (The branches left open are throw edges of a copy that one unit keeps and no call reaches.)
inline std::string_view DaylightName(std::string_view tz) {
  std::string_view rest = tz.substr(NameLength(tz));
  rest.remove_prefix(OffsetLength(rest));
  return rest.substr(0, NameLength(rest));
}

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_ZONE_TZ_NAMES_H
