// Test helpers for the time core: a fixture that selects a zone in-process, and UTC instants and
// field records written as calendar dates (std::chrono, independent of the core's own calendar).
#ifndef CHRONOMARK_TESTS_CORE_ZONE_FIXTURE_H
#define CHRONOMARK_TESTS_CORE_ZONE_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "core/time_core.h"
#include "core/zone_settings.h"

namespace chronomark::testing {

// Seconds since 1970 of a UTC date and time.
inline std::int64_t Utc(int y, unsigned mon, unsigned d, int h = 0, int mi = 0, int s = 0) {
  using namespace std::chrono;
  const sys_days date{year{y} / month{mon} / day{d}};
  return std::int64_t{date.time_since_epoch().count()} * 86400 + h * 3600 + mi * 60 + s;
}

// Fields of a local date and time; weekday and day of year from std::chrono.
inline CalendarFields Local(int y, unsigned mon, unsigned d, int h, int mi, int s, int daylight) {
  using namespace std::chrono;
  const sys_days date{year{y} / month{mon} / day{d}};
  const sys_days jan1{year{y} / January / 1};
  return CalendarFields{s,
                        mi,
                        h,
                        static_cast<int>(d),
                        static_cast<int>(mon) - 1,
                        y - 1900,
                        static_cast<int>(weekday{date}.c_encoding()),
                        static_cast<int>((date - jan1).count()),
                        daylight};
}

}  // namespace chronomark::testing

namespace chronomark {

inline std::ostream& operator<<(std::ostream& os, const CalendarFields& f) {
  return os << (f.year + 1900) << '-' << (f.month + 1) << '-' << f.monthDay << ' ' << f.hour << ':'
            << f.minute << ':' << f.second << " wd" << f.weekDay << " yd" << f.yearDay << " dst"
            << f.daylight;
}

}  // namespace chronomark

namespace chronomark::testing {

// Selects a zone for one test and restores UTC afterwards.
class ZoneScope {
 public:
  explicit ZoneScope(const std::string& tz) { UseTz(tz); }
  ~ZoneScope() { UseTz("UTC0"); }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;
};

// Zones used across the tests.
inline constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";       // northern, B = -3600
inline constexpr const char* kSydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";  // southern
inline constexpr const char* kDublin = "IST-1GMT0,M10.5.0,M3.5.0/1";  // daylight behind: B = +3600
inline constexpr const char* kTwoHour = "XST3XDT1,M3.2.0,M11.1.0";    // B = -7200

}  // namespace chronomark::testing

#endif  // CHRONOMARK_TESTS_CORE_ZONE_FIXTURE_H
