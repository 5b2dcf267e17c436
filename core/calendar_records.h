// The records the host and the module share: the local calendar fields, the calendar cache the
// module keeps in each object's record, and the 192-byte object record itself. Plain data at fixed
// byte offsets, below everything else: the host interface (module/host_interface.h) and the time
// core (core/time_core.h) both build on them.
#ifndef CHRONOMARK_CORE_CALENDAR_RECORDS_H
#define CHRONOMARK_CORE_CALENDAR_RECORDS_H

#include <cstddef>
#include <cstdint>

#include "core/time_value.h"

namespace chronomark {

// Local calendar reading of an instant, in the byte order the object record stores it.
struct CalendarFields {
  std::int32_t second;    // [0, 59]
  std::int32_t minute;    // [0, 59]
  std::int32_t hour;      // [0, 23]
  std::int32_t monthDay;  // [1, 31]
  std::int32_t month;     // [0, 11], 0 = January
  std::int32_t year;      // years since 1900: [69, 206] for valid time values
  std::int32_t weekDay;   // [0, 6], 0 = Sunday
  std::int32_t yearDay;   // [0, 365], 0 = 1 January
  std::int32_t
      daylight;  // 1 daylight time, 0 standard time; as input, < 0 lets the conversion decide

  // Compared in the tests alone: a member they never find different first keeps a branch open.
  friend bool operator==(const CalendarFields&, const CalendarFields&) = default;
};
static_assert(sizeof(CalendarFields) == 36);

// The module's area of the host's object record: one cached conversion.
// Invariant: when key != InvalidTime, fields == ToLocalFields(key) as it was when stored.
struct CalendarCache {
  CalendarFields fields;
  TimeValue key;  // InvalidTime: empty
};
static_assert(sizeof(CalendarCache) == 40);

// The 192-byte record the host allocates per object. Bytes 0-151 belong to the host.
inline constexpr std::size_t HostHeaderSize = 152;
struct ObjectRecord {
  unsigned char hostHeader[HostHeaderSize];
  CalendarCache cache;
};
static_assert(sizeof(ObjectRecord) == 192);
static_assert(offsetof(ObjectRecord, cache) == 152);
static_assert(offsetof(ObjectRecord, cache) + offsetof(CalendarCache, key) == 188);

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_CALENDAR_RECORDS_H
