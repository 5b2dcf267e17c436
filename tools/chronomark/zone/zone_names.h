// The zone names of a zoneinfo directory, as a reader picks one: every zone file under it with the
// rule its last line gives, for the advice on a TZ value that names no zone.
//
//   /usr/share/zoneinfo/Europe/Berlin  ->  {"Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3", false}
//   /usr/share/zoneinfo/US/Pacific     ->  {"US/Pacific", "PST8PDT,M3.2.0,M11.1.0",
//                                           "America/Los_Angeles"}
#ifndef CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_NAMES_H
#define CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_NAMES_H

#include <string>
#include <string_view>
#include <vector>

namespace chronomark::tool {

struct ZoneName {
  std::string name;    // the file's path under the directory
  std::string rule;    // the TZ string of its last line; empty when it has none
  std::string target;  // the name it is a link to; empty for a file of its own
  int linkedFrom = 0;  // how many of the other names are links to it
};

// The zone files under `directory` (files that start as TZif files do), in byte order of their
// names, with the links among them. The copies and aliases at its top are left out, as they are no
// names of their own: posix/, right/, localtime and posixrules. Empty on Windows, which reads no
// zone names.
std::vector<ZoneName> ListZoneNames(std::string_view directory);

}  // namespace chronomark::tool

#endif  // CHRONOMARK_TOOLS_CHRONOMARK_ZONE_ZONE_NAMES_H
