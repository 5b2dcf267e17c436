// Zone settings from Windows time zone information. Built on every platform, so that it is tested
// on every platform; zone_from_os_windows.cpp reads the information.
#include <cstdint>

#include "core/zone_settings.h"

namespace chronomark {

namespace {

// A yearly transition date ("weekday d of week w of month m at h:m:s"); false for an absolute
// date or a field out of range.
bool ToDateRule(const WindowsTransitionDate& date, DateRule* out) {
  if (date.year != 0) return false;
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 5 || date.dayOfWeek > 6 ||
      date.hour > 23 || date.minute > 59 || date.second > 59) {
    return false;
  }
  out->kind = DateRule::Kind::MonthWeekDay;
  out->month = static_cast<std::int8_t>(date.month);
  out->week = static_cast<std::int8_t>(date.day);
  out->weekDay = static_cast<std::int8_t>(date.dayOfWeek);
  out->time = date.hour * 3600 + date.minute * 60 + date.second;
  return true;
}

constexpr std::int64_t kMaxBiasMinutes = std::int64_t{24} * 60;

}  // namespace

ZoneSettings ZoneFromWindowsInformation(const WindowsZoneInformation& info) {
  const std::int64_t standardMinutes = std::int64_t{info.bias} + info.standardBias;
  if (standardMinutes < -kMaxBiasMinutes || standardMinutes > kMaxBiasMinutes) return UtcZone;
  ZoneSettings zone;
  zone.standardOffsetWest = static_cast<std::int32_t>(standardMinutes * 60);
  if (info.daylightDate.month == 0) return zone;

  const std::int64_t biasMinutes = std::int64_t{info.daylightBias} - info.standardBias;
  DateRule start;
  DateRule end;
  if (biasMinutes < -kMaxBiasMinutes || biasMinutes > kMaxBiasMinutes ||
      !ToDateRule(info.daylightDate, &start) || !ToDateRule(info.standardDate, &end)) {
    return zone;
  }
  zone.observesDaylight = true;
  zone.daylightBias = static_cast<std::int32_t>(biasMinutes * 60);
  zone.start = start;
  zone.end = end;
  return zone;
}

}  // namespace chronomark
