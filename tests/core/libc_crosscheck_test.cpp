// ToLocalFields against the C library's localtime_r under the same explicit POSIX TZ: an
// independent implementation of the same rules, applied to every year. Sampled densely over the
// whole range and at every transition from 1970 to 2106, one second either side.
//
// The C library decides daylight saving from the transitions of the UTC year an instant falls in,
// so it is wrong where a transition crosses the new year from that year (rule dates near
// 1 January, rule times past 24 hours, daylight saving all year); such zones are tested by table.
#include <gtest/gtest.h>

#if defined(__GLIBC__)

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/zone_fixture.h"

namespace chronomark {
namespace {

static_assert(sizeof(time_t) == 8, "this file is built with a 64-bit time_t");

class LibcCrossCheck : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    setenv("TZ", GetParam(), 1);
    tzset();
    UseTz(GetParam());
  }
  void TearDown() override { UseTz("UTC0"); }

  // Returns false (and records a failure) on the first disagreement.
  static bool Agree(std::int64_t t) {
    const time_t tt = static_cast<time_t>(t);
    struct tm tm {};
    if (localtime_r(&tt, &tm) == nullptr) {
      ADD_FAILURE() << "localtime_r failed at " << t;
      return false;
    }
    const CalendarFields libc{tm.tm_sec,  tm.tm_min,  tm.tm_hour, tm.tm_mday,     tm.tm_mon,
                              tm.tm_year, tm.tm_wday, tm.tm_yday, tm.tm_isdst > 0};
    CalendarFields ours{};
    if (!ToLocalFields(static_cast<TimeValue>(t), ours)) {
      ADD_FAILURE() << "ToLocalFields failed at " << t;
      return false;
    }
    EXPECT_EQ(ours, libc) << GetParam() << " at t=" << t;
    return ours == libc;
  }
};

TEST_P(LibcCrossCheck, AgreesOnSamplesOverTheWholeRange) {
  constexpr std::int64_t kStep = 4294967295 / 200003;  // odd step: all times of day occur
  for (std::int64_t t = 0; t <= 4294967294; t += kStep) {
    if (!Agree(t)) return;
  }
  ASSERT_TRUE(Agree(4294967294));
}

TEST_P(LibcCrossCheck, AgreesAroundEveryTransition) {
  const ActiveZone& zone = CurrentZone();
  if (!zone.settings.observesDaylight) GTEST_SKIP() << "no daylight saving";
  for (std::int64_t year = 1970; year <= 2106; ++year) {
    const Transitions tr = TransitionsOf(zone.settings, year);
    for (const std::int64_t at : {tr.start, tr.end}) {
      for (std::int64_t t = at - 1; t <= at + 1; ++t) {
        if (t < 0 || t > 4294967294) continue;
        if (!Agree(t)) return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LibcCrossCheck,
    ::testing::Values("UTC0", "PST8", "CET-1", "<+0545>-5:45", "<-0330>3:30", "<+14>-14", "<-12>12",
                      testing::kNewYork, testing::kSydney, testing::kDublin, testing::kTwoHour,
                      "CET-1CEST,M3.5.0,M10.5.0/3", "NZST-12NZDT,M9.5.0,M4.1.0/3",
                      "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", "LHST-10:30LHDT-11,M10.1.0,M4.1.0",
                      "XST3:25:10XDT,J60/1:30,J300/22", "YST4YDT,70,300/13",
                      "EST5EDT,M3.2.0/2,M3.2.0/3"));

}  // namespace
}  // namespace chronomark

#endif  // __GLIBC__
