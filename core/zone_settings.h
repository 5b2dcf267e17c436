// Reading the zone settings (core/zone_rule.h): from a POSIX TZ string, a zoneinfo file's footer
// or the operating system's zone, and the choice of the TZ value they are read for. The settings
// read make the one zone in use of the whole module (core/zone_state.h). This header is internal to
// the core, its tests and tools: the routines see only the zone in use.
#ifndef CHRONOMARK_CORE_ZONE_SETTINGS_H
#define CHRONOMARK_CORE_ZONE_SETTINGS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/zone_rule.h"

namespace chronomark {

inline constexpr std::string_view kZoneinfoDirectory = "/usr/share/zoneinfo";
inline constexpr std::size_t kMaxZoneNameLength = 255;
inline constexpr std::size_t kMaxZoneFileSize = std::size_t{1} << 20;
inline constexpr std::size_t kMaxZonePathLength = 4095;
// Longer than any TZ value the module can read (a ':' and a zone name, or a POSIX TZ string).
inline constexpr std::size_t kMaxTzLength = 1024;

// Where a text stopped being a TZ string: the offset of the part that did not match and what
// was expected there ("EST5EDT,M3.2.0": at 14, ", and the date daylight saving ends ...").
struct TzParseFailure {
  std::size_t position = 0;
  const char* expected = "";  // a constant text
};

// How the zone settings were arrived at: which source gave them, and why UTC when nothing usable
// was found. Filled by the zone reading itself when asked (an optional out-parameter), so a tool
// that explains the zone cannot disagree with what the module reads. Fixed-size, no allocation.
//
//   TZ="Europe/Berlin"  ->  source ZoneinfoFile, file "/usr/share/zoneinfo/Europe/Berlin",
//                           footer "CET-1CEST,M3.5.0,M10.5.0/3"
//   TZ="EST5EDT,M3.2.0" ->  source Utc, why TzNotUnderstood, parseFailure {14, "\",\" and ..."}
struct ZoneReading {
  enum class Source : std::uint8_t {
    TzString,         // TZ was a POSIX TZ string
    ZoneinfoFile,     // TZ named a zoneinfo file; the rule is its footer
    OperatingSystem,  // TZ unset or empty: the system's zone
    Utc,              // nothing usable: see `why`
  };
  enum class UtcReason : std::uint8_t {
    None,
    TzNotUnderstood,      // neither a TZ string nor (where names are read) a zoneinfo name
    NoZoneinfoFile,       // a zone name or path that is not read (`file` empty), or whose file
                          // cannot be opened or read (`fileError` says why)
    ZoneFileIsDirectory,  // the file named is a directory
    NotARegularFile,      // the file named is a FIFO, a device or a socket
    ZoneFileTooLarge,     // the file named is over kMaxZoneFileSize bytes
    NotAZoneFile,         // the file named does not start as a TZif file does
    NoUsableFooter,       // a TZif file without a footer rule, or one that is no TZ string
    ZoneNameOnWindows,    // a zone name, which Windows does not read
    SystemZoneUnreadable,
  };
  static constexpr std::size_t TextCapacity = 512;

  Source source = Source::Utc;
  UtcReason why = UtcReason::None;
  bool parsedAsTz = false;         // whether TZ was tried as a TZ string (it was not after ':')
  TzParseFailure parseFailure;     // when parsedAsTz and it was not one
  int fileError = 0;               // the errno of opening or reading `file`; 0 when none
  char file[TextCapacity] = {};    // the zoneinfo file looked up or read
  char footer[TextCapacity] = {};  // the TZ string at the end of that file, as written
  char systemZoneName[TextCapacity] = {};  // the system's name for its zone (Windows)

