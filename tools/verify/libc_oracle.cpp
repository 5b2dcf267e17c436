// Compiled with _TIME_BITS=64 in 32-bit builds (see CMakeLists.txt); nothing of time_t leaves
// this file.
#include "tools/verify/libc_oracle.h"

#include <cstdlib>
#include <ctime>

static_assert(sizeof(std::time_t) == 8, "the oracle needs a 64-bit time_t");

namespace chronomark::verify {

void LibcUseTz(const std::string& tz) {
  setenv("TZ", tz.c_str(), 1);
  tzset();
}

bool LibcLocalFields(std::int64_t t, CalendarFields& out) {
  const std::time_t value = static_cast<std::time_t>(t);
  std::tm tm{};
  if (localtime_r(&value, &tm) == nullptr) return false;
  out = CalendarFields{tm.tm_sec,  tm.tm_min,  tm.tm_hour,
                       tm.tm_mday, tm.tm_mon,  tm.tm_year,
                       tm.tm_wday, tm.tm_yday, tm.tm_isdst > 0 ? 1 : 0};
  return true;
}

}  // namespace chronomark::verify
