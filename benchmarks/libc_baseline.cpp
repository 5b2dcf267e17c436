// Built with -D_TIME_BITS=64 -D_FILE_OFFSET_BITS=64 (see CMakeLists.txt): time_t is 64-bit here in
// a 32-bit build too.
#include "benchmarks/libc_baseline.h"

#include <cstdlib>
#include <ctime>

namespace chronomark::bench {
namespace {

// On a 32-bit target the build flags above provide this width; without them the build stops here
// instead of timing a narrower conversion.
static_assert(sizeof(std::time_t) == 8, "the baselines need a 64-bit time_t");

void ToFields(const std::tm& tm, CalendarFields& out) {
  // Initialised by position, so this list has to follow the declaration order of CalendarFields.
  out = CalendarFields{tm.tm_sec,  tm.tm_min,  tm.tm_hour, tm.tm_mday, tm.tm_mon,
                       tm.tm_year, tm.tm_wday, tm.tm_yday, tm.tm_isdst};
}

std::tm ToTm(const CalendarFields& f) {
  // Value-initialised because glibc's tm has members beyond the nine copied below, and they would
  // otherwise be indeterminate.
  std::tm tm{};
  tm.tm_sec = f.second;
  tm.tm_min = f.minute;
  tm.tm_hour = f.hour;
  tm.tm_mday = f.monthDay;
  tm.tm_mon = f.month;
  tm.tm_year = f.year;
  tm.tm_wday = f.weekDay;
  tm.tm_yday = f.yearDay;
  tm.tm_isdst = f.daylight;
  return tm;
}

int* FieldOf(std::tm& tm, int field) {
  switch (field) {
    case 0:
      return &tm.tm_sec;
    case 1:
      return &tm.tm_min;
    case 2:
      return &tm.tm_hour;
    case 3:
      return &tm.tm_mday;
    case 4:
      return &tm.tm_mon;
    default:
      return &tm.tm_year;
  }
}

}  // namespace

void LibcSelectZone(const char* tz) {
  setenv("TZ", tz, 1);
  // localtime_r is not required to look at TZ itself, so the new zone is applied here, before any
  // conversion.
  tzset();
}

bool LibcLocalTime(std::int64_t t, CalendarFields& out) {
  const std::time_t value = t;
  std::tm tm;
  if (localtime_r(&value, &tm) == nullptr) return false;
  ToFields(tm, out);
  return true;
}

std::int64_t LibcMakeTime(CalendarFields& f) {
  std::tm tm = ToTm(f);
  const std::time_t result = std::mktime(&tm);
  // mktime normalises tm in place, so 31 April comes back to the caller as 1 May, with the weekday
  // and day of the year recomputed.
  ToFields(tm, f);
  return result;
}

std::int32_t LibcYearOf(std::int64_t t) {
  const std::time_t value = t;
  std::tm tm;
  if (localtime_r(&value, &tm) == nullptr) return -1;
  return tm.tm_year + 1900;
}

std::int64_t LibcAdd(std::int64_t t, int field, std::int32_t n) {
  const std::time_t value = t;
  std::tm tm;
  if (localtime_r(&value, &tm) == nullptr) return -1;
  *FieldOf(tm, field) += n;
  // The flag from localtime_r describes the old date. Noon in winter moved six months into summer
  // with flag 0 would be read as standard time and come out as 13:00; -1 keeps it at noon.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::int64_t LibcDiff(std::int64_t a, std::int64_t b) {
  const std::time_t va = a;
  const std::time_t vb = b;
  std::tm ta;
  std::tm tb;
  if (localtime_r(&va, &ta) == nullptr || localtime_r(&vb, &tb) == nullptr) return -1;
  // Each mktime gets its own copy of ta because it rewrites its argument. A's clock time and
  // daylight flag stay; 29 February placed in a common year normalises to 1 March.
  std::tm placed = ta;
  placed.tm_year = tb.tm_year;
  const std::time_t r = std::mktime(&placed);
  std::tm onB = ta;
  onB.tm_year = tb.tm_year;
  onB.tm_mon = tb.tm_mon;
  onB.tm_mday = tb.tm_mday;
  const std::time_t c = std::mktime(&onB);
  // Not a real difference: the sum makes the result depend on both mktime calls, so neither can be
  // dropped as unused.
  return (r < b) + (c < b) + onB.tm_mday;
}

std::size_t LibcTimeText(std::int64_t t, char* buffer, std::size_t size) {
  const std::time_t value = t;
  std::tm tm;
  if (localtime_r(&value, &tm) == nullptr) return 0;
  // With a four-digit year the text is 25 characters, newline included, so size must be at least
  // 26; strftime returns 0 when it does not fit.
  return std::strftime(buffer, size, "%a %b %d %H:%M:%S %Y\n", &tm);
}

std::uint32_t LibcParse(const char* text) {
  // Where unsigned long has 64 bits the cast keeps the low 32, so "4294967296" gives 0; where it
  // has 32, strtoul saturates at 4294967295.
  return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

}  // namespace chronomark::bench
