// The module-wide zone in use: its settings and, for the years a time value can reach, the
// instants of every daylight-saving transition, computed once when the settings are read.
//
// The daylight-saving state of a 32-bit instant is looked up in constant time: the range is cut
// into 1024 buckets of 2^22 seconds (about 48 days); each bucket holds its state at its first
// second and the (at most two) instants inside it where the state changes. A yearly rule changes
// state twice a year, and two changes of the same kind are most of a year apart, so two suffice
// for every rule; a bucket that would need more falls back to the rule itself.
//
//   bucket k = s >> 22:  [k * 2^22 ........ firstChange ........ secondChange ........)
//   state:                 bit 0              bit 1                bit 2
#ifndef CHRONOMARK_CORE_ZONE_STATE_H
#define CHRONOMARK_CORE_ZONE_STATE_H

#include <cstdint>

#include "core/time_value.h"
#include "core/zone_rule.h"

namespace chronomark {

struct Transitions {
  std::int64_t start;  // UTC instant at which daylight saving starts
  std::int64_t end;    // UTC instant at which it ends
};

struct DaylightBucket {
  static constexpr std::uint32_t UseRule = 8;  // in states: more changes than fit, ask the rule

  std::uint32_t firstChange;   // in the bucket, <= secondChange; the bucket's start when unused
  std::uint32_t secondChange;  // in the bucket; equal to firstChange when unused
  std::uint32_t states;  // bit 0: state at the bucket's start, bit 1 from firstChange, bit 2 from
                         // secondChange; or UseRule
};

struct ActiveZone {
  static constexpr std::int32_t FirstTableYear = 1967;
  static constexpr std::int32_t LastTableYear = 2108;
  static constexpr int BucketShift = 22;
  static constexpr std::uint32_t BucketCount = std::uint32_t{1} << (32 - BucketShift);

  ZoneSettings settings;
  std::int32_t standardOffsetEast;  // -W: what the clock shows in standard time, east of UTC
  std::int32_t daylightOffsetEast;  // -W - B
  // The days (since 1970-01-01) each of whose wall times, read as standard or as daylight time,
  // is a valid time value: days - firstWholeDay < wholeDayCount. None before the zone is built.
  std::int32_t firstWholeDay;
  std::uint32_t wholeDayCount;
  Transitions table[LastTableYear - FirstTableYear + 1];
  DaylightBucket buckets[BucketCount];
};

// The transitions of a rule year, UTC instants.
Transitions TransitionsOf(const ZoneSettings& zone, std::int64_t year);

// Builds the zone in use from its settings: the transition table, then the buckets.
void BuildActiveZone(const ZoneSettings& settings, ActiveZone& out);

// Whether the zone's rule puts the UTC instant s in daylight time, decided by the rule: s lies in
// the daylight period of some rule year. The periods of neighbouring years may touch or overlap
// (rule times past midnight of 31 December or before 1 January, daylight saving all year); their
// union is daylight time. IsDaylightAt gives the same answer.
bool IsDaylightByRule(const ActiveZone& zone, std::int64_t s);

// The same for a 32-bit instant, from the buckets: one load and two compares.
inline bool IsDaylightAtValue(const ActiveZone& zone, std::uint32_t s) {
  const DaylightBucket& bucket = zone.buckets[s >> ActiveZone::BucketShift];
  // Not taken: no bucket holds three changes of the clocks (daylight_rule.cpp, BuildBuckets).
  if (bucket.states & DaylightBucket::UseRule) [[unlikely]] {
    return IsDaylightByRule(zone, s);
  }
  const unsigned bit = unsigned{s >= bucket.firstChange} + unsigned{s >= bucket.secondChange};
  return (bucket.states >> bit) & 1;
}

// Whether daylight saving is in effect at the UTC instant s.
inline bool IsDaylightAt(const ActiveZone& zone, std::int64_t s) {
  if (FitsTimeValue(s)) return IsDaylightAtValue(zone, static_cast<std::uint32_t>(s));
  return IsDaylightByRule(zone, s);
}

namespace zone_detail {
// The zone once its settings have been read; null before. A declaration: the definition in
// zone_state.cpp is constant-initialised, which the check cannot see from here.
extern const ActiveZone* readZone;  // NOLINT(bugprone-dynamic-static-initializers)
// Reads the settings (again: RefreshZone's work) and gives the zone they make.
const ActiveZone& ReadCurrentZone();
}  // namespace zone_detail

// The zone in use; the settings are read on first use after load or after UseTz
// (core/zone_settings.h).
inline const ActiveZone& CurrentZone() {
  if (const ActiveZone* zone = zone_detail::readZone) [[likely]] {
    return *zone;
  }
  return zone_detail::ReadCurrentZone();
}

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_ZONE_STATE_H
