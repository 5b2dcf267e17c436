// The time value: a 32-bit unsigned count of seconds since 1970-01-01 00:00:00 UTC; the host sees
// the same bits as a signed integer, so 2038-01-19 03:14:08 UTC (2^31) and later are negative to
// the host and still valid here. The all-ones value is the error marker. Instants (normaliser
// results, transition times) are signed 64-bit seconds on the same scale.
#ifndef CHRONOMARK_CORE_TIME_VALUE_H
#define CHRONOMARK_CORE_TIME_VALUE_H

#include <cstdint>

namespace chronomark {

using TimeValue = std::uint32_t;

inline constexpr TimeValue InvalidTime = 0xFFFFFFFFu;         // -1 to the host
inline constexpr std::int64_t LastValidInstant = 4294967294;  // 2106-02-07 06:28:14 UTC
inline constexpr std::int64_t LargestConvertibleInstant = std::int64_t{1} << 44;

// Whether an instant fits the 32 bits of a time value (InvalidTime's bits included), so that the
// 32-bit paths of the conversions can take it.
constexpr bool FitsTimeValue(std::int64_t instant) {
  return instant >= 0 && instant <= std::int64_t{0xFFFFFFFF};
}

}  // namespace chronomark

#endif  // CHRONOMARK_CORE_TIME_VALUE_H
