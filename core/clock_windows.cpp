// The system clock on Windows, in 64-bit seconds, straight from the system: the C++ library's
// clock would bring its compiled runtime and a threads library into the module.
#include <windows.h>

#include <cstdint>

#include "core/time_core.h"

namespace chronomark {

namespace {

// A FILETIME counts 100-nanosecond ticks since 1601-01-01 00:00:00 UTC.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

}  // namespace

std::int64_t ReadClock() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const std::uint64_t ticks = std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
  // Ticks since 1601 are never negative, so the division rounds down.
  return static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
}

}  // namespace chronomark
