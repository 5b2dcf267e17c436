// The operating system's zone on Windows, from GetTimeZoneInformation.
#ifdef _WIN32

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "core/zone_reading.h"
#include "core/zone_settings.h"
#include "core/zone_sources.h"

namespace chronomark {

namespace {

WindowsTransitionDate FromSystemTime(const SYSTEMTIME& t) {
  return WindowsTransitionDate{t.wYear, t.wMonth,  t.wDayOfWeek, t.wDay,
                               t.wHour, t.wMinute, t.wSecond};
}

}  // namespace

ZoneSettings ZoneFromOperatingSystem(ZoneReading* reading) {
  TIME_ZONE_INFORMATION tzi{};
  const DWORD id = GetTimeZoneInformation(&tzi);
  if (reading != nullptr) {
    reading->source = ZoneReading::Source::Utc;
    reading->why = ZoneReading::UtcReason::SystemZoneUnreadable;
  }
  if (id == TIME_ZONE_ID_INVALID) return UtcZone;
  if (reading != nullptr) {
    reading->source = ZoneReading::Source::OperatingSystem;
    reading->why = ZoneReading::UtcReason::None;
    // The name as ASCII; other characters show as '?'.
    char name[sizeof tzi.StandardName / sizeof tzi.StandardName[0] + 1] = {};
    std::size_t n = 0;
    for (const WCHAR c : tzi.StandardName) {
      if (c == 0) break;
      name[n++] = c < 0x80 ? static_cast<char>(c) : '?';
    }
    ZoneReading::Put(reading->systemZoneName, std::string_view(name, n));
  }
  WindowsZoneInformation info;
  info.bias = tzi.Bias;
  info.standardBias = tzi.StandardBias;
  info.daylightBias = tzi.DaylightBias;
  info.standardDate = FromSystemTime(tzi.StandardDate);
  info.daylightDate = FromSystemTime(tzi.DaylightDate);
  return ZoneFromWindowsInformation(info);
}

ZoneSettings ZoneFromOperatingSystem() {
  return ZoneFromOperatingSystem(nullptr);
}

}  // namespace chronomark

#endif  // _WIN32
