// The operating system's zone on Windows, from GetTimeZoneInformation.
#ifdef _WIN32

#include <windows.h>

#include "core/zone_settings.h"
#include "core/zone_sources.h"

namespace chronomark {

namespace {

WindowsTransitionDate FromSystemTime(const SYSTEMTIME& t) {
  return WindowsTransitionDate{t.wYear, t.wMonth,  t.wDayOfWeek, t.wDay,
                               t.wHour, t.wMinute, t.wSecond};
}

}  // namespace

std::optional<ZoneSettings> ReadZoneFromOperatingSystem() {
  TIME_ZONE_INFORMATION tzi{};
  const DWORD id = GetTimeZoneInformation(&tzi);
  if (id == TIME_ZONE_ID_INVALID) return std::nullopt;
  WindowsZoneInformation info;
  info.bias = tzi.Bias;
  info.standardBias = tzi.StandardBias;
  info.daylightBias = tzi.DaylightBias;
  info.standardDate = FromSystemTime(tzi.StandardDate);
  info.daylightDate = FromSystemTime(tzi.DaylightDate);
  return ZoneFromWindowsInformation(info);
}

}  // namespace chronomark

#endif  // _WIN32
