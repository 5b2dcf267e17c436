// How the zone settings were arrived at: which source gave them, and why UTC when nothing usable
// was found. Filled by the zone reading itself when asked (an optional out-parameter), so a tool
// that explains the zone cannot disagree with what the module reads. Fixed-size, no allocation.
//
//   TZ="Europe/Berlin"  ->  source ZoneinfoFile, file "/usr/share/zoneinfo/Europe/Berlin",
//                           footer "CET-1CEST,M3.5.0,M10.5.0/3"
//   TZ="EST5EDT,M3.2.0" ->  source Utc, why TzNotUnderstood, parseFailure {14, "\",\" and ..."}
#ifndef CHRONOMARK_CORE_ZONE_READING_H
#define CHRONOMARK_CORE_ZONE_READING_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark {

struct ZoneReading {
  enum class Source : std::uint8_t {
    TzString,         // TZ was a POSIX TZ string
    ZoneinfoFile,     // TZ named a zoneinfo file; the rule is its footer
    OperatingSystem,  // TZ unset or empty: the system's zone
    Utc,              // nothing usable: see `why`
  };
  enum class UtcReason : std::uint8_t {
    None,
    TzNotUnderstood,    // neither a TZ string nor (where names are read) a zoneinfo name
    NoZoneinfoFile,     // a zone name (':' or '/') that no readable zoneinfo file matches
    NoUsableFooter,     // the zoneinfo file has no footer rule that can be used
    ZoneNameOnWindows,  // a zone name, which Windows does not read
    SystemZoneUnreadable,
  };
  static constexpr std::size_t TextCapacity = 512;

  Source source = Source::Utc;
  UtcReason why = UtcReason::None;
  bool parsedAsTz = false;         // whether TZ was tried as a TZ string (it was not after ':')
  TzParseFailure parseFailure;     // when parsedAsTz and it was not one
  char file[TextCapacity] = {};    // the zoneinfo file looked up or read
  char footer[TextCapacity] = {};  // the TZ string at the end of that file, as written
  char systemZoneName[TextCapacity] = {};  // the system's name for its zone (Windows)

  // Copies `text` into one of the fields above, cut to fit and zero-terminated.
  static void Put(char (&field)[TextCapacity], std::string_view text);
};

// ZoneFromTz and ZoneFromOperatingSystem that also say how they arrived at the settings.
ZoneSettings ZoneFromTz(std::string_view tz, std::string_view zoneinfoDirectory,
                        ZoneReading* reading);
ZoneSettings ZoneFromOperatingSystem(ZoneReading* reading);

// The TZ string at the end of a TZif file (version 2 and later), as written; empty when the
// file is malformed or has none.
std::string_view TzifFooterText(std::string_view fileContent);

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_ZONE_READING_H
