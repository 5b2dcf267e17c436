// What the C library's own normalisation does with the hour that the clocks skip, beside what
// the module does: the user guide compares the two. The Windows C runtime reads a skipped time
// as the module does; glibc moves it forward instead.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "core/time_core.h"
#include "core/zone_settings.h"

namespace chronomark {
namespace {

constexpr char kNewYork[] = "EST5EDT,M3.2.0,M11.1.0";

// 11 March 2007 02:30:00 local time, decided by the library (flag -1).
struct tm SkippedHalfPastTwo() {
  struct tm tm {};
  tm.tm_year = 107;
  tm.tm_mon = 2;
  tm.tm_mday = 11;
  tm.tm_hour = 2;
  tm.tm_min = 30;
  tm.tm_isdst = -1;
  return tm;
}

TEST(CLibrarySkippedHour, ModuleReadsItAsDaylightTime) {
  UseTz(kNewYork);
  CalendarFields f{0, 30, 2, 11, 2, 107, 0, 0, -1};
  ASSERT_EQ(NormalizeFields(f), 1173594600);  // 06:30 UTC
  EXPECT_EQ(f.hour, 1);
  EXPECT_EQ(f.minute, 30);
  EXPECT_EQ(f.daylight, 0);
  UseTz("UTC0");
}

TEST(CLibrarySkippedHour, WhatTheCLibraryGives) {
#ifdef _WIN32
  ASSERT_EQ(_putenv_s("TZ", "EST5EDT"), 0);
  _tzset();
#else
  ASSERT_EQ(setenv("TZ", kNewYork, 1), 0);
  tzset();
#endif
  struct tm tm = SkippedHalfPastTwo();
  const time_t t = mktime(&tm);
#ifdef _WIN32
  // The same as the module: 01:30 standard time.
  EXPECT_EQ(static_cast<long long>(t), 1173594600);
  EXPECT_EQ(tm.tm_hour, 1);
  EXPECT_EQ(tm.tm_isdst, 0);
#else
  // glibc: 03:30 daylight time, the same instant as 02:30 read as standard time.
  EXPECT_EQ(static_cast<long long>(t), 1173598200);
  EXPECT_EQ(tm.tm_hour, 3);
  EXPECT_GT(tm.tm_isdst, 0);
#endif
}

}  // namespace
}  // namespace chronomark
