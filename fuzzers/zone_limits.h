// Checks shared by the zone fuzzers: a zone that a TZ text yields lies within the grammar's limits.
#ifndef CHRONOMARK_FUZZERS_ZONE_LIMITS_H
#define CHRONOMARK_FUZZERS_ZONE_LIMITS_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/zone_settings.h"

namespace chronomark::fuzzing {

inline constexpr std::int32_t kMaxOffset = 24 * 3600 + 59 * 60 + 59;     // hh <= 24
inline constexpr std::int32_t kMaxRuleTime = 167 * 3600 + 59 * 60 + 59;  // hhh <= 167

[[noreturn]] inline void FailZone(std::string_view tz, const std::string& what) {
  std::fprintf(stderr, "TZ=\"%.*s\": %s\n", static_cast<int>(tz.size()), tz.data(), what.c_str());
  std::abort();
}

inline void CheckRuleLimits(std::string_view tz, const DateRule& r, const char* which) {
  bool ok = r.time >= -kMaxRuleTime && r.time <= kMaxRuleTime;
  switch (r.kind) {
    case DateRule::Kind::Julian:
      ok = ok && r.day >= 1 && r.day <= 365;
      break;
    case DateRule::Kind::ZeroBased:
      ok = ok && r.day >= 0 && r.day <= 365;
      break;
    case DateRule::Kind::MonthWeekDay:
      ok = ok && r.month >= 1 && r.month <= 12 && r.week >= 1 && r.week <= 5 && r.weekDay >= 0 &&
           r.weekDay <= 6;
      break;
    default:
      ok = false;
  }
  if (!ok) FailZone(tz, std::string(which) + " rule out of its limits");
}

inline void CheckZoneLimits(std::string_view tz, const ZoneSettings& z) {
  if (z.standardOffsetWest < -kMaxOffset || z.standardOffsetWest > kMaxOffset) {
    FailZone(tz, "standard offset " + std::to_string(z.standardOffsetWest));
  }
  if (!z.observesDaylight) return;
  // The daylight offset is within the same limits, or one hour east of the standard offset by
  // default.
  const std::int64_t daylightWest = std::int64_t{z.standardOffsetWest} + z.daylightBias;
  if (daylightWest < -kMaxOffset - 3600 || daylightWest > kMaxOffset) {
    FailZone(tz, "daylight offset " + std::to_string(daylightWest));
  }
  CheckRuleLimits(tz, z.start, "start");
  CheckRuleLimits(tz, z.end, "end");
}

}  // namespace chronomark::fuzzing

#endif  // CHRONOMARK_FUZZERS_ZONE_LIMITS_H