  // Copies `text` into one of the fields above, cut to fit and zero-terminated.
  static void Put(char (&field)[TextCapacity], std::string_view text);
};

// The settings a TZ value selects:
//   - unset or empty: the operating system's zone (GetTimeZoneInformation on Windows, the footer of
//     /etc/localtime elsewhere);
//   - a complete POSIX TZ string: that string;
//   - anything else, or a leading ':': a zone name, looked up in zoneinfoDirectory, or an absolute
//     path ("/etc/localtime", ":/etc/localtime"), that file; where the platform has a zoneinfo
//     database.
// nullopt when the zone it names cannot be read now (the file is missing, unreadable or has no
// usable footer; the operating system gives none); UTC for a value that is none of the above or
// longer than kMaxTzLength.
std::optional<ZoneSettings> ReadZoneSettings(
    std::optional<std::string_view> tz, std::string_view zoneinfoDirectory = kZoneinfoDirectory);

// The same, saying in `reading`, when it is not null, how the answer was arrived at. (Apart from
// the above, so that the module, which never asks, carries none of the explaining.)
std::optional<ZoneSettings> ReadZoneSettings(std::optional<std::string_view> tz,
                                             std::string_view zoneinfoDirectory,
                                             ZoneReading* reading);

// The same with UTC for a zone that cannot be read: the settings a TZ value selects at load.
inline ZoneSettings ZoneSettingsFor(std::optional<std::string_view> tz,
                                    std::string_view zoneinfoDirectory = kZoneinfoDirectory,
                                    ZoneReading* reading = nullptr) {
  // Open: a throw edge of copies no test runs, which gcov leaves unmarked.
  return ReadZoneSettings(tz, zoneinfoDirectory, reading).value_or(UtcZone);
}

// A complete POSIX TZ string ("CET-1CEST,M3.5.0,M10.5.0/3", "<+0545>-5:45"), or nullopt when the
// text is not one, saying why in `failure` when it is not null. Every number is range-checked;
// nothing past the text is read.
std::optional<ZoneSettings> ParsePosixTz(std::string_view text, TzParseFailure* failure = nullptr);

// The rule in the footer of a TZif file (version 2 and later), or nullopt when the file is
// malformed or has no usable footer.
std::optional<ZoneSettings> ParseTzifFooter(std::string_view fileContent);

// The TZ string at the end of a TZif file (version 2 and later), as written; empty when the
// file is malformed or has none.
std::string_view TzifFooterText(std::string_view fileContent);

// Whether a file's content starts as a TZif file does (its magic "TZif"), whatever follows.
bool StartsAsTzifFile(std::string_view fileContent);

// One change of the clocks listed in a TZif file: from `at` (UTC) the clock is `offsetEast`
// seconds ahead of UTC, in daylight time or not.
struct TzifTransition {
  std::int64_t at = 0;
  std::int32_t offsetEast = 0;
  bool daylight = false;
};

// The changes listed in the version 2+ data block of a TZif file, in the file's order: the first
// `capacity` of them into `out`. Returns how many the file lists; 0 when it is malformed.
std::size_t TzifTransitions(std::string_view fileContent, TzifTransition* out,
                            std::size_t capacity);

// Whether a zone name may be looked up: 1 to kMaxZoneNameLength characters from letters, digits,
// '/', '_', '-' and '+', relative, with no empty component. Such a name stays inside the zoneinfo
// directory ('.' cannot appear, so neither can "." or "..").
bool IsZoneNameAcceptable(std::string_view name);

// Whether a path names a zone file that may be read: absolute, at most kMaxZonePathLength
// characters, no '\0' and no ".." component ("/etc/localtime", not "/etc/../etc/localtime").
bool IsZonePathAcceptable(std::string_view path);

// Whether a text starts as a TZ string does: a name of three or more letters (or one in <...>)
// followed by a sign or a digit ("EST5EDT,M3.2.0/x", not "Europe/Berlin").
bool StartsAsPosixTz(std::string_view text);

// The settings of a zone name, or of an absolute path: its zoneinfo file's footer rule; nullopt
// when the file cannot be read or has no usable footer; UTC when the name or path is not
// acceptable, and on Windows, which has no zoneinfo database, for every name and path.
std::optional<ZoneSettings> LookUpZoneName(std::string_view name,
                                           std::string_view zoneinfoDirectory,
                                           ZoneReading* reading);

// The footer rule of a regular file of at most kMaxZoneFileSize bytes; nullopt when it cannot be
// read or has no usable footer. Allocates nothing; a file unchanged since the last call (same
// path, device, inode, size and modification time) is not read again. Where the platform has a
// zoneinfo database.
std::optional<ZoneSettings> ReadZoneFileSettings(std::string_view path, ZoneReading* reading);

// The content of the zone file read last by ReadZoneFileSettings, as read; empty before and on
// Windows. It stays until another file is read.
std::string_view LastZoneFileContent();

// The operating system's zone, or nullopt when it cannot be read.
std::optional<ZoneSettings> ReadZoneFromOperatingSystem(ZoneReading* reading);

// The process's TZ environment variable, copied into buffer (not terminated): its length; 0 when
// it is unset or empty; more than size when it does not fit (nothing is copied then).
std::size_t ReadTzVariable(char* buffer, std::size_t size);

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

// Replaces the TZ value kept from load time (nullopt: TZ unset, the operating system's zone
// applies) and forgets the settings read so far, with zone names looked up in the given directory
// (tests choose their own; a directory longer than a path can be gives the database). For tools
// and tests that choose a zone in-process; defined with the zone in use (core/zone_state.cpp).
void UseTz(std::optional<std::string_view> tz,
           std::string_view zoneinfoDirectory = kZoneinfoDirectory);

// The TZ value in use, as kept at load or by UseTz (nullopt: unset, or longer than any zone);
// for tools that name the zone the module reads.
std::optional<std::string_view> TzInUse();

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_ZONE_SETTINGS_H
