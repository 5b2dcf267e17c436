// The operating system's zone on Windows, from GetTimeZoneInformation.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark {

namespace {

WindowsTransitionDate FromSystemTime(const SYSTEMTIME& t) {
  return WindowsTransitionDate{t.wYear, t.wMonth,  t.wDayOfWeek, t.wDay,
                               t.wHour, t.wMinute, t.wSecond};
}

// The zone's name as ASCII; other characters show as '?'.
void PutZoneName(const WCHAR (&name)[32], ZoneReading& reading) {
  char ascii[sizeof name / sizeof name[0]] = {};
  std::size_t n = 0;
  for (const WCHAR c : name) {
    if (c == 0) break;
    ascii[n++] = c < 0x80 ? static_cast<char>(c) : '?';
  }
  ZoneReading::Put(reading.systemZoneName, std::string_view(ascii, n));
}

}  // namespace

std::optional<ZoneSettings> ReadZoneFromOperatingSystem(ZoneReading* reading) {
  TIME_ZONE_INFORMATION tzi{};
  const DWORD id = GetTimeZoneInformation(&tzi);
  if (id == TIME_ZONE_ID_INVALID) {
    if (reading != nullptr) reading->why = ZoneReading::UtcReason::SystemZoneUnreadable;
    return std::nullopt;
  }
  if (reading != nullptr) {
    reading->source = ZoneReading::Source::OperatingSystem;
    PutZoneName(tzi.StandardName, *reading);
  }
  WindowsZoneInformation info;
  info.bias = tzi.Bias;
  info.standardBias = tzi.StandardBias;
  info.daylightBias = tzi.DaylightBias;
  info.standardDate = FromSystemTime(tzi.StandardDate);
  info.daylightDate = FromSystemTime(tzi.DaylightDate);
  return ZoneFromWindowsInformation(info);
}

// Windows has no zoneinfo database to look a name or a path up in.
std::optional<ZoneSettings> LookUpZoneName(std::string_view, std::string_view,
                                           ZoneReading* reading) {
  if (reading != nullptr) reading->why = ZoneReading::UtcReason::ZoneNameOnWindows;
  return UtcZone;
}

// No zone file is ever read.
std::string_view LastZoneFileContent() {
  return {};
}

}  // namespace chronomark
